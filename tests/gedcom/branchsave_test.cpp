#include "gedcom/branchsave.h"

#include "support/familybuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;
using Numbers = std::vector<std::int16_t>;

// Members and families in order of inclusion.
Numbers members(const BranchSelection &s) {
    return s.memberOrder.empty() ? Numbers{}
                                 : Numbers(s.memberOrder.begin() + 1, s.memberOrder.end());
}
Numbers families(const BranchSelection &s) {
    return s.familyOrder.empty() ? Numbers{}
                                 : Numbers(s.familyOrder.begin() + 1, s.familyOrder.end());
}

// A (1) married to B (2) with children C (3) and D (4); C married to E (5)
// with child F (6). A's parents 7 + 8 (family 3), B's parents 9 + 10
// (family 4), B's earlier marriage to 11 with child 12 (family 5). G (13)
// in another part of the file married to H (14) with child 15 (family 6).
Database exampleFamily() {
    Database db;
    const char *names[] = {"",   "Adam", "Beth", "Carl",  "Dina", "Emma", "Fred",  "Pa",
                           "Ma", "Bpa",  "Bma",  "Other", "Half", "Gus",  "Hilda", "Ivo"};
    const char sexes[] = " MFMFFMMFMFMMMFM";
    for (std::int16_t n = 1; n <= 15; ++n)
        addPerson(db, n, names[n], n <= 6 ? "Root" : "Else", sexes[n]);
    addFamily(db, 5, 11, 2, {12});
    addFamily(db, 1, 1, 2, {3, 4});
    addFamily(db, 2, 3, 5, {6});
    addFamily(db, 3, 7, 8, {1});
    addFamily(db, 4, 9, 10);
    db.addChild(4, 2);
    addFamily(db, 6, 13, 14, {15});
    return db;
}

TEST(BranchSave, RootStepCollectsDescendantsAndPartnersInWalkOrder) {
    const Database db = exampleFamily();
    DescendantWalk walk;
    BranchSelection selection;
    const std::string banner = processBranchRoot(db, walk, selection, 1, true, false);
    EXPECT_EQ(banner, "Processing data for branch starting with.. Adam Root.  Click on a name or "
                      "select from menu or toolbar");
    EXPECT_EQ(members(selection), (Numbers{1, 2, 3, 5, 6, 4}));
    EXPECT_EQ(families(selection), (Numbers{1, 2}));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(selection.memberNumber[n], n == 4 ? 6 : n == 5 ? 4 : n == 6 ? 5 : n);
    // Parents, the partner's other marriage and its child stay out.
    for (int n = 7; n <= 15; ++n)
        EXPECT_FALSE(selection.isMember(n)) << n;
    for (int f = 3; f <= 6; ++f)
        EXPECT_FALSE(selection.isBranchFamily(f)) << f;
    EXPECT_EQ(selection.memberNumber.size(), 16u);
    EXPECT_EQ(selection.familyNumberInBranch.size(), 7u);
}

TEST(BranchSave, FurtherRootsAddToTheSelectionAndMembersKeepTheirFirstNumber) {
    const Database db = exampleFamily();
    DescendantWalk walk;
    BranchSelection selection;
    EXPECT_EQ(processBranchRoot(db, walk, selection, 1, true, true),
              "Processing data for branch starting with.. Adam Root.  Click on next root name or "
              "on 'complete' or'cancel'");
    processBranchRoot(db, walk, selection, 13, false, true);
    EXPECT_EQ(members(selection), (Numbers{1, 2, 3, 5, 6, 4, 13, 14, 15}));
    EXPECT_EQ(families(selection), (Numbers{1, 2, 6}));

    // A root inside the branch already collected adds nothing new; one above
    // it adds only the new people, after the others.
    processBranchRoot(db, walk, selection, 3, false, true);
    EXPECT_EQ(members(selection), (Numbers{1, 2, 3, 5, 6, 4, 13, 14, 15}));
    processBranchRoot(db, walk, selection, 7, false, true);
    EXPECT_EQ(members(selection), (Numbers{1, 2, 3, 5, 6, 4, 13, 14, 15, 7, 8}));
    EXPECT_EQ(families(selection), (Numbers{1, 2, 6, 3}));
    EXPECT_EQ(selection.memberNumber[1], 1);
    EXPECT_EQ(selection.familyNumberInBranch[3], 4);

    // The first root of the next save starts from an empty selection.
    processBranchRoot(db, walk, selection, 13, true, false);
    EXPECT_EQ(members(selection), (Numbers{13, 14, 15}));
    EXPECT_EQ(families(selection), (Numbers{6}));
    EXPECT_FALSE(selection.isMember(1));
}

TEST(BranchSave, RootWithoutMarriagesAndMembersWhoMarriedEachOther) {
    Database db = exampleFamily();
    DescendantWalk walk;
    BranchSelection selection;
    processBranchRoot(db, walk, selection, 15, true, false);
    EXPECT_EQ(members(selection), (Numbers{15}));
    EXPECT_EQ(selection.familyCount(), 0);

    // D (4) marries F (6), her nephew; they have child 16.
    addPerson(db, 16, "Kid", "Root", 'F');
    addFamily(db, 7, 6, 4, {16});
    processBranchRoot(db, walk, selection, 1, true, false);
    EXPECT_EQ(members(selection), (Numbers{1, 2, 3, 5, 6, 4, 16}));
    EXPECT_EQ(families(selection), (Numbers{1, 2, 7}));
}

TEST(BranchSave, FamiliesAtTheDepthLimitKeepTheirPartnersButNotTheirChildren) {
    Database db;
    for (std::int16_t n = 1; n <= 30; ++n)
        addPerson(db, n, "Heir", "Line", 'M');
    for (std::int16_t n = 1; n < 30; ++n) {
        addPerson(db, static_cast<std::int16_t>(100 + n), "Wife", "Line", 'F');
        addFamily(db, n, n, static_cast<std::int16_t>(100 + n), {static_cast<std::int16_t>(n + 1)});
    }
    DescendantWalk walk;
    BranchSelection selection;
    processBranchRoot(db, walk, selection, 1, true, false);
    // Heirs 1..24 (levels 1..24), each with his wife and marriage; heir 25
    // would stand at level 25.
    EXPECT_EQ(selection.memberCount(), 48);
    EXPECT_EQ(selection.familyCount(), 24);
    EXPECT_TRUE(selection.isMember(124));
    EXPECT_TRUE(selection.isBranchFamily(24));
    EXPECT_FALSE(selection.isMember(25));
}

TEST(BranchSave, EmptyFamilyEntriesAndBadLinksAddNothing) {
    Database db = exampleFamily();
    Individual &adam = db.individual(1);
    adam.marriageCount = 3;
    adam.spouseFamilies[2] = 0;
    adam.spouseFamilies[3] = 999;
    db.family(2).children[2] = 4000;
    db.family(2).childCount = 2;
    DescendantWalk walk;
    BranchSelection selection;
    processBranchRoot(db, walk, selection, 1, true, false);
    EXPECT_EQ(members(selection), (Numbers{1, 2, 3, 5, 6, 4}));
    EXPECT_EQ(families(selection), (Numbers{1, 2}));
    EXPECT_FALSE(selection.isBranchFamily(0));

    // A root number outside the data gives an empty branch.
    EXPECT_EQ(processBranchRoot(db, walk, selection, 900, true, false),
              "Processing data for branch starting with..  .  Click on a name or select from menu "
              "or toolbar");
    EXPECT_EQ(selection.memberCount(), 0);
}

// The root step walked literally: every family entered is walked again in
// full, to the depth limit. Gives up (false) after `budget` people.
bool literalWalk(const Database &db, int person, int level, BranchSelection &s, long &budget) {
    if (--budget < 0) return false;
    auto add = [](Numbers &numberOf, Numbers &order, int n) {
        if (numberOf[n] != 0) return;
        order.push_back(static_cast<std::int16_t>(n));
        numberOf[n] = static_cast<std::int16_t>(order.size() - 1);
    };
    add(s.memberNumber, s.memberOrder, person);
    const Individual &ind = db.individual(person);
    for (int m = 1; m <= ind.marriageCount; ++m) {
        const int f = ind.spouseFamilies[m];
        if (f == 0) continue;
        const Family &fam = db.family(f);
        add(s.familyNumberInBranch, s.familyOrder, f);
        const int spouse = ind.isMale() ? fam.wife : fam.husband;
        if (spouse != 0) add(s.memberNumber, s.memberOrder, spouse);
        if (fam.childCount >= 1 && level + 1 <= 24)
            for (int c = 1; c <= fam.childCount; ++c)
                if (!literalWalk(db, fam.children[c], level + 1, s, budget)) return false;
    }
    return true;
}

TEST(BranchSave, OrderMatchesTheLiteralWalkAlsoOnLoopedData) {
    // Small random files whose children are drawn from the whole file, so
    // people turn up as descendants of themselves. Files whose literal walk
    // would take too long are passed over.
    int loopedCompared = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<std::int16_t>(random() % n + 1); };
        Database db;
        const int people = 14;
        for (std::int16_t n = 1; n <= people; ++n)
            addPerson(db, n, "P", "R", (n % 2) ? 'M' : 'F');
        for (std::int16_t f = 1; f <= 6; ++f) {
            const auto husband = static_cast<std::int16_t>(2 * pick(people / 2) - 1);
            const auto wife = random() % 5 == 0 ? std::int16_t{0}
                                                : static_cast<std::int16_t>(2 * pick(people / 2));
            addFamily(db, f, husband, wife);
            const int children = static_cast<int>(random() % 3);
            for (int c = 0; c < children; ++c)
                db.addChild(f, pick(people));
        }
        for (std::int16_t root = 1; root <= 4; ++root) {
            BranchSelection expected;
            clearBranchSelection(expected, db);
            long budget = 20000;
            if (!literalWalk(db, root, 1, expected, budget)) continue;
            const bool looped = 20000 - budget > 24;
            SCOPED_TRACE("seed " + std::to_string(seed) + " root " + std::to_string(root));
            BranchSelection selection;
            DescendantWalk walk;
            processBranchRoot(db, walk, selection, root, true, false);
            EXPECT_EQ(members(selection), members(expected));
            EXPECT_EQ(families(selection), families(expected));
            loopedCompared += looped;
        }
    }
    EXPECT_GE(loopedCompared, 20);
}

TEST(BranchSave, ChildrenWhoHeadTheirParentsFamilyEnd) {
    // Twenty children, each recorded as the husband of the family they were
    // born into: walking that family again each time would never finish.
    Database db;
    addPerson(db, 1, "Head", "Loop", 'M');
    addPerson(db, 2, "Wife", "Loop", 'F');
    Family &fam = addFamily(db, 1, 1, 2);
    for (std::int16_t c = 3; c <= 22; ++c) {
        addPerson(db, c, "Kid", "Loop", 'M');
        db.addChild(1, c);
        db.addMarriage(c, 1);
    }
    ASSERT_EQ(fam.childCount, 20);
    DescendantWalk walk;
    BranchSelection selection;
    processBranchRoot(db, walk, selection, 1, true, false);
    EXPECT_EQ(selection.memberCount(), 22);
    EXPECT_EQ(families(selection), (Numbers{1}));
}

} // namespace
} // namespace kinloft
