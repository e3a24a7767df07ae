/*
 * Checks the Database record tables and the Individual fields they hold: clearing restores the
 * starting capacities and the last-number counters, the make-room calls grow a table in fixed
 * steps while keeping stored records, fixed-width text fields cut and trim by character, marriage
 * and child slots refuse entries past their limits, and the name helpers format a record.
 */
#include "core/database.h"
#include "core/text.h"

#include <gtest/gtest.h>

namespace kinloft {
namespace {

TEST(Database, ClearedDatabaseHasInitialCapacitiesAndStartCounter) {
    Database db;
    db.individual(5).surname = "Smith";
    db.originatorName = "Me";
    db.makeRoomForIndividual(900);
    db.clearDatabase(1);
    // The 900 asked for above is forgotten: clearing returns to 800 individuals and 400 families,
    // and its argument becomes lastIndividual.
    EXPECT_EQ(db.individualCapacity(), 800);
    EXPECT_EQ(db.familyCapacity(), 400);
    EXPECT_EQ(db.lastIndividual, 1);
    EXPECT_EQ(db.lastFamily, 0);
    EXPECT_TRUE(db.individual(5).surname.empty());
    EXPECT_TRUE(db.originatorName.empty());
    db.clearDatabase(0);
    EXPECT_EQ(db.lastIndividual, 0);
}

TEST(Database, TablesGrowInFixedStepsWhenANumberReachesTheCapacity) {
    struct Case {
        int number;
        int individualCapacity;
        int familyCapacity;
    } cases[] = {{799, 800, 400}, {800, 1000, 400}, {801, 1000, 400}, {2500, 2600, 400},
                 {32767, 32800, 400}};
    // Each case uses a fresh Database: the individual capacity becomes the next multiple of 200
    // above the number, so 2500 gives 2600 and 32767 gives 32800, while 799 still fits in 800.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        Database db;
        db.makeRoomForIndividual(c.number);
        EXPECT_EQ(db.individualCapacity(), c.individualCapacity);
        EXPECT_EQ(db.familyCapacity(), c.familyCapacity);
    }
    Database db;
    db.individual(3).surname = "Kept";
    db.makeRoomForFamily(400);
    EXPECT_EQ(db.familyCapacity(), 500);
    db.makeRoomForFamily(399);
    EXPECT_EQ(db.familyCapacity(), 500);
    // 1200 raises the capacity to 1400 and keeps record 3; growIndividuals then adds one step of
    // 200 to reach 1600, and growFamilies adds 100 to reach 600.
    db.makeRoomForIndividual(1200);
    EXPECT_EQ(db.individual(3).surname.str(), "Kept");
    db.growIndividuals();
    db.growFamilies();
    EXPECT_EQ(db.individualCapacity(), 1600);
    EXPECT_EQ(db.familyCapacity(), 600);
}

TEST(Database, FixedWidthFieldsAreCutAndReadRightTrimmed) {
    Individual ind;
    ind.forenames = "Abcdefghijklmnopqrstuvwxyz1234";
    ind.surname = "Abcdefghijklmnopqrstuvwxyz1234";
    // Forenames hold 20 characters and surnames 25; longer text is cut.
    EXPECT_EQ(ind.forenames.str(), "Abcdefghijklmnopqrst");
    EXPECT_EQ(ind.surname.str(), "Abcdefghijklmnopqrstuvwxy");
    ind.forenames = "John   ";
    EXPECT_EQ(ind.forenames.str(), "John");
    EXPECT_EQ(ind.forenames.padded(), "John                ");
    // Widths count characters, not bytes.
    ind.surname = "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ";
    EXPECT_EQ(characterCount(ind.surname.str()), 25u);
    ind.birthDate = std::string("\0\0\0", 3);
    EXPECT_TRUE(ind.birthDate.empty());
}

TEST(Database, MarriageAndChildSlotsStopAtTheirLimits) {
    Database db;
    // Slots count from 1, so nine marriages fill spouseFamilies[1..9] and the tenth is refused.
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(db.addMarriage(1, static_cast<std::int16_t>(i)));
    EXPECT_FALSE(db.addMarriage(1, 10));
    EXPECT_EQ(db.individual(1).marriageCount, 9);
    EXPECT_EQ(db.individual(1).spouseFamilies[9], 9);
    // Accepted children fill children[1..20] and take the family as parentFamily; child 30 is the
    // twentieth (c + 10), and the refused child 40 keeps 0.
    for (int c = 1; c <= 20; ++c) EXPECT_TRUE(db.addChild(2, static_cast<std::int16_t>(c + 10)));
    EXPECT_FALSE(db.addChild(2, 40));
    EXPECT_EQ(db.family(2).childCount, 20);
    EXPECT_EQ(db.family(2).children[1], 11);
    EXPECT_EQ(db.individual(30).parentFamily, 2);
    EXPECT_EQ(db.individual(40).parentFamily, 0);
}

TEST(Database, NameForms) {
    Individual ind;
    // Forenames, a blank, then the surname upper-cased between slashes, so an empty record gives "
    // //".
    EXPECT_EQ(gedcomName(ind), " //");
    ind.forenames = "Mary Ann";
    ind.surname = "Müller";
    EXPECT_EQ(displayName(ind), "Mary Ann Müller");
    EXPECT_EQ(gedcomName(ind), "Mary Ann /MÜLLER/");
    ind.sex = 'F';
    ind.forenames = "";
    ind.surname = "";
    EXPECT_TRUE(ind.isEmptyRecord());
    ind.parentFamily = 3;
    EXPECT_FALSE(ind.isEmptyRecord());
    ind.sex = '1';
    EXPECT_FALSE(ind.inUse());
}

} // namespace
} // namespace kinloft
