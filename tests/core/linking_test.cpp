/*
 * Tests the editing operations on links between individuals and families: adding and replacing
 * partners, adding and removing children, creating and deleting marriages, and reordering the
 * marriage and child lists. Each call returns a LinkResult whose status names a refusal and whose
 * person or family field says where it applies. Several tests take a dumpDatabase text before a
 * refused call and compare it afterwards, so a refusal must leave the whole database unchanged,
 * not just the lists involved.
 */
#include "core/dump.h"
#include "core/linking.h"
#include "support/familybuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;
using Numbers = std::vector<int>;

// Slot 0 is unused; marriages occupy spouseFamilies[1] through spouseFamilies[marriageCount], and
// childrenOf reads children the same way.
Numbers marriagesOf(const Database &db, int n) {
    const Individual &ind = db.individual(n);
    return Numbers(ind.spouseFamilies.begin() + 1, ind.spouseFamilies.begin() + 1 + ind.marriageCount);
}

Numbers childrenOf(const Database &db, int f) {
    const Family &fam = db.family(f);
    return Numbers(fam.children.begin() + 1, fam.children.begin() + 1 + fam.childCount);
}

// The dump with default Options serves only as a whole-database snapshot for comparison.
std::string dump(const Database &db) {
    return dumpDatabase(db, Options{});
}

TEST(Linking, APartnershipPutsEachPartnerInThePlaceOfTheirSex) {
    Database db;
    addPerson(db, 1, "Ann", "Lee", 'F');
    addPerson(db, 2, "Bob", "Ray", 'm');
    addFamily(db, 1, 0, 0);
    // Family 1 already exists, so the new partnership takes number 2. Each partner is placed by
    // sex, not by argument order.
    const LinkResult made = addPartnership(db, 1, 2);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.family, 2);
    EXPECT_EQ(db.lastFamily, 2);
    EXPECT_EQ(db.family(2).husband, 2); // a lower-case "m" is male too
    EXPECT_EQ(db.family(2).wife, 1);
    EXPECT_EQ(marriagesOf(db, 1), Numbers{2});
    EXPECT_EQ(marriagesOf(db, 2), Numbers{2});

    // A partner assumed to exist leaves the other place empty.
    const LinkResult alone = addPartnership(db, 2, 0);
    EXPECT_EQ(db.family(alone.family).husband, 2);
    EXPECT_EQ(db.family(alone.family).wife, 0);
    EXPECT_EQ(marriagesOf(db, 2), (Numbers{2, 3}));

    // Family 400 is at the capacity: the table grows first.
    db.lastFamily = 399;
    // With lastFamily at 399 the new family is 400. Afterwards familyCapacity() must read 500, and
    // family 400 must be readable.
    ASSERT_TRUE(addPartnership(db, 1, 0).ok());
    EXPECT_EQ(db.familyCapacity(), 500);
    EXPECT_EQ(db.family(400).wife, 1);
}

TEST(Linking, ATenthMarriageOrATwentyFirstChildChangesNothing) {
    Database db;
    addPerson(db, 1, "Nine", "Times", 'M');
    addPerson(db, 2, "Once", "More", 'F');
    // Person 1 reaches nine marriages and family 10 gets twenty children, each list at its limit.
    for (std::int16_t f = 1; f <= 9; ++f)
        addFamily(db, f, 1, 0);
    addFamily(db, 10, 0, 2);
    for (std::int16_t c = 3; c <= 22; ++c) {
        addPerson(db, c, "Child", "Times", 'F');
        db.addChild(10, c);
    }
    addPerson(db, 23, "One", "Toomany", 'M');
    const std::string before = dump(db);

    // The refusal names person 1, whose list is full, not person 2.
    const LinkResult tenth = addPartnership(db, 2, 1);
    EXPECT_EQ(tenth.status, LinkStatus::tooManyMarriages);
    EXPECT_EQ(tenth.person, 1);
    EXPECT_EQ(addPartnership(db, 1, 0).status, LinkStatus::tooManyMarriages);
    // The first argument is the partner who stays: replacing the other partner of family 10 with
    // person 1 would give person 1 a tenth marriage.
    EXPECT_EQ(replacePartner(db, 2, 10, 1).status, LinkStatus::tooManyMarriages);
    EXPECT_EQ(addChildTo(db, 10, 23).status, LinkStatus::tooManyChildren);
    const std::int16_t many[] = {23};
    // The refused createFamily makes neither the family nor the child link.
    EXPECT_EQ(createFamily(db, 1, 2, many).status, LinkStatus::tooManyMarriages);
    EXPECT_EQ(dump(db), before);
}

TEST(Linking, ReplacingAPartnerKeepsTheMarriagesPlace) {
    Database db;
    addPerson(db, 1, "Pat", "Main", 'M');
    addPerson(db, 2, "Wife", "One", 'F');
    addPerson(db, 3, "Wife", "Two", 'F');
    addPerson(db, 4, "Wife", "Three", 'F');
    addPerson(db, 5, "Right", "Wife", 'F');
    addFamily(db, 1, 1, 2);
    addFamily(db, 2, 1, 3);
    addFamily(db, 3, 1, 4);
    addFamily(db, 4, 0, 3); // the second wife's other marriage

    // Person 1 keeps family 2 in its second place, and person 3 loses it.
    ASSERT_TRUE(replacePartner(db, 1, 2, 5).ok());
    EXPECT_EQ(db.family(2).wife, 5);
    EXPECT_EQ(marriagesOf(db, 1), (Numbers{1, 2, 3}));
    EXPECT_EQ(marriagesOf(db, 3), Numbers{4}); // closed up
    EXPECT_EQ(marriagesOf(db, 5), Numbers{2});

    // A replacement of 0 empties the wife's place, but family 2 keeps its position in person 1's
    // list.
    ASSERT_TRUE(replacePartner(db, 1, 2, 0).ok());
    EXPECT_EQ(db.family(2).wife, 0);
    EXPECT_EQ(marriagesOf(db, 5), Numbers{});
    EXPECT_EQ(marriagesOf(db, 1), (Numbers{1, 2, 3}));
    // Someone who is not a partner of the family has no partner to replace.
    EXPECT_EQ(replacePartner(db, 4, 1, 5).status, LinkStatus::notLinked);
}

TEST(Linking, RemovingAFamilyFromAListClosesItUp) {
    struct Case {
        Numbers list;
        int family;
        Numbers after;
    };
    // The rest keep their order, and a family that is absent, or an empty list, changes nothing.
    const Case cases[] = {
        {{4, 5, 6}, 6, {4, 5}},
        {{4, 5, 6}, 4, {5, 6}},
        {{4, 5, 6}, 5, {4, 6}},
        {{4, 5, 6}, 7, {4, 5, 6}},
        {{4}, 4, {}},
        {{}, 4, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.list) + " less " + std::to_string(c.family));
        Database db;
        addPerson(db, 1, "A", "B", 'F');
        for (int f : c.list)
            db.addMarriage(1, static_cast<std::int16_t>(f));
        removeFamilyFromList(db, 1, static_cast<std::int16_t>(c.family));
        EXPECT_EQ(marriagesOf(db, 1), c.after);
        removeFamilyFromList(db, 0, 4); // nobody: nothing
    }
}

TEST(Linking, DeletingAMarriageEmptiesTheFamilyButKeepsItsNumber) {
    Database db;
    addPerson(db, 1, "Hus", "Band", 'M');
    addPerson(db, 2, "Wi", "Fe", 'F');
    addPerson(db, 3, "Ch", "Ild", 'F');
    addFamily(db, 1, 1, 2, {3});
    addFamily(db, 2, 1, 2);
    // Family 1 has a child, so its marriage cannot be deleted.
    EXPECT_EQ(deleteMarriage(db, 1, 1).status, LinkStatus::hasChildren);
    // Family 2 loses both partners, and each partner's list closes up to family 1 alone.
    ASSERT_TRUE(deleteMarriage(db, 2, 2).ok());
    EXPECT_EQ(db.family(2).husband, 0);
    EXPECT_EQ(db.family(2).wife, 0);
    EXPECT_EQ(marriagesOf(db, 1), Numbers{1});
    EXPECT_EQ(marriagesOf(db, 2), Numbers{1});
    // The next family takes a new number, not the emptied one.
    EXPECT_EQ(addPartnership(db, 1, 0).family, 3);
}

TEST(Linking, MovingAnEntryShiftsTheOnesBetween) {
    struct Case {
        int from, to;
        Numbers after;
    };
    // from and to are 1-based positions. Moving 3 to 1 takes 13 out and shifts 11 and 12 up one
    // place, giving 13, 11, 12, 14.
    const Case cases[] = {
        {3, 1, {13, 11, 12, 14}},
        {1, 3, {12, 13, 11, 14}},
        {2, 2, {11, 12, 13, 14}},
        {4, 2, {11, 14, 12, 13}},
        {6, 1, {11, 12, 13, 14}}, // beyond the lists: nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Database db;
        addPerson(db, 1, "Many", "Times", 'M');
        addPerson(db, 2, "Other", "One", 'F');
        for (std::int16_t f = 11; f <= 14; ++f)
            addFamily(db, f, 1, 2);
        for (std::int16_t c = 11; c <= 14; ++c)
            addPerson(db, c, "Kid", "Times", 'F');
        addFamily(db, 20, 1, 0, {11, 12, 13, 14});
        // The same move is applied to person 1's marriages and to family 20's children. Family 20
        // sits fifth in person 1's list and is never moved.
        moveMarriage(db, 1, c.from, c.to);
        moveChild(db, 20, c.from, c.to);
        Numbers marriages = c.after;
        marriages.push_back(20);
        EXPECT_EQ(marriagesOf(db, 1), marriages);
        EXPECT_EQ(childrenOf(db, 20), c.after);
        // The partner's list keeps its order.
        EXPECT_EQ(marriagesOf(db, 2), (Numbers{11, 12, 13, 14}));
    }
}

TEST(Linking, ChildrenComeAndGoWithTheirParentFamily) {
    Database db;
    addPerson(db, 1, "Par", "Ent", 'M');
    for (std::int16_t c = 2; c <= 4; ++c)
        addPerson(db, c, "Kid", "Ent", 'F');
    addFamily(db, 1, 1, 0, {2, 3, 4});
    addFamily(db, 2, 0, 0);
    // Person 3 already has parent family 1, so joining family 2 is refused.
    EXPECT_EQ(addChildTo(db, 2, 3).status, LinkStatus::alreadyAChild);

    // Position 2 holds person 3. The slot after the new last child is cleared, and person 3's
    // parent family is reset to 0.
    removeChildAt(db, 1, 2);
    EXPECT_EQ(childrenOf(db, 1), (Numbers{2, 4}));
    EXPECT_EQ(db.family(1).children[3], 0);
    EXPECT_EQ(db.individual(3).parentFamily, 0);
    ASSERT_TRUE(addChildTo(db, 2, 3).ok());
    EXPECT_EQ(db.individual(3).parentFamily, 2);
    // The family's own husband may be its child, when he has no parents.
    ASSERT_TRUE(addChildTo(db, 2, 1).ok());
    // A newly added child goes at the end of the list.
    EXPECT_EQ(childrenOf(db, 2), (Numbers{3, 1}));
}

TEST(Linking, ANewFamilyIsCheckedWholeBeforeItIsMade) {
    Database db;
    addPerson(db, 1, "Hus", "Band", 'M');
    addPerson(db, 2, "Wi", "Fe", 'F');
    addPerson(db, 3, "Kid", "One", 'M');
    addPerson(db, 4, "Kid", "Two", 'F');
    addFamily(db, 1, 0, 0, {4});
    const std::string before = dump(db);
    const std::int16_t taken[] = {3, 4};
    // Child 4 already has a parent family, so the whole family is refused with person 4 named,
    // even though child 3 is free.
    const LinkResult refused = createFamily(db, 1, 2, taken);
    EXPECT_EQ(refused.status, LinkStatus::alreadyAChild);
    EXPECT_EQ(refused.person, 4);
    const std::int16_t twice[] = {3, 3};
    // A child listed twice is refused as already a child.
    EXPECT_EQ(createFamily(db, 1, 2, twice).status, LinkStatus::alreadyAChild);
    // The same person as both partners is refused as notLinked.
    EXPECT_EQ(createFamily(db, 1, 1).status, LinkStatus::notLinked);
    EXPECT_EQ(dump(db), before);

    const std::int16_t one[] = {3};
    const LinkResult made = createFamily(db, 1, 2, one);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.family, 2);
    EXPECT_EQ(childrenOf(db, 2), Numbers{3});
    EXPECT_EQ(db.individual(3).parentFamily, 2);
    EXPECT_EQ(marriagesOf(db, 1), Numbers{2});
    EXPECT_EQ(marriagesOf(db, 2), Numbers{2});
}

} // namespace
} // namespace kinloft
