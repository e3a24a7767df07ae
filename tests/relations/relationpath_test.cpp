// The chain of the finder's answers and the search over the whole file: the
// chain each answer describes, the shortest connection past the finder's
// generations with its words, and that every chain is a chain of links the
// database holds.

#include "relations/connectionsearch.h"
#include "relations/relationfinder.h"
#include "relations/relationpath.h"
#include "relations/relationwords.h"

#include "gedcom/gedcomreader.h"
#include "relations/relationfamilies.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kinloft {
namespace {

// Expected descriptions put this separator after each sentence, as the finder's messages do.
const std::string BR = kRelationLineBreak;

using namespace test; // the families' names

class Families : public ::testing::Test {
protected:
    // Each test gets a fresh copy of the shared families, so no test sees another's changes.
    Database db = relationFamilies();
};

// The links the database holds, read independently of the engine.
bool isChildOf(const Database &db, std::int16_t child, std::int16_t parent) {
    // A child is linked to both spouses of its parent family, whichever slot each holds; person 0
    // and unknown families link nobody.
    if (!db.hasIndividualSlot(child) || parent == 0) return false;
    const std::int16_t family = db.individual(child).parentFamily;
    return db.hasFamilySlot(family) &&
           (db.family(family).husband == parent || db.family(family).wife == parent);
}

// Marriages are stored from index 1, so the marriageCount entries after index 0 are copied;
// entries of 0 are kept.
std::vector<std::int16_t> marriagesOf(const Database &db, std::int16_t person) {
    const Individual &ind = db.individual(person);
    return {ind.spouseFamilies.begin() + 1, ind.spouseFamilies.begin() + 1 + ind.marriageCount};
}

// Two persons count as spouses if their marriage lists share a nonzero family, or if a family in
// either list names them as husband and wife. The second check also covers a family missing from
// one person's list.
bool isSpouseOf(const Database &db, std::int16_t x, std::int16_t y) {
    if (!db.hasIndividualSlot(x) || !db.hasIndividualSlot(y) || x == y) return false;
    const auto mx = marriagesOf(db, x);
    const auto my = marriagesOf(db, y);
    for (std::int16_t f : mx)
        if (f != 0 && std::find(my.begin(), my.end(), f) != my.end()) return true;
    for (const auto &list : {mx, my})
        for (std::int16_t f : list) {
            if (!db.hasFamilySlot(f)) continue;
            const Family &fam = db.family(f);
            if ((fam.husband == x && fam.wife == y) || (fam.husband == y && fam.wife == x))
                return true;
        }
    return false;
}

// Reads a step as seen from x: child means x is a child of y, so the chain goes up; parent means x
// is a parent of y, going down.
bool holds(const Database &db, std::int16_t x, PathLink link, std::int16_t y) {
    switch (link) {
    case PathLink::child:
        return isChildOf(db, x, y);
    case PathLink::parent:
        return isChildOf(db, y, x);
    case PathLink::spouse:
        return isSpouseOf(db, x, y);
    case PathLink::none:
        break;
    }
    return false;
}

// A chain from `first` to `second` whose every step is a link of the
// database, with no link after the last person and nobody twice.
::testing::AssertionResult realChain(const Database &db, const RelationPath &path,
                                     std::int16_t first, std::int16_t second) {
    // An empty chain fails here, so callers check for one before asserting.
    if (path.empty()) return ::testing::AssertionFailure() << "no chain";
    if (path.front().person != first || path.back().person != second)
        return ::testing::AssertionFailure()
               << "chain from " << path.front().person << " to " << path.back().person;
    if (path.back().toNext != PathLink::none)
        return ::testing::AssertionFailure() << "a link after the last person";
    std::vector<std::int16_t> persons;
    // Each link is checked with the readers above rather than with the engine's own lookups.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (!holds(db, path[i].person, path[i].toNext, path[i + 1].person))
            return ::testing::AssertionFailure()
                   << "no such link: " << pathText(db, {path[i], {path[i + 1].person}});
        persons.push_back(path[i].person);
    }
    // The loop adds every person but the last; after sorting, two equal neighbours mean someone
    // appears twice.
    persons.push_back(second);
    std::sort(persons.begin(), persons.end());
    if (std::adjacent_find(persons.begin(), persons.end()) != persons.end())
        return ::testing::AssertionFailure() << "someone twice in " << pathText(db, path);
    return ::testing::AssertionSuccess();
}

// Renders the flags of a chain as C or M followed by the person number, in chain order.
std::string marks(const RelationPath &path) {
    std::string text;
    for (const PathStep &step : path) {
        if (step.commonAncestor) text += "C" + std::to_string(step.person) + " ";
        if (step.marriage) text += "M" + std::to_string(step.person) + " ";
    }
    return text;
}

TEST_F(Families, EachAnswerCarriesTheChainItDescribes) {
    struct Case {
        std::int16_t first, second;
        RelationOutcome outcome;
        const char *path;
        const char *marks; // common ancestor C, marriage M
    };
    const Case cases[] = {
        {Bob, Cora, RelationOutcome::siblings, "I3 son I1 father I4", "C1 "},
        {Dan, Bob, RelationOutcome::immediateFamily, "I6 son I3", "C3 "},
        {Bob, Dan, RelationOutcome::immediateFamily, "I3 father I6", "C3 "},
        {Adam, Dan, RelationOutcome::directAncestor, "I1 father I3 father I6", "C1 "},
        // Adam stands at positions 8 and 14 of Opal's table: the lowest is
        // through her father.
        {Opal, Adam, RelationOutcome::directAncestor, "I9 daughter I6 son I3 son I1", "C1 "},
        {Hal, Bob, RelationOutcome::commonAncestor, "I13 son I1 father I3", "C1 "},
        // Picked second, the nearer one is named first; the chain still
        // runs from the first pick.
        {Opal, Hal, RelationOutcome::commonAncestor, "I9 daughter I6 son I3 son I1 father I13",
         "C1 "},
        {Dan, Gail, RelationOutcome::commonAncestor, "I6 son I3 son I1 father I4 mother I8", "C1 "},
        {Rex, Ulla, RelationOutcome::stepSiblings, "I17 son I3 husband I5 mother I15", "M3 "},
        {Sam, Opal, RelationOutcome::married, "I10 husband I9", "M10 "},
        // By marriage with the second person as pivot: read from the first.
        {Ulla, Bob, RelationOutcome::byMarriage, "I15 daughter I5 wife I3", "M5 "},
        {Sam, Dan, RelationOutcome::byMarriage, "I10 husband I9 daughter I6", "M10 "},
        {Cora, Wanda, RelationOutcome::byMarriage, "I4 daughter I1 father I3 husband I5", "C1 M3 "},
        {Wanda, Vic, RelationOutcome::twoMarriages, "I5 wife I3 son I1 father I4 wife I7",
         "M5 C1 M4 "},
        {Mia, Adam, RelationOutcome::noLink, "", ""},
        {Dan, Lin8, RelationOutcome::noLink, "", ""},
        {Cora, Cora, RelationOutcome::duplicate, "", ""},
    };
    // One finder serves every case in turn.
    RelationFinder finder;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
        const RelationResult result = finder.search(db, c.first, c.second);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(pathText(db, result.path), c.path);
        EXPECT_EQ(marks(result.path), c.marks);
        // Only nonempty chains are checked; noLink and duplicate answers carry none.
        if (!result.path.empty()) {
            EXPECT_TRUE(realChain(db, result.path, c.first, c.second));
        }
    }
}

// Independent references: the nearest common ancestor by brute force, and
// the shortest chain by a plain breadth-first search over every pair.
std::map<std::int16_t, int> ancestorDistances(const Database &db, std::int16_t person) {
    // Breadth-first upward from the person, trying every individual as a parent at each step. The
    // person is at distance 0, so being an ancestor of the other counts.
    std::map<std::int16_t, int> distance{{person, 0}};
    std::deque<std::int16_t> queue{person};
    while (!queue.empty()) {
        const std::int16_t x = queue.front();
        queue.pop_front();
        for (std::int16_t p = 1; p <= db.lastIndividual; ++p)
            if (isChildOf(db, x, p) && !distance.count(p)) {
                distance[p] = distance[x] + 1;
                queue.push_back(p);
            }
    }
    return distance;
}

// The shortest blood link is the smallest sum of the two distances over the shared ancestors, or
// nothing when there are none. For a parent and child, the parent is at 0 and 1, giving 1.
std::optional<int> bloodDistance(const Database &db, std::int16_t a, std::int16_t b) {
    const auto up = ancestorDistances(db, a);
    std::optional<int> best;
    for (const auto &[person, d] : ancestorDistances(db, b))
        if (up.count(person) && (!best || up.at(person) + d < *best)) best = up.at(person) + d;
    return best;
}

// Breadth-first over child, parent and spouse links alike. It returns the count of links to b, 0
// when a is b, or nothing when b cannot be reached.
std::optional<int> anyDistance(const Database &db, std::int16_t a, std::int16_t b) {
    std::map<std::int16_t, int> distance{{a, 0}};
    std::deque<std::int16_t> queue{a};
    while (!queue.empty()) {
        const std::int16_t x = queue.front();
        queue.pop_front();
        if (x == b) return distance[x];
        for (std::int16_t y = 1; y <= db.lastIndividual; ++y)
            if (!distance.count(y) &&
                (isChildOf(db, x, y) || isChildOf(db, y, x) || isSpouseOf(db, x, y))) {
                distance[y] = distance[x] + 1;
                queue.push_back(y);
            }
    }
    return std::nullopt;
}

// Up to the ancestor and down, with nothing else.
bool bloodShaped(const RelationPath &path) {
    // Skips the upward run of child links, then the downward run of parent links. Any link left
    // over, a spouse or a second turn, means the chain is not blood-shaped.
    std::size_t i = 0;
    while (i + 1 < path.size() && path[i].toNext == PathLink::child)
        ++i;
    while (i + 1 < path.size() && path[i].toNext == PathLink::parent)
        ++i;
    return i + 1 == path.size();
}

// Every pair of a file: the finder's chain and the connection search's are
// real chains, and the search's is as short as can be, blood first.
void checkEveryPair(const Database &db) {
    // Every ordered pair, including a with itself, is searched and checked against brute-force
    // references, which scan every individual at each step.
    RelationFinder finder;
    ConnectionSearch search;
    for (std::int16_t a = 1; a <= db.lastIndividual; ++a)
        for (std::int16_t b = 1; b <= db.lastIndividual; ++b) {
            SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
            const RelationResult result = finder.search(db, a, b);
            if (!result.path.empty()) {
                ASSERT_TRUE(realChain(db, result.path, a, b));
            }
            // The finder returns a chain exactly when it names a link.
            ASSERT_EQ(result.path.empty(), result.outcome == RelationOutcome::noLink ||
                                               result.outcome == RelationOutcome::duplicate);

            const RelationPath path = search.find(db, a, b);
            const std::optional<int> blood = bloodDistance(db, a, b);
            // A blood link, when there is one, sets the expected length even if a route through a
            // marriage is shorter; that is the rule that blood comes first.
            const std::optional<int> any = blood ? blood : anyDistance(db, a, b);
            ASSERT_EQ(path.empty(), !any);
            if (path.empty()) continue;
            ASSERT_TRUE(realChain(db, path, a, b));
            // A chain of k persons has k minus 1 links.
            ASSERT_EQ(static_cast<int>(path.size()) - 1, *any) << pathText(db, path);
            if (blood) {
                ASSERT_TRUE(bloodShaped(path)) << pathText(db, path);
            }
            // A connection the finder names is never missed.
            if (result.outcome != RelationOutcome::noLink) {
                ASSERT_FALSE(path.empty());
            }
        }
}

TEST_F(Families, EveryChainIsARealChainAndTheSearchFindsTheShortest) {
    checkEveryPair(db);
}

TEST(SampleFile, EveryChainIsARealChainAndTheSearchFindsTheShortest) {
    Database db;
    // The read must report nothing for the test to go on, and the file must hold more than 30
    // persons so the pairs check covers a real file.
    ASSERT_FALSE(
        readGedcomText(db, test::readAll(KINLOFT_SOURCE_DIR "/data/sample.ged"), LoadMode::open));
    ASSERT_GT(db.lastIndividual, 30);
    checkEveryPair(db);
}

// Pairs beyond the finder's tables: the search still finds the chain, and describePath names it by
// the rules past the tables' ends. It returns empty when no rule fits, as for a marriage in the
// middle of the chain.
TEST_F(Families, TheSearchGoesPastTheFinderAndNamesWhatTheRulesFit) {
    ConnectionSearch search;
    struct Case {
        std::int16_t first, second;
        const char *path;
        std::string words;
    };
    const Case cases[] = {
        {Dan, Lin8,
         "I6 son I3 son I1 father I13 father I22 father I23 father I24 father I25 "
         "father I26 father I27 father I28 father I29",
         "Common ancestor Adam Top is grandparent of Dan Top and 7-greats-grandparent of Lin8 "
         "Line " +
             BR + "Dan Top and Lin8 Line are thus first cousins seven-times removed." + BR},
        {Lin9, Adam,
         "I30 son I29 son I28 son I27 son I26 son I25 son I24 son I23 son I22 son "
         "I13 son I1",
         "Adam Top and Lin9 Line are 8-greats-grandparent and 8 greats-grandchild" + BR},
        {Cora, Lin9,
         "I4 daughter I1 father I13 father I22 father I23 father I24 father I25 "
         "father I26 father I27 father I28 father I29 father I30",
         "Common ancestor Adam Top is parent of Cora Top and 8-greats-grandparent of Lin9 Line " +
             BR + "Cora Top and Lin9 Line are thus 8-greats-aunt and 8-greats-nephew." + BR},
        // Wren's husband is a far cousin of Dan: by marriage, past the tables.
        {Wren, Dan,
         "I31 wife I30 son I29 son I28 son I27 son I26 son I25 son I24 son I23 son "
         "I22 son I13 son I1 father I3 father I6",
         "Common ancestor Adam Top is grandparent of Dan Top and 8-greats-grandparent of Lin9 "
         "Line - spouse of Wren Wood " +
             BR +
             "Dan Top and Wren Wood are thus first cousins eight-times removed (by marriage)." +
             BR},
        // Married first cousins: blood comes before the marriage.
        {Gail, Dan, "I8 daughter I4 daughter I1 father I3 father I6",
         "Common ancestor Adam Top is grandparent of Gail Vine and grandparent of Dan Top " + BR +
             "Gail Vine and Dan Top are thus first cousins." + BR},
        // Through a marriage in the middle: no rule fits, the chain alone.
        {Ulla, Rex, "I15 daughter I5 wife I3 father I17", ""},
        {Mia, Adam, "", ""},
        {Tom, Tom, "I11", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
        const RelationPath path = search.find(db, c.first, c.second);
        EXPECT_EQ(pathText(db, path), c.path);
        EXPECT_EQ(describePath(db, path), c.words);
    }
    // Marked: the common ancestor of a blood chain or the top of a direct
    // line; in any other chain each marriage and each turn from up to down.
    EXPECT_EQ(marks(search.find(db, Dan, Lin8)), "C1 ");
    EXPECT_EQ(marks(search.find(db, Lin9, Adam)), "C1 ");
    EXPECT_EQ(marks(search.find(db, Wren, Dan)), "M31 C1 ");
    EXPECT_EQ(marks(search.find(db, Ulla, Rex)), "M5 ");

    // Two families with no link: the search ends once the family of three
    // has been walked, long before the other family of 28 is.
    search.find(db, Mia, Adam);
    EXPECT_LT(search.visited(), 28u);
}

TEST_F(Families, DescribedChainsUseTheFindersSentences) {
    // Chains the finder names itself read the same from the rules.
    RelationFinder finder;
    // The pairs cover a direct line, blood links both ways round, and links by marriage through
    // either pick.
    for (const auto &[first, second] :
         {std::pair{Adam, Dan}, {Hal, Bob}, {Opal, Hal}, {Sam, Dan}, {Ulla, Bob}, {Cora, Wanda}}) {
        SCOPED_TRACE(std::to_string(first) + " and " + std::to_string(second));
        const RelationResult result = finder.search(db, first, second);
        ASSERT_FALSE(result.messages.empty());
        // The first message is the one describing the chain, and describePath must reproduce it
        // word for word.
        EXPECT_EQ(describePath(db, result.path), result.messages.front().text);
    }
}

TEST_F(Families, ReversedChainsKeepTheirLinksAndMarks) {
    // Wanda to Vic crosses two marriages and a common ancestor, so reversal has to move every link
    // word and flag.
    const RelationPath path = RelationFinder().search(db, Wanda, Vic).path;
    const RelationPath back = reversedPath(path);
    // Reversed, each link word is seen from the other person: Wanda as wife of Bob becomes Bob as
    // husband of Wanda. The marriage marks move to the person now before each spouse link, Vic and
    // Bob.
    EXPECT_EQ(pathText(db, back), "I7 husband I4 daughter I1 father I3 husband I5");
    EXPECT_EQ(marks(back), "M7 C1 M3 ");
    EXPECT_TRUE(realChain(db, back, Vic, Wanda));
    // Reversing twice gives back the same chain.
    EXPECT_EQ(reversedPath(back), path);
}

TEST_F(Families, ConnectionWindowLines) {
    const RelationResult result = RelationFinder().search(db, Wanda, Vic);
    // Each line holds the person, a label with the number in brackets, the step word to the next
    // person, and a note for marriages and the common ancestor; the last person has no step.
    const ConnectionView view = connectionView(db, result.path, result.messages.front().text);
    EXPECT_EQ(view.caption, "How Wanda Wall and Vic Vine are connected");
    EXPECT_EQ(view.relationship, result.messages.front().text);
    const std::vector<ConnectionLine> lines = {
        {Wanda, "Wanda Wall [5]", "married to", "marriage"},
        {Bob, "Bob Top [3]", "son of", ""},
        {Adam, "Adam Top [1]", "father of", "common ancestor"},
        {Cora, "Cora Top [4]", "married to", "marriage"},
        {Vic, "Vic Vine [7]", "", ""},
    };
    EXPECT_EQ(view.lines, lines);

    // A blank sex takes the neutral words; the paragraphs of a message
    // become lines.
    const RelationResult pat = RelationFinder().search(db, Pat, Dan);
    const ConnectionView patView = connectionView(db, pat.path, pat.messages.front().text);
    EXPECT_EQ(pathText(db, pat.path), "I21 child I9 daughter I6");
    EXPECT_EQ(patView.lines[0].step, "child of");
    EXPECT_EQ(patView.relationship, "Dan Top and Pat Sand are grandparent and grandchild");
    const RelationPath up = reversedPath(pat.path);
    EXPECT_EQ(pathText(db, up), "I6 father I9 mother I21");
    EXPECT_EQ(pathText(db, {{Sam, PathLink::parent}, {Pat}}), "I10 father I21");
    EXPECT_EQ(pathText(db, {{Pat, PathLink::spouse}, {Sam}}), "I21 spouse I10");
    EXPECT_EQ(linkWord(db, Pat, PathLink::parent), "parent");
    EXPECT_EQ(linkWord(db, Opal, PathLink::spouse), "wife");
}

// For generations 0 to 10, each rule-built phrase must equal the table entry wherever the table
// has one. The two bits of sexes give all four flag pairs, and far runs from g to 16. The later
// cases show the rules going past the tables to their own ends: degree and removal words reach
// ninety-nine, while generation 1 or near above far gives nothing.
TEST(RelationWordsByRule, AgreeWithEveryTableEntryAndGoOnPastItsEnd) {
    for (int g = 0; g <= 10; ++g) {
        if (!directLinePhrase(g).empty()) {
            EXPECT_EQ(directLinePhraseByRule(g), directLinePhrase(g));
        }
        if (!dashedDirectLinePhrase(g).empty()) {
            EXPECT_EQ(dashedDirectLinePhraseByRule(g), dashedDirectLinePhrase(g));
        }
        if (!ancestorWord(g).empty()) {
            EXPECT_EQ(ancestorWordByRule(g), ancestorWord(g));
        }
        for (int sexes = 0; sexes < 4; ++sexes)
            if (!auntUncleWords(g, sexes & 1, sexes & 2).empty()) {
                EXPECT_EQ(auntUncleWordsByRule(g, sexes & 1, sexes & 2),
                          auntUncleWords(g, sexes & 1, sexes & 2));
            }
        for (int far = g; far <= 16; ++far)
            if (!cousinWords(g, far).empty()) {
                EXPECT_EQ(cousinWordsByRule(g, far), cousinWords(g, far));
            }
    }
    struct Case {
        std::string words;
        const char *expected;
    };
    const Case cases[] = {
        {directLinePhraseByRule(10), "are 8-greats-grandparent and 8 greats-grandchild"},
        {dashedDirectLinePhraseByRule(8), "- are 6-greats-grandparent and 6 greats-grandchild"},
        {ancestorWordByRule(9), "7-greats-grandparent"},
        {auntUncleWordsByRule(9, true, false), "7-greats-uncle and 7-greats-neice"},
        {cousinWordsByRule(9, 9), "eighth cousins"},
        {cousinWordsByRule(2, 9), "first cousins seven-times removed"},
        {cousinWordsByRule(8, 20), "seventh cousins twelve-times removed"},
        {cousinWordsByRule(21, 50), "twentieth cousins twenty-nine-times removed"},
        {cousinWordsByRule(23, 23), "twenty-second cousins"},
        {cousinWordsByRule(100, 100), "ninety-ninth cousins"},
        {cousinWordsByRule(101, 101), ""},
        {cousinWordsByRule(2, 102), ""},
        {cousinWordsByRule(1, 3), ""},
        {cousinWordsByRule(5, 4), ""},
        {directLinePhraseByRule(1), ""},
        {ancestorWordByRule(0), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.words, c.expected);
}

} // namespace
} // namespace kinloft
