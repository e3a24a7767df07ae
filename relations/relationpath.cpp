/*
 * Builds, joins, reverses and renders the chains that the relationship finder returns. lineUp and
 * lineDown read a chain from an Ahnentafel table as a climb or a descent. extendPath joins chains
 * at a shared person, and reversedPath turns one to read the other way while keeping each link and
 * marriage mark between the same two people. pathText gives a compact form and connectionView
 * gives the lines of the connection window. describePath names the relationship again from the
 * chain's shape alone: a blood line up then down, or such a line with one marriage at either end,
 * while any other shape gives an empty string.
 */
#include "relations/relationpath.h"

#include "core/ancestortable.h"
#include "relations/relationfinder.h"
#include "relations/relationtexts.h"
#include "relations/relationwords.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kinloft {

namespace {

enum class Sex { male, female, unknown };

// Only a slotted person with "M" or "F", in either case, gets a sex. The value is used as the
// column in kLinkWords, so male, female and unknown must keep that order.
Sex sexOf(const Database &db, std::int16_t person) {
    if (!db.hasIndividualSlot(person)) return Sex::unknown;
    switch (std::toupper(static_cast<unsigned char>(db.individual(person).sex))) {
    case 'M':
        return Sex::male;
    case 'F':
        return Sex::female;
    default:
        return Sex::unknown;
    }
}

// By link (parent, child, spouse), then by sex (male, female, unknown).
constexpr std::array<std::array<const char *, 3>, 3> kLinkWords = {{
    {"father", "mother", "parent"},
    {"son", "daughter", "child"},
    {"husband", "wife", "spouse"},
}};

// A link read from the other end: a parent seen from the child is a child seen from the parent,
// while spouse and none read the same both ways.
PathLink inverse(PathLink link) {
    switch (link) {
    case PathLink::parent:
        return PathLink::child;
    case PathLink::child:
        return PathLink::parent;
    case PathLink::spouse:
    case PathLink::none:
        break;
    }
    return link;
}

// The positions from 1 up to `position`: position >> k for k = g .. 0.
RelationPath line(const std::int16_t *table, int position) {
    RelationPath path;
    // Example: position 5 is generation 2, so shifts 2, 1 and 0 visit positions 1, 2 and 5. These
    // are the person, the father and the father's mother, each a child of the next, with the last
    // having no link.
    for (int shift = generationOf(position); shift >= 0; --shift) {
        PathStep step;
        step.person = table[position >> shift];
        step.toNext = shift > 0 ? PathLink::child : PathLink::none;
        path.push_back(step);
    }
    return path;
}

} // namespace

RelationPath lineUp(const std::int16_t *table, int position) {
    return line(table, position);
}

// The ancestor at `position` comes first, and each step is a parent of the next, down to the
// person at position 1.
RelationPath lineDown(const std::int16_t *table, int position) {
    return reversedPath(line(table, position));
}

// Only the first step carries the marriage mark, since the mark belongs to the link from that step
// to the next.
RelationPath marriageLink(std::int16_t first, std::int16_t second) {
    return {{first, PathLink::spouse, false, true}, {second, PathLink::none, false, false}};
}

// The tail must start with the person the path ends on. That person is kept once and takes the
// tail's onward link. Example: [P spouse, S] joined with [S parent, X parent, O] gives [P spouse,
// S parent, X parent, O]. If either side is empty, the result is the other.
void extendPath(RelationPath &path, const RelationPath &tail) {
    if (tail.empty()) return;
    if (path.empty()) {
        path = tail;
        return;
    }
    // The joint keeps the marks of both.
    PathStep &joint = path.back();
    joint.toNext = tail.front().toNext;
    joint.commonAncestor = joint.commonAncestor || tail.front().commonAncestor;
    joint.marriage = joint.marriage || tail.front().marriage;
    path.insert(path.end(), tail.begin() + 1, tail.end());
}

// Example: [A child, B parent, C] becomes [C child, B parent, A], so C is B's child and B is A's
// parent. The common-ancestor mark stays with its person, while the marriage mark moves with its
// link. An empty path stays empty.
RelationPath reversedPath(const RelationPath &path) {
    RelationPath reversed(path.rbegin(), path.rend());
    // The link between the persons now at i and i + 1 was the link of the
    // person now at i + 1, read the other way.
    for (std::size_t i = 0; i < reversed.size(); ++i) {
        if (i + 1 == reversed.size()) {
            reversed[i].toNext = PathLink::none;
            reversed[i].marriage = false;
            break;
        }
        // path[size - 2 - i] is the original step whose link pointed at the person now at i.
        // Inverted, that link now leads from i to i + 1.
        const PathStep &linked = path[path.size() - 2 - i];
        reversed[i].toNext = inverse(linked.toNext);
        reversed[i].marriage = linked.marriage;
    }
    return reversed;
}

std::string linkWord(const Database &db, std::int16_t person, PathLink link) {
    if (link == PathLink::none) return {};
    // The row is the PathLink value less one, so this relies on parent, child and spouse following
    // none in that enum, in the order of the table rows. none is caught above and gives no word.
    const auto row = static_cast<std::size_t>(link) - 1;
    return kLinkWords[row][static_cast<std::size_t>(sexOf(db, person))];
}

std::string pathText(const Database &db, const RelationPath &path) {
    std::string text;
    for (const PathStep &step : path) {
        if (!text.empty()) text += ' ';
        // Example: a male 12 who is the child of 40 gives "I12 son I40". The last step adds no
        // word because its link is none.
        text += 'I' + std::to_string(step.person);
        if (step.toNext != PathLink::none) text += ' ' + linkWord(db, step.person, step.toNext);
    }
    return text;
}

std::string connectionCaption(const std::string &firstName, const std::string &secondName) {
    return "How " + firstName + " and " + secondName + " are connected";
}

ConnectionView connectionView(const Database &db, const RelationPath &path,
                              const std::string &relationship) {
    ConnectionView view;
    // An empty chain gives an empty view, with no caption and no lines.
    if (path.empty()) return view;
    view.caption = connectionCaption(relationName(db, path.front().person),
                                     relationName(db, path.back().person));

    // Every run of line breaks is one break; blanks around them go.
    std::string text;
    std::size_t start = 0;
    // Using <= lets the part after the last break be read, even an empty one, and the loop ends
    // once start passes the end. Example: "A\r\n  B \n" gives "A\nB".
    while (start <= relationship.size()) {
        std::size_t end = relationship.find_first_of("\n\r", start);
        if (end == std::string::npos) end = relationship.size();
        std::string part = relationship.substr(start, end - start);
        // For an all-blank part, the first erase clears it. find_last_not_of then returns npos,
        // and npos + 1 wraps to 0, so the second erase removes nothing.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) {
            if (!text.empty()) text += '\n';
            text += part;
        }
        start = end + 1;
    }
    view.relationship = text;

    for (const PathStep &step : path) {
        ConnectionLine line;
        line.person = step.person;
        line.name = relationName(db, step.person) + " [" + std::to_string(step.person) + "]";
        // A spouse link reads "married to" whatever the sex; other links take the sexed word, as
        // in "daughter of".
        if (step.toNext == PathLink::spouse)
            line.step = "married to";
        else if (step.toNext != PathLink::none)
            line.step = linkWord(db, step.person, step.toNext) + " of";
        // A step carrying both marks shows only the ancestor note.
        if (step.commonAncestor)
            line.note = kConnectionAncestorNote;
        else if (step.marriage)
            line.note = kConnectionMarriageNote;
        view.lines.push_back(std::move(line));
    }
    return view;
}

namespace {

// A stretch of the chain that goes up `up` generations to a common
// ancestor and down `down` to its other end, with no other links.
struct BloodShape {
    bool fits = false;
    int up = 0;
    int down = 0;
};

// Counts child links (the climb) from `from`, then parent links (the descent), and fits only when
// the two runs cover every link before `to`. Example: child, child, parent gives up 2 and down 1;
// parent, child does not fit.
BloodShape bloodShape(const RelationPath &path, std::size_t from, std::size_t to) {
    BloodShape shape;
    std::size_t i = from;
    while (i < to && path[i].toNext == PathLink::child) {
        ++shape.up;
        ++i;
    }
    while (i < to && path[i].toNext == PathLink::parent) {
        ++shape.down;
        ++i;
    }
    shape.fits = i == to;
    return shape;
}

class Describer {
public:
    explicit Describer(const Database &db) : m_db(db) {}

    std::string blood(std::int16_t first, std::int16_t apex, std::int16_t last,
                      BloodShape shape) const;
    std::string byMarriage(std::int16_t pivot, std::int16_t spouse, std::int16_t apex,
                           std::int16_t other, int spouseUp, int otherUp) const;

private:
    std::string name(std::int16_t person) const { return relationName(m_db, person); }
    bool male(std::int16_t person) const {
        return m_db.hasIndividualSlot(person) && m_db.individual(person).isMale();
    }
    std::int16_t parentFamily(std::int16_t person) const {
        return m_db.hasIndividualSlot(person) ? m_db.individual(person).parentFamily : 0;
    }

    const Database &m_db;
};

std::string Describer::blood(std::int16_t first, std::int16_t apex, std::int16_t last,
                             BloodShape shape) const {
    // With no climb or no descent, both ends lie on one line. One generation means parent and
    // child, and more take the rule's phrase. A generation the rule has no phrase for gives an
    // empty string.
    if (shape.up == 0 || shape.down == 0) {
        const std::int16_t ancestor = shape.up == 0 ? first : last;
        const std::int16_t descendant = shape.up == 0 ? last : first;
        const int generation = shape.up + shape.down;
        if (generation == 1)
            return parentChildText(name(ancestor), name(descendant),
                                   parentChildWords(male(ancestor), male(descendant)));
        const std::string phrase = directLinePhraseByRule(generation);
        return phrase.empty() ? phrase : directLineText(name(ancestor), name(descendant), phrase);
    }
    // One up and one down with the same non-zero parent family means full siblings. A single
    // shared parent otherwise falls through to half-siblings below.
    if (shape.up == 1 && shape.down == 1 && parentFamily(first) != 0 &&
        parentFamily(first) == parentFamily(last))
        return name(first) + " and " + name(last) + " are siblings.";
    // The person nearer the ancestor is named first; the first person when
    // both are as near.
    const bool firstIsNear = shape.up <= shape.down;
    const std::int16_t nearPerson = firstIsNear ? first : last;
    const std::int16_t farPerson = firstIsNear ? last : first;
    const int nearGeneration = std::min(shape.up, shape.down);
    const int farGeneration = std::max(shape.up, shape.down);
    std::string words;
    // A far generation of 1 means both are 1, since near never exceeds far.
    if (farGeneration == 1)
        words = "half-siblings";
    else if (nearGeneration == 1)
        words = auntUncleWordsByRule(farGeneration, male(nearPerson), male(farPerson));
    else
        words = cousinWordsByRule(nearGeneration, farGeneration);
    if (words.empty()) return words;
    return commonAncestorText(name(apex), ancestorWordByRule(nearGeneration), name(nearPerson),
                              ancestorWordByRule(farGeneration), name(farPerson), words);
}

// P's spouse/partner S goes up `spouseUp` generations to the common
// ancestor, from which `otherUp` generations lead down to O.
std::string Describer::byMarriage(std::int16_t pivot, std::int16_t spouse, std::int16_t apex,
                                  std::int16_t other, int spouseUp, int otherUp) const {
    const std::string p = name(pivot);
    const std::string s = name(spouse);
    const std::string o = name(other);
    // No climb and no descent put S at O, so P and O are the partners.
    if (spouseUp == 0 && otherUp == 0) return p + " and " + o + " are married/partners.";
    if (spouseUp == 0) {
        if (otherUp == 1) return stepParentText(p, o, stepWords(male(pivot), male(other)));
        const std::string phrase = directLinePhraseByRule(otherUp);
        return phrase.empty() ? phrase : spouseIsAncestorText(s, p, o, phrase);
    }
    if (otherUp == 0) {
        if (spouseUp == 1) return parentInLawText(o, p, inLawWords(male(other), male(pivot)));
        const std::string phrase = dashedDirectLinePhraseByRule(spouseUp);
        return phrase.empty() ? phrase : ancestorOfSpouseText(o, s, p, phrase);
    }
    const std::string c = name(apex);
    // Both at 1 means S and O are siblings. Here O's sex always comes first and the last argument
    // is always false.
    if (spouseUp == 1 && otherUp == 1)
        return siblingsInLawText(c, o, p, siblingInLawWords(male(other), male(pivot)), false);
    // A tie counts the spouse's side as nearer, with P standing in S's place in the words.
    if (otherUp >= spouseUp) {
        const std::string words = spouseUp == 1
                                      ? auntUncleWordsByRule(otherUp, male(pivot), male(other))
                                      : cousinWordsByRule(spouseUp, otherUp);
        if (words.empty()) return words;
        return spouseNearerText(c, ancestorWordByRule(spouseUp), s, p, ancestorWordByRule(otherUp),
                                o, words);
    }
    const std::string words = otherUp == 1
                                  ? auntUncleWordsByRule(spouseUp, male(other), male(pivot))
                                  : cousinWordsByRule(otherUp, spouseUp);
    if (words.empty()) return words;
    return otherNearerText(c, ancestorWordByRule(otherUp), o, ancestorWordByRule(spouseUp), s, p,
                           words);
}

} // namespace

std::string describePath(const Database &db, const RelationPath &path) {
    // A chain of fewer than two steps has no relationship to name.
    if (path.size() < 2) return {};
    const std::size_t last = path.size() - 1;
    const Describer describer(db);
    // The last step's link is none, so only the links before it are counted.
    std::size_t spouses = 0;
    for (std::size_t i = 0; i < last; ++i)
        spouses += path[i].toNext == PathLink::spouse;

    if (spouses == 0) {
        const BloodShape shape = bloodShape(path, 0, last);
        if (!shape.fits) return {};
        // The apex sits at index up, where the climb ends. Example: [A child, X parent, B] has up
        // 1, down 1 and apex X.
        return describer.blood(path.front().person, path[static_cast<std::size_t>(shape.up)].person,
                               path.back().person, shape);
    }
    // More than one marriage, or a single one in the middle of the chain, is not described.
    if (spouses != 1) return {};
    if (path.front().toNext == PathLink::spouse) {
        // P = the first person; S..O read forwards.
        const BloodShape shape = bloodShape(path, 1, last);
        if (!shape.fits) return {};
        return describer.byMarriage(path[0].person, path[1].person,
                                    path[1 + static_cast<std::size_t>(shape.up)].person,
                                    path[last].person, shape.up, shape.down);
    }
    if (path[last - 1].toNext == PathLink::spouse) {
        // P = the last person; O..S read forwards, so S goes up `down`.
        const BloodShape shape = bloodShape(path, 0, last - 1);
        if (!shape.fits) return {};
        return describer.byMarriage(path[last].person, path[last - 1].person,
                                    path[static_cast<std::size_t>(shape.up)].person, path[0].person,
                                    shape.down, shape.up);
    }
    return {};
}

} // namespace kinloft
