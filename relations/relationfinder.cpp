/*
 * Answers how two individuals are linked by running one Search through a fixed order of tests: the
 * duplicate pick, immediate family, direct and common ancestry, the parents' marriage, their own
 * marriage, each spouse's ancestry, and finally the spouses' own families. The first test that
 * matches fills the result and skips the rest. Links reads the database so that a number without a
 * slot counts as 0. The ancestor tables belong to RelationFinder and are filled only after
 * immediate family fails, while the spouse table is refilled for each marriage tried. Each test
 * also builds its chain with the path helpers, joining pieces in order from one person to the
 * other.
 */
#include "relations/relationfinder.h"

#include "core/text.h"
#include "relations/relationtexts.h"
#include "relations/relationwords.h"

#include <algorithm>
#include <span>

namespace kinloft {

// Each banner helper only joins its fixed words with the names it is given; no name is trimmed or
// checked here.
std::string relationFirstPickedBanner(const std::string &firstName) {
    return "... relationship between " + firstName + " and .. (click on second individual)";
}

std::string relationPairBanner(const std::string &firstName, const std::string &secondName) {
    return "... relationship between " + firstName + " and " + secondName;
}

std::string relationSearchingBanner(const std::string &firstName, const std::string &secondName) {
    return "searching for link between " + firstName + " and " + secondName + "... please wait";
}

std::string relationProcessCancelledBanner(const std::string &description) {
    return "Process cancelled " + description + " ... Please select from the menu or toolbar";
}

// A missing slot gives " ", and a slot whose names are both blank gives the same lone joining
// blank. Example: forenames " Ann  " and surname "Lee" give "Ann Lee".
std::string relationName(const Database &db, int person) {
    if (!db.hasIndividualSlot(person)) return " ";
    const Individual &ind = db.individual(person);
    std::string name(trimmed(ind.forenames.view()));
    name += ' ';
    name += trimmed(ind.surname.view());
    return name;
}

namespace {

// Reading the database without trusting its links: a number without a slot
// is nobody, a family without a slot has no partners.
class Links {
public:
    // Holds only a reference, so the database must outlive every Links and every Search built on
    // it.
    explicit Links(const Database &db) : m_db(db) {}

    std::int16_t parentFamily(int person) const {
        return m_db.hasIndividualSlot(person) ? m_db.individual(person).parentFamily : 0;
    }
    std::int16_t husband(int family) const {
        return m_db.hasFamilySlot(family) ? m_db.family(family).husband : 0;
    }
    std::int16_t wife(int family) const {
        return m_db.hasFamilySlot(family) ? m_db.family(family).wife : 0;
    }
    // spouseFamilies entries 1..marriageCount.
    std::span<const std::int16_t> marriages(int person) const {
        if (!m_db.hasIndividualSlot(person)) return {};
        const Individual &ind = m_db.individual(person);
        // The stored count is clamped into 0..kMaxMarriages before it sizes the span, and the span
        // starts at entry 1, so entry 0 is never read as a marriage. Example: a count of 3 yields
        // entries 1, 2 and 3, and a count of -2 yields an empty span.
        const int count = std::clamp<int>(ind.marriageCount, 0, kMaxMarriages);
        return std::span<const std::int16_t>(ind.spouseFamilies).subspan(1, count);
    }
    bool hasMarriages(int person) const { return !marriages(person).empty(); }
    // Upper-cased sex "M"; anyone else takes the female words.
    bool male(int person) const {
        return m_db.hasIndividualSlot(person) && m_db.individual(person).isMale();
    }
    // The partner of `person` in `family`: the wife for a man, the husband
    // for anyone else.
    std::int16_t spouseIn(int person, int family) const {
        return male(person) ? wife(family) : husband(family);
    }
    // Whether the two share a family as partners. An entry holding 0 names
    // no family and never matches.
    bool shareMarriage(int first, int second) const {
        // Quadratic over the two lists. Since f is non-zero, a zero entry on the second side can
        // never equal it either.
        for (std::int16_t f : marriages(first)) {
            if (f == 0) continue;
            for (std::int16_t g : marriages(second))
                if (f == g) return true;
        }
        return false;
    }
    std::string name(int person) const { return relationName(m_db, person); }

private:
    const Database &m_db;
};

// The lowest position 1..limit of `table` holding `person`, 0 when none.
int lowestPosition(const std::int16_t *table, int limit, std::int16_t person) {
    // Scanning upward from 1 makes the first hit the nearest generation, since generation g holds
    // positions 2^g to 2^(g+1)-1. Example: a person at positions 5 and 12 yields 5. The table must
    // hold at least limit + 1 entries.
    for (int p = 1; p <= limit; ++p)
        if (table[p] == person) return p;
    return 0;
}

// The first pair of positions (outer over `outer`, non-zero entries only,
// inner over `inner`) holding the same individual.
struct CommonPair {
    int outer = 0;
    int inner = 0;
};

// The outer order decides: the lowest outer position with any match wins, paired with the lowest
// inner position holding that person. Example: outer[3] = X, inner[6] = X and inner[9] = X give
// {3, 6}. No match gives {0, 0}, which callers test through outer == 0.
CommonPair firstCommon(const std::int16_t *outer, const std::int16_t *inner, int limit) {
    for (int p = 1; p <= limit; ++p) {
        const std::int16_t person = outer[p];
        if (person == 0) continue;
        for (int q = 1; q <= limit; ++q)
            if (inner[q] == person) return {p, q};
    }
    return {};
}

// The relationship words of two persons below a common ancestor, the near
// one at generation `nearGeneration` and the far one at `farGeneration`: an
// aunt or uncle when the near one is a child of the ancestor, else cousins.
std::string collateralWords(int nearGeneration, int farGeneration, bool nearMale, bool farMale) {
    if (nearGeneration == 1) return auntUncleWords(farGeneration, nearMale, farMale);
    return cousinWords(nearGeneration, farGeneration);
}

// One Search serves one call of run. It writes into the finder's tables and into its own result,
// and the constructor seeds first and second with the picks, so only the common-ancestor test has
// to change them.
class Search {
public:
    Search(const Database &db, AncestorTable &firstTable, AncestorTable &secondTable,
           SpouseAncestorTable &spouseTable, std::int16_t a, std::int16_t b)
        : m_db(db), m_links(db), m_firstTable(firstTable), m_secondTable(secondTable),
          m_spouseTable(spouseTable), m_a(a), m_b(b) {
        m_result.first = a;
        m_result.second = b;
    }

    RelationResult run();

private:
    bool immediateFamily();
    bool directAncestor();
    bool commonAncestor();
    bool stepSiblings();
    bool marriageStage(std::int16_t pivot, std::int16_t other, const AncestorTable &otherTable);
    bool byMarriage(std::int16_t pivot, std::int16_t other, std::int16_t spouse,
                    const AncestorTable &otherTable);
    bool twoMarriages();
    // A, S1, the parent S1 and S2 share (none when S1 is S2), S2, B.
    RelationPath twoMarriagesPath(std::int16_t s1, std::int16_t s2, std::int16_t parents1,
                                  std::int16_t parents2) const;

    // tell appends an information box; the warnings for the duplicate pick and for no link are
    // pushed directly in run.
    void tell(const char *title, std::string text) {
        m_result.messages.push_back({title, std::move(text), MessageIcon::information});
    }
    void end(RelationOutcome outcome, const char *banner) {
        m_result.outcome = outcome;
        m_result.banner = banner;
    }
    // The second message when the two are also partners.
    void alsoMarried(std::int16_t x, std::int16_t y) {
        if (m_links.shareMarriage(x, y))
            tell(kTitleMarried, name(x) + " and " + name(y) + " are married/partners.");
    }
    std::string name(int person) const { return m_links.name(person); }
    bool male(int person) const { return m_links.male(person); }

    const Database &m_db;
    Links m_links;
    AncestorTable &m_firstTable;
    AncestorTable &m_secondTable;
    SpouseAncestorTable &m_spouseTable;
    std::int16_t m_a;
    std::int16_t m_b;
    RelationResult m_result;
};

// The order of the tests is their precedence. A pair that is both blood relatives and married gets
// the blood answer plus a married box, and a spouse link is tried only when no blood link turns up
// in the tables.
RelationResult Search::run() {
    // A duplicate pick returns before any banner is set, so searchBanner stays empty and the
    // screen banner is left as it was.
    if (m_a == m_b) {
        m_result.messages.push_back(
            {kTitleDuplicateSelection, kTextDuplicateSelection, MessageIcon::warning});
        end(RelationOutcome::duplicate, kBannerRelationCancelled);
        return m_result;
    }
    m_result.searchBanner = relationPairBanner(name(m_a), name(m_b));
    // Immediate family needs only parent families and marriages, so it runs before the tables are
    // built and leaves busy false.
    if (immediateFamily()) return m_result;

    // busy is set before the tables are filled, so it stays true for every outcome from here on,
    // including no link.
    m_result.busy = true;
    buildAncestorTable(m_db, m_a, m_firstTable.data(), kAncestorTableSize);
    buildAncestorTable(m_db, m_b, m_secondTable.data(), kAncestorTableSize);

    if (directAncestor() || commonAncestor() || stepSiblings()) return m_result;

    if (m_links.shareMarriage(m_a, m_b)) {
        tell(kTitleMarried, name(m_a) + " and " + name(m_b) + " are married/partners.");
        end(RelationOutcome::married, kBannerRelationCompleted);
        m_result.path = marriageLink(m_a, m_b);
        return m_result;
    }

    // Here the second person is the pivot and the first person's table is the other table.
    // Exchanging the roles and tables between this call and the next lets one routine serve both
    // directions.
    if (marriageStage(m_b, m_a, m_firstTable)) {
        // Found from the second person's marriage: read from the first.
        m_result.path = reversedPath(m_result.path);
        return m_result;
    }
    if (marriageStage(m_a, m_b, m_secondTable) || twoMarriages()) return m_result;

    m_result.messages.push_back({kTitleNoLink, kTextNoLink, MessageIcon::warning});
    end(RelationOutcome::noLink, kBannerRelationNoLink);
    return m_result;
}

bool Search::immediateFamily() {
    const std::int16_t familyOfA = m_links.parentFamily(m_a);
    const std::int16_t familyOfB = m_links.parentFamily(m_b);
    // A parent family of 0 means none, so two people without parents are never siblings. Example:
    // two people whose parent family is 7 are siblings.
    if (familyOfA != 0 && familyOfA == familyOfB) {
        tell(kTitleSiblings, name(m_a) + " and " + name(m_b) + " are siblings.");
        end(RelationOutcome::siblings, kBannerRelationCompleted);
        // Through the father, or the mother when the family names none.
        std::int16_t parent = m_links.husband(familyOfA);
        if (parent == 0) parent = m_links.wife(familyOfA);
        // When the family names neither partner, the test still succeeds but with an empty chain.
        // The parent in the chain carries the common-ancestor mark.
        if (parent != 0)
            m_result.path = {{m_a, PathLink::child, false, false},
                             {parent, PathLink::parent, true, false},
                             {m_b, PathLink::none, false, false}};
        return true;
    }
    // True when `family` is among the listed marriages of `person`.
    const auto partnerIn = [this](std::int16_t person, std::int16_t family) {
        const auto marriages = m_links.marriages(person);
        return std::find(marriages.begin(), marriages.end(), family) != marriages.end();
    };
    // B is a partner in A's parent family, so B is A's parent. The parent's name goes first in the
    // text, and B carries the ancestor mark at the end of the chain.
    if (familyOfA != 0 && m_links.hasMarriages(m_b) && partnerIn(m_b, familyOfA)) {
        tell(kTitleImmediateFamily,
             parentChildText(name(m_b), name(m_a), parentChildWords(male(m_b), male(m_a))));
        end(RelationOutcome::immediateFamily, kBannerRelationCompleted);
        m_result.path = {{m_a, PathLink::child, false, false}, {m_b, PathLink::none, true, false}};
        return true;
    }
    // The mirror test: A is a partner in B's parent family, so A is B's parent, and A heads the
    // chain with the ancestor mark.
    if (familyOfB != 0 && m_links.hasMarriages(m_a)) {
        if (partnerIn(m_a, familyOfB)) {
            tell(kTitleImmediateFamily,
                 parentChildText(name(m_a), name(m_b), parentChildWords(male(m_a), male(m_b))));
            end(RelationOutcome::immediateFamily, kBannerRelationCompleted);
            m_result.path = {{m_a, PathLink::parent, true, false},
                             {m_b, PathLink::none, false, false}};
            return true;
        }
        // The banner changes to the waiting one only when B has a parent family and A has
        // marriages but neither is the other's parent. Otherwise the pair banner set by run stays
        // while the tables are built.
        m_result.searchBanner = relationSearchingBanner(name(m_a), name(m_b));
    }
    return false;
}

bool Search::directAncestor() {
    // The ancestor is named first. A match at generation 1 can only come
    // from a family whose partner lacks it among his own marriages; it ends
    // the search without a relationship of its own.
    const auto found = [this](std::int16_t ancestor, std::int16_t descendant, int position) {
        // Both branches share this lambda: the message from generation 2 on, the also-married box,
        // and the outcome. It always returns true so the caller can return its value.
        const int generation = generationOf(position);
        if (generation >= 2)
            tell(kTitleDirectAncestor,
                 directLineText(name(ancestor), name(descendant), directLinePhrase(generation)));
        alsoMarried(m_a, m_b);
        end(RelationOutcome::directAncestor, kBannerRelationComplete);
        return true;
    };
    // A in B's table means A is B's ancestor. lineDown reads from A at position p down to B at
    // position 1, so A comes first and the front carries the mark. Example: p = 6 is generation 2,
    // giving the chain A, table[3], B.
    if (const int p = lowestPosition(m_secondTable.data(), kAncestorTableSize, m_a)) {
        m_result.path = lineDown(m_secondTable.data(), p);
        m_result.path.front().commonAncestor = true;
        return found(m_a, m_b, p);
    }
    // B in A's table: lineUp reads from A at position 1 up to B, so the chain still starts with A
    // and the mark goes on its last step.
    if (const int p = lowestPosition(m_firstTable.data(), kAncestorTableSize, m_b)) {
        m_result.path = lineUp(m_firstTable.data(), p);
        m_result.path.back().commonAncestor = true;
        return found(m_b, m_a, p);
    }
    return false;
}

// The limit of 511 covers the positions of generations 0 to 8 in both tables.
bool Search::commonAncestor() {
    const CommonPair pair =
        firstCommon(m_firstTable.data(), m_secondTable.data(), kCommonAncestorLimit);
    if (pair.outer == 0) return false;
    // Example: outer 2 and inner 4 mean A's father is B's father's father. A is near at generation
    // 1 and B far at generation 2, so A gets the aunt/uncle words.
    const std::int16_t ancestor = m_firstTable[static_cast<std::size_t>(pair.outer)];
    // The person nearer the ancestor is named first.
    const bool firstIsNear = pair.inner >= pair.outer;
    const std::int16_t nearPerson = firstIsNear ? m_a : m_b;
    const std::int16_t farPerson = firstIsNear ? m_b : m_a;
    const int nearGeneration = generationOf(firstIsNear ? pair.outer : pair.inner);
    const int farGeneration = generationOf(firstIsNear ? pair.inner : pair.outer);
    m_result.first = nearPerson;
    m_result.second = farPerson;

    // Both at generation 1 means a shared parent; a shared parent family would already have ended
    // the search as siblings.
    const std::string words =
        nearGeneration == 1 && farGeneration == 1
            ? std::string("half-siblings")
            : collateralWords(nearGeneration, farGeneration, male(nearPerson), male(farPerson));
    tell(kTitleDirectFamilyLink,
         commonAncestorText(name(ancestor), ancestorWord(nearGeneration), name(nearPerson),
                            ancestorWord(farGeneration), name(farPerson), words));
    // The chain climbs from A to the ancestor and marks it. extendPath then joins the descent to B
    // at the ancestor, so the ancestor appears once.
    m_result.path = lineUp(m_firstTable.data(), pair.outer);
    m_result.path.back().commonAncestor = true;
    extendPath(m_result.path, lineDown(m_secondTable.data(), pair.inner));
    alsoMarried(nearPerson, farPerson);
    end(RelationOutcome::commonAncestor, kBannerRelationComplete);
    return true;
}

// Positions 2 and 3 of each table hold the husband and wife of that person's parent family. A's
// father with B's mother is tried first, then A's mother with B's father; a 0 on either side fails
// the check.
bool Search::stepSiblings() {
    const auto partners = [this](std::int16_t x, std::int16_t y) {
        return x != 0 && y != 0 && m_links.shareMarriage(x, y);
    };
    std::int16_t parentOfA = m_firstTable[2];
    std::int16_t parentOfB = m_secondTable[3];
    if (!partners(parentOfA, parentOfB)) {
        parentOfA = m_firstTable[3];
        parentOfB = m_secondTable[2];
        if (!partners(parentOfA, parentOfB)) return false;
    }
    tell(kTitleStepSiblings, name(m_a) + " and " + name(m_b) + " are step-siblings.");
    // The chain: A is the child of parentOfA, who carries the marriage mark and is married to
    // parentOfB, who is B's parent.
    m_result.path = {{m_a, PathLink::child, false, false},
                     {parentOfA, PathLink::spouse, false, true},
                     {parentOfB, PathLink::parent, false, false},
                     {m_b, PathLink::none, false, false}};
    alsoMarried(m_a, m_b);
    end(RelationOutcome::stepSiblings, kBannerRelationCompleted);
    return true;
}

bool Search::marriageStage(std::int16_t pivot, std::int16_t other,
                           const AncestorTable &otherTable) {
    // Marriages are tried in list order, and the first one whose partner links to `other` ends the
    // loop.
    for (std::int16_t family : m_links.marriages(pivot)) {
        const std::int16_t spouse = m_links.spouseIn(pivot, family);
        // A marriage without a partner links nobody.
        if (spouse == 0) continue;
        if (byMarriage(pivot, other, spouse, otherTable)) return true;
    }
    return false;
}

// The tests for one marriage of `pivot` (P) with partner `spouse` (S) and
// the other person O: S an ancestor of O, O an ancestor of S, and a common
// ancestor of S and O.
bool Search::byMarriage(std::int16_t pivot, std::int16_t other, std::int16_t spouse,
                        const AncestorTable &otherTable) {
    const std::string p = name(pivot);
    const std::string o = name(other);
    const std::string s = name(spouse);
    // The chain starts with the marriage, from the pivot.
    m_result.path = marriageLink(pivot, spouse);

    // The first test looks for S among O's ancestors up to position 255, generations 0 to 7.
    // Generation 1 makes S a parent of O and P a step-parent. Generation 0 would mean S is O and
    // adds no message. The chain runs through the marriage and then down from S to O.
    if (const int at = lowestPosition(otherTable.data(), kByMarriageLimit, spouse)) {
        const int generation = generationOf(at);
        if (generation == 1)
            tell(kTitleDirectAncestorByMarriage,
                 stepParentText(p, o, stepWords(male(pivot), male(other))));
        else if (generation >= 2)
            tell(kTitleDirectAncestorByMarriage,
                 spouseIsAncestorText(s, p, o, directLinePhrase(generation)));
        extendPath(m_result.path, lineDown(otherTable.data(), at));
        end(RelationOutcome::byMarriage, kBannerRelationComplete);
        return true;
    }

    // The spouse table is refilled for each marriage tried, so after a failed search it holds the
    // ancestors of the last partner examined.
    buildAncestorTable(m_db, spouse, m_spouseTable.data(), kSpouseAncestorTableSize);
    // The second test looks for O among S's ancestors. Generation 1 makes O a parent-in-law of P.
    // After the marriage, the chain climbs from S to O.
    if (const int at = lowestPosition(m_spouseTable.data(), kByMarriageLimit, other)) {
        const int generation = generationOf(at);
        if (generation == 1)
            tell(kTitleDirectAncestorByMarriage,
                 parentInLawText(o, p, inLawWords(male(other), male(pivot))));
        else if (generation >= 2)
            tell(kTitleDirectAncestorByMarriage,
                 ancestorOfSpouseText(o, s, p, dashedDirectLinePhrase(generation)));
        extendPath(m_result.path, lineUp(m_spouseTable.data(), at));
        end(RelationOutcome::byMarriage, kBannerRelationComplete);
        return true;
    }

    // The third test takes the lowest position in S's table that O's table shares. S's side is the
    // outer loop, so it decides which common ancestor is used.
    const CommonPair pair = firstCommon(m_spouseTable.data(), otherTable.data(), kByMarriageLimit);
    // The chain is cleared so a failed marriage leaves no stale marriage link, either for the next
    // marriage or for the no-link result.
    if (pair.outer == 0) {
        m_result.path.clear();
        return false;
    }
    const std::string c = name(m_spouseTable[static_cast<std::size_t>(pair.outer)]);
    const int spouseGeneration = generationOf(pair.outer);
    const int otherGeneration = generationOf(pair.inner);
    std::string text;
    // Both at generation 1 means S and O are siblings, so P and O are siblings-in-law. The order
    // of the sexes and the last argument follow which side has the lower position. Example: outer
    // 2 and inner 3 put O's sex first and pass false.
    if (spouseGeneration == 1 && otherGeneration == 1) {
        if (pair.inner >= pair.outer)
            text = siblingsInLawText(c, o, p, siblingInLawWords(male(other), male(pivot)), false);
        else
            text = siblingsInLawText(c, o, p, siblingInLawWords(male(pivot), male(other)), true);
    } else if (pair.inner >= pair.outer) {
        // The spouse is nearer the ancestor: the pivot stands in the
        // spouse's place.
        text = spouseNearerText(
            c, ancestorWord(spouseGeneration), s, p, ancestorWord(otherGeneration), o,
            collateralWords(spouseGeneration, otherGeneration, male(pivot), male(other)));
    } else {
        // O is nearer the ancestor, so O's generation leads the words and O's sex comes before
        // P's.
        text = otherNearerText(
            c, ancestorWord(otherGeneration), o, ancestorWord(spouseGeneration), s, p,
            collateralWords(otherGeneration, spouseGeneration, male(other), male(pivot)));
    }
    tell(kTitleFamilyLinkByMarriage, text);
    // After the marriage, the chain climbs from S to the marked ancestor and descends to O. Each
    // join shares one person, so S and the ancestor each appear once.
    RelationPath up = lineUp(m_spouseTable.data(), pair.outer);
    up.back().commonAncestor = true;
    extendPath(m_result.path, up);
    extendPath(m_result.path, lineDown(otherTable.data(), pair.inner));
    end(RelationOutcome::byMarriage, kBannerRelationComplete);
    return true;
}

// Every marriage of A is paired with every marriage of B, with A's list outer. The first pair
// whose partners are one person, siblings or half-siblings wins. The sibling test needs a non-zero
// family and the half-sibling test a non-zero shared parent, so unknown families and parents never
// match each other.
bool Search::twoMarriages() {
    const auto firstMarriages = m_links.marriages(m_a);
    const auto secondMarriages = m_links.marriages(m_b);
    for (std::int16_t firstFamily : firstMarriages) {
        const std::int16_t s1 = m_links.spouseIn(m_a, firstFamily);
        for (std::int16_t secondFamily : secondMarriages) {
            const std::int16_t s2 = m_links.spouseIn(m_b, secondFamily);
            std::string text;
            const std::int16_t parents1 = m_links.parentFamily(s1);
            const std::int16_t parents2 = m_links.parentFamily(s2);
            const auto spouses = [&] {
                return name(s1) + " (spouse/partner of " + name(m_a) + ") and " + name(s2) +
                       " (spouse/partner of " + name(m_b) + ")";
            };
            // s1 != 0 keeps two marriages without a partner from counting as a shared partner.
            if (s1 != 0 && s1 == s2) {
                text =
                    name(m_a) + " and " + name(m_b) + " are both partners/spouses of " + name(s1);
            } else if (parents1 != 0 && parents1 == parents2) {
                text = spouses() + " are siblings";
            } else if ((m_links.husband(parents2) != 0 &&
                        m_links.husband(parents1) == m_links.husband(parents2)) ||
                       (m_links.wife(parents2) != 0 &&
                        m_links.wife(parents1) == m_links.wife(parents2))) {
                text = spouses() + " are half-siblings";
            } else {
                continue;
            }
            tell(kTitleTwoMarriages, std::move(text));
            end(RelationOutcome::twoMarriages, kBannerRelationTwoMarriages);
            m_result.path = twoMarriagesPath(s1, s2, parents1, parents2);
            return true;
        }
    }
    return false;
}

RelationPath Search::twoMarriagesPath(std::int16_t s1, std::int16_t s2, std::int16_t parents1,
                                      std::int16_t parents2) const {
    // One shared partner: A is married to s1, who is married to B, and both links carry the
    // marriage mark.
    if (s1 == s2)
        return {{m_a, PathLink::spouse, false, true},
                {s1, PathLink::spouse, false, true},
                {m_b, PathLink::none, false, false}};
    // The parent follows the test that matched in twoMarriages: for a shared family, its father or
    // else its mother; otherwise the shared father; otherwise the shared mother. A parent of 0
    // gives an empty chain, while the message already told still stands.
    std::int16_t parent = 0;
    if (parents1 == parents2) {
        parent = m_links.husband(parents1);
        if (parent == 0) parent = m_links.wife(parents1);
    } else if (m_links.husband(parents2) != 0 &&
               m_links.husband(parents1) == m_links.husband(parents2)) {
        parent = m_links.husband(parents2);
    } else {
        parent = m_links.wife(parents2);
    }
    if (parent == 0) return {};
    // s1 is the child of the marked parent, who is the parent of s2. A marriage link at each end
    // joins the two picks.
    return {{m_a, PathLink::spouse, false, true},
            {s1, PathLink::child, false, false},
            {parent, PathLink::parent, true, false},
            {s2, PathLink::spouse, false, true},
            {m_b, PathLink::none, false, false}};
}

} // namespace

// Each call builds a fresh Search over the same member tables, overwriting them. The tables are
// filled only when immediate family fails, so after such a match they still hold an earlier
// search's ancestors.
RelationResult RelationFinder::search(const Database &db, std::int16_t first, std::int16_t second) {
    Search search(db, m_firstAncestors, m_secondAncestors, m_spouseAncestors, first, second);
    return search.run();
}

} // namespace kinloft
