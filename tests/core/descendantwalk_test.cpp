/*
 * Tests DescendantWalk, which goes from a subject through each marriage of each person and into
 * that marriage's children, keeping one WalkRow per level and calling the caller's WalkSteps at
 * each person, spouse, repeated family, descent and marriage end. Small trees built with addPerson
 * and addFamily give known shapes, and the Recorder turns each step call into a line, so most
 * tests compare whole line sequences. Other tests cover the rules read from Options, the
 * generation ceiling, repeated families and loops, the father surname held in a row, how a stop
 * unwinds, a refused nested run, reset, and links that point outside the tables.
 */
#include "core/descendantwalk.h"

#include "support/familybuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;

// Steps that write one line per call: "P<person>@<level>#<childIndex>" with
// "+" when a younger sibling follows, "S<spouse>/F<family>#<marriageIndex>"
// with "+" when a later marriage follows, and "R<family>" for a repeated
// family.
struct Recorder {
    std::vector<std::string> lines;
    // The lambdas capture this, so the Recorder must outlive any run that uses the returned steps.
    WalkSteps steps() {
        WalkSteps s;
        s.person = [this](const DescendantWalk &w, int level) {
            const WalkRow &r = w.row(level);
            lines.push_back("P" + std::to_string(r.person) + "@" + std::to_string(level) + "#" +
                            std::to_string(r.childIndex) + (r.moreChildren ? "+" : ""));
            return StepResult::proceed;
        };
        s.spouse = [this](const DescendantWalk &w, int level) {
            const WalkRow &r = w.row(level);
            lines.push_back("S" + std::to_string(r.spouse) + "/F" + std::to_string(r.family) + "#" +
                            std::to_string(r.marriageIndex) + (r.moreMarriages ? "+" : ""));
            return StepResult::proceed;
        };
        s.repeatedFamily = [this](const DescendantWalk &w, int level) {
            lines.push_back("R" + std::to_string(w.row(level).family));
            return StepResult::proceed;
        };
        return s;
    }
};

std::vector<std::string> walkLines(const Database &db, std::int16_t subject,
                                   const WalkRules &rules = {}) {
    // Each call builds its own walk, so no state is shared between calls; a run that ends any way
    // other than finished fails the test.
    Recorder recorder;
    DescendantWalk walk;
    EXPECT_EQ(walk.run(db, subject, rules, recorder.steps()), WalkEnd::finished);
    return recorder.lines;
}

using Lines = std::vector<std::string>;

// 1 (M) marries 2 and then 3. With 2: children 4 and 5; 4 (F) marries 6
// with child 7. With 3: child 8.
Database threeGenerations() {
    // Husbands come first in addFamily, then the wife, then the children in their stored order.
    Database db;
    addPerson(db, 1, "John", "Smith", 'M');
    addPerson(db, 2, "Mary", "Jones", 'F');
    addPerson(db, 3, "Ann", "Brown", 'F');
    addPerson(db, 4, "Alice", "Smith", 'F');
    addPerson(db, 5, "Bob", "Smith", 'M');
    addPerson(db, 6, "Carl", "White", 'M');
    addPerson(db, 7, "Dora", "White", 'F');
    addPerson(db, 8, "Evan", "Smith", 'M');
    addFamily(db, 1, 1, 2, {4, 5});
    addFamily(db, 2, 1, 3, {8});
    addFamily(db, 3, 6, 4, {7});
    return db;
}

// A person's own line comes first, then each marriage at the same level, then that marriage's
// children one level lower; 5 has no marriages, so its marriage lines are absent and the walk
// moves to 1's second marriage.
TEST(DescendantWalk, VisitsPersonThenEachMarriageWithItsChildrenInStoredOrder) {
    const Database db = threeGenerations();
    EXPECT_EQ(walkLines(db, 1), (Lines{"P1@1#0", "S2/F1#1+", "P4@2#1+", "S6/F3#1", "P7@3#1",
                                       "P5@2#2", "S3/F2#2", "P8@2#1"}));
    // A subject without marriages yields the subject alone; a walk from a
    // descendant treats it as the subject at level 1.
    EXPECT_EQ(walkLines(db, 8), (Lines{"P8@1#0"}));
    EXPECT_EQ(walkLines(db, 4), (Lines{"P4@1#0", "S6/F3#1", "P7@2#1"}));
}

TEST(DescendantWalk, SpouseIsTheWifeOnlyForAMale) {
    struct Case {
        char sex;
        std::int16_t spouse;
    } cases[] = {{'M', 2}, {'m', 2}, {'F', 1}, {' ', 1}, {'?', 1}};
    // A family's husband is 1 and its wife 2; person 3 is added as a further partner, so the
    // spouse shown depends only on 3's sex: 'M' or 'm' gives the wife, any other value the
    // husband.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.sex));
        Database db;
        addPerson(db, 1, "A", "X", 'M');
        addPerson(db, 2, "B", "Y", 'F');
        addPerson(db, 3, "C", "Z", c.sex);
        addFamily(db, 1, 1, 2);
        db.addMarriage(3, 1);
        EXPECT_EQ(walkLines(db, 3), (Lines{"P3@1#0", "S" + std::to_string(c.spouse) + "/F1#1"}));
    }
}

TEST(DescendantWalk, FamilyWithoutPartnerStillWalksItsChildren) {
    Database db;
    addPerson(db, 1, "Mother", "Alone", 'F');
    addPerson(db, 2, "Child", "Alone", 'M');
    addFamily(db, 1, 0, 1, {2});
    // A missing husband shows as spouse 0 and the children are still walked.
    EXPECT_EQ(walkLines(db, 1), (Lines{"P1@1#0", "S0/F1#1", "P2@2#1"}));
}

TEST(DescendantWalk, GenerationLimitComesFromTheTreeOptions) {
    struct Case {
        const char *slot11;
        int maxGenerations;
    } cases[] = {{"3", 3},    {"20", 20},      {"2", 10},
                 {"0", 10},   {"-5", 10},      {"", 10},
                 {"abc", 10}, {"12 gens", 12}, {"1e300", kMaxNumber}};
    // The slot's text is read from its leading digits ("12 gens" gives 12); 2, 0, negatives, empty
    // text and non-numbers fall back to 10, and a number too large to hold gives kMaxNumber.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot11);
        Options options;
        options.setText(slot::maxGenerations, c.slot11);
        EXPECT_EQ(maxGenerationsFrom(options), c.maxGenerations);
    }
    Options options;
    options.setNumber(slot::maxGenerations, 3);
    EXPECT_EQ(walkRulesFrom(options, RepeatedFamilyTest::first).maxGenerations, 3);
}

// A line of descent 1 -> 2 -> ... -> n, each person married to nobody else.
Database lineOfDescent(int generations) {
    // Family n has no husband, wife n and the single child n + 1, so each generation adds one
    // level.
    Database db;
    for (int n = 1; n <= generations; ++n)
        addPerson(db, static_cast<std::int16_t>(n), "P", "Line", 'F');
    for (int n = 1; n < generations; ++n)
        addFamily(db, static_cast<std::int16_t>(n), 0, static_cast<std::int16_t>(n),
                  {static_cast<std::int16_t>(n + 1)});
    return db;
}

int deepestLevel(const Database &db, const WalkRules &rules) {
    int deepest = 0;
    WalkSteps steps;
    // Only the deepest level reached is kept; the run's result is ignored.
    steps.person = [&](const DescendantWalk &, int level) {
        deepest = std::max(deepest, level);
        return StepResult::proceed;
    };
    DescendantWalk walk;
    walk.run(db, 1, rules, steps);
    return deepest;
}

TEST(DescendantWalk, DescentStopsAtMaxGenerationsAndNeverBelowLevel24) {
    const Database db = lineOfDescent(30);
    struct Case {
        int maxGenerations;
        int deepest;
    } cases[] = {{3, 3}, {10, 10}, {24, 24}, {25, 24}, {kMaxNumber, 24}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maxGenerations);
        WalkRules rules;
        rules.maxGenerations = c.maxGenerations;
        EXPECT_EQ(deepestLevel(db, rules), c.deepest);
    }
}

// 1 heads family 1 and is also recorded as its child, beside child 2.
Database personIsChildOfOwnFamily() {
    Database db;
    addPerson(db, 1, "Loop", "Self", 'M');
    addPerson(db, 2, "Sib", "Self", 'F');
    // Person 1 is both husband and first child of family 1, so entering the family's children
    // leads straight back to it.
    addFamily(db, 1, 1, 0, {1, 2});
    return db;
}

// A line of descent 1 -> 2 -> ... -> n (each through a family of their own
// with partner 100 + k), whose last couple has two children: both partners
// themselves. Every entry into the last family doubles the walk below it.
Database twoChildLoopBelow(int generations) {
    Database db;
    for (int n = 1; n <= generations; ++n) {
        addPerson(db, static_cast<std::int16_t>(n), "P", "Line", 'M');
        addPerson(db, static_cast<std::int16_t>(100 + n), "W", "Wife", 'F');
    }
    for (int n = 1; n < generations; ++n)
        addFamily(db, static_cast<std::int16_t>(n), static_cast<std::int16_t>(n),
                  static_cast<std::int16_t>(100 + n), {static_cast<std::int16_t>(n + 1)});
    const auto last = static_cast<std::int16_t>(generations);
    // The last family's children are its own husband and wife, so each of them re-enters that
    // family.
    addFamily(db, last, last, static_cast<std::int16_t>(100 + last),
              {last, static_cast<std::int16_t>(100 + last)});
    return db;
}

// The walk's lines, stopped after `bound` steps: a walk that keeps on
// growing ends there instead of eating the machine.
struct BoundedWalk {
    Lines lines;
    WalkEnd end = WalkEnd::finished;
};
BoundedWalk walkWithin(const Database &db, const WalkRules &rules, std::size_t bound) {
    Recorder recorder;
    WalkSteps steps = recorder.steps();
    for (WalkSteps::Step *step : {&steps.person, &steps.spouse, &steps.repeatedFamily}) {
        *step = [&recorder, bound, inner = *step](const DescendantWalk &w, int level) {
            if (recorder.lines.size() >= bound) return StepResult::stop;
            return inner(w, level);
        };
    }
    DescendantWalk walk;
    BoundedWalk result;
    result.end = walk.run(db, 1, rules, steps);
    result.lines = std::move(recorder.lines);
    return result;
}

TEST(DescendantWalk, AFamilyOnThePathIsRepeatedNotWalkedAgainWhateverTheRepeatOption) {
    // Shown twice (see above) at the family that closes the loop, with or
    // without repeated branches and wherever the repeated test stands.
    struct Case {
        const char *name;
        RepeatedFamilyTest test;
        bool repeatBranches;
    } cases[] = {
        {"first", RepeatedFamilyTest::first, false},
        {"last", RepeatedFamilyTest::last, false},
        {"first, repeats shown", RepeatedFamilyTest::first, true},
        {"last, repeats shown", RepeatedFamilyTest::last, true},
    };
    const Database self = personIsChildOfOwnFamily();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WalkRules rules;
        rules.repeatedFamilyTest = c.test;
        rules.repeatBranches = c.repeatBranches;
        rules.maxGenerations = kMaxNumber;
        // The bound of 1000 only guards against a walk that never ends; finished shows the loop
        // was closed by the walk.
        const BoundedWalk walked = walkWithin(self, rules, 1000);
        EXPECT_EQ(walked.end, WalkEnd::finished);
        // 1 appears again at level 2 as child 1 of family 1 with 2 following; his marriage to
        // family 1 is reported and then R1 is called instead of walking it a second time.
        EXPECT_EQ(walked.lines, (Lines{"P1@1#0", "S0/F1#1", "P1@2#1+", "S0/F1#1", "R1", "P2@2#2"}));
    }
    // Without any repeated-family test (the branch save's literal walk) only
    // the depth limit ends the loop.
    WalkRules literal;
    literal.repeatedFamilyTest = RepeatedFamilyTest::none;
    literal.maxGenerations = kMaxNumber;
    // With no test the loop 1 -> F1 -> 1 repeats until the depth ceiling of 24.
    EXPECT_EQ(deepestLevel(self, literal), 24);
}

TEST(DescendantWalk, ATwoChildLoopEndsAtTheLoopAtAnyDepth) {
    // The loop at the subject would double the walk over 23 generations.
    for (const int generations : {1, 12, 20}) {
        SCOPED_TRACE(generations);
        const Database db = twoChildLoopBelow(generations);
        WalkRules rules;
        rules.repeatBranches = true;
        rules.maxGenerations = kMaxNumber;
        rules.repeatedFamilyTest = RepeatedFamilyTest::first;
        // repeatBranches is on and the limit is the largest allowed, so only the family on the
        // path can end the loop within the 10000-line bound.
        const BoundedWalk walked = walkWithin(db, rules, 10000);
        ASSERT_EQ(walked.end, WalkEnd::finished);
        // Down the line to the last couple, then each partner once more as a
        // child of their own family, which is a repeated family there.
        Lines expected;
        for (int n = 1; n <= generations; ++n) {
            const std::string level = std::to_string(n);
            // The subject has childIndex 0; every later man is the only child of the family above.
            expected.push_back("P" + level + "@" + level + "#" + (n == 1 ? "0" : "1"));
            expected.push_back("S" + std::to_string(100 + n) + "/F" + level + "#1");
        }
        const std::string g = std::to_string(generations);
        const std::string wife = std::to_string(100 + generations);
        const std::string below = std::to_string(generations + 1);
        // For 20 generations: 20 again at level 21 as child 1 with a sibling following, his
        // marriage to family 20 is repeated, then 120 as child 2, whose spouse is the husband 20
        // because she is female, and family 20 is repeated again.
        const Lines tail{"P" + g + "@" + below + "#1+",   "S" + wife + "/F" + g + "#1", "R" + g,
                         "P" + wife + "@" + below + "#2", "S" + g + "/F" + g + "#1",    "R" + g};
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(walked.lines, expected);
    }
}

// Subject 1 + 2 have children 3 and 4; 3 + 5 have 7, 4 + 6 have 8; the
// cousins 7 and 8 marry (family 4) and have 9. Family 5 joins 8 and 10
// without children.
Database cousinsMarried(bool secondMarriage) {
    Database db;
    for (std::int16_t n = 1; n <= 10; ++n)
        addPerson(db, n, "N", "Cousin", (n % 2 == 1) ? 'M' : 'F');
    addFamily(db, 1, 1, 2, {3, 4});
    addFamily(db, 2, 3, 5, {7});
    addFamily(db, 3, 6, 4, {8});
    addFamily(db, 4, 7, 8, {9});
    if (secondMarriage) addFamily(db, 5, 10, 8);
    return db;
}

TEST(DescendantWalk, RepeatedFamilyIsNotWalkedAgainUnlessRepeatsAreShown) {
    const Database db = cousinsMarried(false);
    // Family 4 is fully walked the first time, under 7, with child 9 at level 4; the walk then
    // reaches it again under 8.
    const Lines firstTime{"P1@1#0",  "S2/F1#1", "P3@2#1+", "S5/F2#1", "P7@3#1",
                          "S8/F4#1", "P9@4#1",  "P4@2#2",  "S6/F3#1", "P8@3#1"};
    struct Case {
        const char *name;
        RepeatedFamilyTest test;
        bool repeatBranches;
        Lines tail;
    } cases[] = {
        {"first", RepeatedFamilyTest::first, false, {"S7/F4#1", "R4"}},
        {"last", RepeatedFamilyTest::last, false, {"S7/F4#1", "R4"}},
        {"in full", RepeatedFamilyTest::first, true, {"S7/F4#1", "P9@4#1"}},
        {"no test", RepeatedFamilyTest::none, false, {"S7/F4#1", "P9@4#1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WalkRules rules;
        rules.repeatedFamilyTest = c.test;
        rules.repeatBranches = c.repeatBranches;
        // At 8 the marriage to 7 in family 4 is reported again; the first and last tests then give
        // R4, while repeatBranches or no test walk child 9 a second time.
        Lines expected = firstTime;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(walkLines(db, 1, rules), expected);
    }

    Options options;
    // Option 81 set to 1 turns repeatBranches on; without it the default is off, and the test kind
    // is passed through as given.
    EXPECT_FALSE(walkRulesFrom(options, RepeatedFamilyTest::first).repeatBranches);
    options.setNumber(81, 1);
    const WalkRules shown = walkRulesFrom(options, RepeatedFamilyTest::last);
    EXPECT_TRUE(shown.repeatBranches);
    EXPECT_EQ(shown.repeatedFamilyTest, RepeatedFamilyTest::last);
}

TEST(DescendantWalk, RepeatedTestFirstAlsoCatchesFamiliesThatWouldNotBeDescended) {
    struct Case {
        const char *name;
        RepeatedFamilyTest test;
        int maxGenerations;
        bool childless;
        bool repeatedStep;
    } cases[] = {
        {"first, childless", RepeatedFamilyTest::first, 10, true, true},
        {"last, childless", RepeatedFamilyTest::last, 10, true, false},
        {"first, below the limit", RepeatedFamilyTest::first, 3, false, true},
        {"last, below the limit", RepeatedFamilyTest::last, 3, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Database db = cousinsMarried(false);
        if (c.childless) {
            // Clearing the count and the first child slot makes family 4 childless.
            db.family(4).childCount = 0;
            db.family(4).children[1] = 0;
        }
        WalkRules rules;
        rules.repeatedFamilyTest = c.test;
        rules.maxGenerations = c.maxGenerations;
        const Lines lines = walkLines(db, 1, rules);
        // The first test reports R4 even where family 4 would not be descended (no children, or
        // the limit of 3 keeps level 4 from being reached); the last test reports nothing there.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "R4"), c.repeatedStep ? 1 : 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "P9@4#1"), 0);
    }
}

TEST(DescendantWalk, CallerConditionsAndMarriageHooksAroundTheDescent) {
    const Database db = cousinsMarried(true);
    Lines lines;
    WalkSteps steps;
    steps.person = [&](const DescendantWalk &w, int level) {
        lines.push_back("P" + std::to_string(w.row(level).person));
        return StepResult::proceed;
    };
    // Person 3's marriages are not walked; family 3's children are not
    // entered.
    steps.walkMarriages = [](const DescendantWalk &w, int level) {
        return w.row(level).person != 3;
    };
    // walkMarriages is asked per person before its marriages, mayDescend per family before its
    // children.
    steps.mayDescend = [](const DescendantWalk &w, int level) { return w.row(level).family != 3; };
    steps.spouse = [&](const DescendantWalk &w, int level) {
        lines.push_back("S" + std::to_string(w.row(level).spouse));
        return StepResult::proceed;
    };
    steps.descending = [&](const DescendantWalk &w, int level) {
        lines.push_back("D" + std::to_string(w.row(level).family));
        return StepResult::proceed;
    };
    steps.marriageDone = [&](const DescendantWalk &w, int level) {
        lines.push_back("E" + std::to_string(w.row(level).family) + "@" +
                        std::to_string(w.walkLevel()));
        return StepResult::proceed;
    };
    DescendantWalk walk;
    EXPECT_EQ(walk.run(db, 1, WalkRules{}, steps), WalkEnd::finished);
    // Person 3's marriage is skipped entirely, so there is no spouse, descent or marriage end for
    // family 2; family 3 is reported and closed (E3 at walk level 2) but not entered, so 8 and
    // family 5 are never reached.
    EXPECT_EQ(lines, (Lines{"P1", "S2", "D1", "P3", "P4", "S6", "E3@2", "E1@1"}));
}

TEST(DescendantWalk, StepsReadEveryLevelAboveWhileTheyRun) {
    // Continuation marks in front of an entry: "|" where a younger sibling
    // follows at a level above, "." where a later marriage follows.
    const Database db = threeGenerations();
    Lines prefixes;
    WalkSteps steps;
    steps.person = [&](const DescendantWalk &w, int level) {
        EXPECT_EQ(w.walkLevel(), level);
        std::string prefix;
        for (int v = 1; v < level; ++v)
            prefix += std::string(w.row(v).moreChildren ? "|" : " ") +
                      (w.row(v).moreMarriages ? "." : " ");
        prefixes.push_back(prefix + std::to_string(w.row(level).person));
        return StepResult::proceed;
    };
    DescendantWalk walk;
    walk.run(db, 1, WalkRules{}, steps);
    // At 4, level 1 still has a second marriage to come; at 7, level 2 has 5 still to come; at 8
    // the last marriage of 1 leaves level 1 blank.
    EXPECT_EQ(prefixes, (Lines{"1", " .4", " .| 7", " .5", "  8"}));
}

TEST(DescendantWalk, FatherSurnameHoldsTheHusbandsSurnamePaddedAndIsDiscardedAfterwards) {
    Database db = threeGenerations();
    addPerson(db, 9, "Lone", "Mother", 'F');
    addPerson(db, 10, "Kid", "Mother", 'M');
    // Family 4 has no husband, so Bob's marriage into it (he is male, his spouse is wife 9)
    // carries no father surname.
    addFamily(db, 4, 0, 9, {10});
    db.addMarriage(5, 4); // Bob also appears as a partner of family 4, which has no husband

    struct Case {
        FatherSurnameMode mode;
        Lines seen;
    } cases[] = {
        {FatherSurnameMode::none, {"7:", "10:"}},
        {FatherSurnameMode::asStored,
         {"7:White" + std::string(20, ' '), "10:" + std::string(25, ' ')}},
        {FatherSurnameMode::upperCased,
         {"7:WHITE" + std::string(20, ' '), "10:" + std::string(25, ' ')}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Lines seen;
        WalkSteps steps;
        steps.person = [&](const DescendantWalk &w, int level) {
            // Row 0 is never set and matches no surname.
            EXPECT_TRUE(w.row(0).fatherSurname.empty());
            const std::int16_t person = w.row(level).person;
            if (person == 7 || person == 10)
                seen.push_back(std::to_string(person) + ":" + w.row(level - 1).fatherSurname);
            return StepResult::proceed;
        };
        WalkRules rules;
        rules.fatherSurname = c.mode;
        DescendantWalk walk;
        walk.run(db, 1, rules, steps);
        EXPECT_EQ(seen, c.seen);
        // After the run every row's fatherSurname is empty again, whatever the mode.
        for (const WalkRow &row : walk.walkTable())
            EXPECT_TRUE(row.fatherSurname.empty());
    }
}

TEST(DescendantWalk, AStopUnwindsAtOnceAndLeavesTheTable) {
    const Database db = threeGenerations();
    // The printing walk yields before each person and stops when cancelled:
    // here the cancel comes at the fourth person (5).
    int yields = 0;
    Lines after;
    WalkSteps steps;
    steps.person = [&](const DescendantWalk &w, int level) {
        // The fourth person call is 5, so the walk stops there.
        if (++yields == 4) return StepResult::stop;
        after.push_back("P" + std::to_string(w.row(level).person));
        return StepResult::proceed;
    };
    steps.spouse = [&](const DescendantWalk &w, int level) {
        after.push_back("S" + std::to_string(w.row(level).spouse));
        return StepResult::proceed;
    };
    steps.marriageDone = [&](const DescendantWalk &w, int level) {
        after.push_back("E" + std::to_string(w.row(level).family));
        return StepResult::proceed;
    };
    WalkRules rules;
    rules.fatherSurname = FatherSurnameMode::asStored;
    DescendantWalk walk;
    EXPECT_EQ(walk.run(db, 1, rules, steps), WalkEnd::stopped);
    // E3 closes 4's marriage before 5 is reached; once the stop comes no later step runs, so E1
    // never appears.
    EXPECT_EQ(after, (Lines{"P1", "S2", "P4", "S6", "P7", "E3"}));
    // The table is left where the stop happened: level 2 holding 5, level 1 still in its first
    // marriage, yet the father surname already cleared.
    EXPECT_EQ(walk.walkLevel(), 2);
    EXPECT_EQ(walk.row(2).person, 5);
    EXPECT_EQ(walk.row(1).marriageIndex, 1);
    EXPECT_TRUE(walk.row(1).fatherSurname.empty());

    // Stops from the other steps end the run the same way.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        int calls = 0;
        WalkSteps s;
        const WalkSteps::Step stopAtOnce = [&](const DescendantWalk &, int) {
            ++calls;
            return StepResult::stop;
        };
        s.person = [&](const DescendantWalk &, int) {
            ++calls;
            return StepResult::proceed;
        };
        (which == 0 ? s.spouse : which == 1 ? s.descending : s.marriageDone) = stopAtOnce;
        EXPECT_EQ(walk.run(db, 1, WalkRules{}, s), WalkEnd::stopped);
        // Person 1 and the spouse step; person 1 and the descent; persons
        // 1, 4, 7 and the end of 4's marriage.
        EXPECT_EQ(calls, which == 2 ? 4 : 2);
    }
}

TEST(DescendantWalk, ASecondRunIsRefusedWhileOneIsGoingOn) {
    const Database db = threeGenerations();
    DescendantWalk walk;
    Lines persons;
    WalkSteps steps;
    steps.person = [&](const DescendantWalk &w, int level) {
        persons.push_back(std::to_string(w.row(level).person));
        if (level == 2) {
            EXPECT_TRUE(walk.isRunning());
            // While running, a nested run on the same walk returns stopped at once and leaves the
            // outer rows as they were, so the outer run still finishes.
            EXPECT_EQ(walk.run(db, 8, WalkRules{}, WalkSteps{}), WalkEnd::stopped);
            EXPECT_EQ(w.row(1).person, 1);
        }
        return StepResult::proceed;
    };
    EXPECT_EQ(walk.run(db, 1, WalkRules{}, steps), WalkEnd::finished);
    EXPECT_EQ(persons, (Lines{"1", "4", "7", "5", "8"}));
    EXPECT_FALSE(walk.isRunning());
}

TEST(DescendantWalk, ResetSizesTheVisitCountersAndEveryRunStartsAfresh) {
    const Database db = cousinsMarried(false);
    DescendantWalk walk;
    WalkRules rules;
    rules.repeatedFamilyTest = RepeatedFamilyTest::none;
    walk.run(db, 1, rules, WalkSteps{});
    // Indexed by family number: family 4 was reached twice, through 7 and through 8, since no
    // repeated test stops the second entry.
    EXPECT_EQ(walk.familyVisits(), (std::vector<std::int16_t>{0, 1, 1, 1, 2}));
    EXPECT_EQ(walk.walkLevel(), 1);
    walk.run(db, 1, rules, WalkSteps{});
    // Counters start afresh on every run, so family 4 shows 2 again and not 4.
    EXPECT_EQ(walk.familyVisits()[4], 2);

    walk.reset(lineOfDescent(3));
    // lineOfDescent(3) has families 1 and 2, so reset makes room for numbers 0 to 2 and sets every
    // row's person to 0.
    EXPECT_EQ(walk.familyVisits().size(), 3u);
    for (const WalkRow &row : walk.walkTable())
        EXPECT_EQ(row.person, 0);
}

TEST(DescendantWalk, LinksOutOfRangeCountAsNone) {
    Database db;
    addPerson(db, 1, "Bad", "Links", 'M');
    addPerson(db, 2, "Wife", "Links", 'F');
    addPerson(db, 3, "Kid", "Links", 'F');
    addFamily(db, 1, 1, 2, {3});
    Individual &head = db.individual(1);
    head.marriageCount = 4;
    head.spouseFamilies[2] = 2;     // above lastFamily
    head.spouseFamilies[3] = -7;    // negative
    head.spouseFamilies[4] = 30000; // beyond the family table
    Family &fam = db.family(1);
    fam.wife = 900; // beyond the individual table
    fam.childCount = 4;
    fam.children[2] = 4;     // above lastIndividual
    fam.children[3] = -1;    // negative
    fam.children[4] = 32767; // beyond the table
    // 3, a man, married nine times into his parents' family, which is
    // repeated each time.
    Individual &kid = db.individual(3);
    kid.sex = 'M';
    kid.marriageCount = 12;
    kid.spouseFamilies.fill(1);
    // The wife 900 and the invalid child slots count as 0, yet the stated count of 4 still marks 3
    // as having siblings after it.
    Lines expected{"P1@1#0", "S0/F1#1+", "P3@2#1+"};
    // Man 3's count of 12 is held to nine slots, each family 1, which is on the path, so each
    // marriage is reported and then repeated.
    for (int m = 1; m <= 9; ++m) {
        expected.push_back("S0/F1#" + std::to_string(m) + (m < 9 ? "+" : ""));
        expected.push_back("R1");
    }
    // The head's invalid marriages show as family 0 and lead nowhere.
    for (const char *line : {"S0/F0#2+", "S0/F0#3+", "S0/F0#4"})
        expected.push_back(line);
    EXPECT_EQ(walkLines(db, 1), expected);

    // Child and marriage counts beyond the slots are held to them.
    kid.marriageCount = 0;
    head.marriageCount = 1;
    fam.childCount = 500;
    // A child count of 500 is held to the 20 slots, and only child 3 is valid among them.
    EXPECT_EQ(walkLines(db, 1), (Lines{"P1@1#0", "S0/F1#1", "P3@2#1+"}));
    head.marriageCount = -3;
    // A negative marriage count gives no marriages at all.
    EXPECT_EQ(walkLines(db, 1), (Lines{"P1@1#0"}));

    // A subject that is not a valid number walks nobody.
    for (std::int16_t subject : {0, -1, 4, 900, 32767})
        EXPECT_TRUE(walkLines(db, subject).empty());
}

} // namespace
} // namespace kinloft
