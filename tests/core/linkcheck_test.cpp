/*
 * Tests checkLinks, which reports each inconsistency between individuals and families as one line
 * of text and returns no lines for a consistent or empty database. Each case starts from the same
 * six-person family(), breaks links in place, and compares the exact list of lines, so both the
 * wording and the order of the reports are fixed by these tests.
 */
#include "core/linkcheck.h"
#include "support/familybuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;
using Lines = std::vector<std::string>;

// Grandparents 1 and 2, their children 3 and 4; 3 married to 5, child 6.
Database family() {
    // Odd numbers get 'M', so person 5, the wife in family 2, is male. Since the check still
    // reports nothing, it does not compare a person's sex with their place.
    Database db;
    for (std::int16_t n = 1; n <= 6; ++n)
        addPerson(db, n, "P" + std::to_string(n), "X", n % 2 ? 'M' : 'F');
    addFamily(db, 1, 1, 2, {3, 4});
    addFamily(db, 2, 3, 5, {6});
    return db;
}

TEST(LinkCheck, ConsistentLinksGiveNothing) {
    EXPECT_EQ(checkLinks(family()), Lines{});
    EXPECT_EQ(checkLinks(Database{}), Lines{});
}

// Lists start at index 1: children[2] is the second child and spouseFamilies[2] the second
// marriage, counted by childCount and marriageCount.
TEST(LinkCheck, EachBrokenLinkIsOneLine) {
    struct Case {
        const char *name;
        std::function<void(Database &)> breakIt;
        Lines expected;
    } cases[] = {
        {"spouse family that does not name the partner",
         [](Database &db) { db.family(2).husband = 0; },
         {"I3: spouse family 2 does not name I3 as husband or wife"}},
        {"child whose parent family is another",
         [](Database &db) { db.individual(6).parentFamily = 0; },
         {"F2: child I6 has parent family 0"}},
        {"parent family that does not list the child",
         [](Database &db) {
             // Lowering the count to 1 and clearing slot 2 drops child 4. I4 still names family 1,
             // which produces the line.
             db.family(1).childCount = 1;
             db.family(1).children[2] = 0;
         },
         {"I4: parent family 1 does not name I4 as a child"}},
        {"partner who does not list the family",
         [](Database &db) { db.individual(5).marriageCount = 0; },
         {"F2: wife I5 does not name F2 as a spouse family"}},
        {"one person as husband and wife",
         [](Database &db) {
             // Person 3 becomes both husband and wife and lists family 2 twice, while person 5 no
             // longer lists it. Two lines come out, the individual's first.
             db.family(2).wife = 3;
             db.individual(3).spouseFamilies[2] = 2;
             db.individual(3).marriageCount = 2;
             db.individual(5).marriageCount = 0;
         },
         {"I3: spouse family 2 is named twice", "F2: husband and wife are the same person, I3"}},
        {"links beyond the tables",
         [](Database &db) {
             // Family 9 and person 40 lie past the tables and are reported as missing.
             db.individual(6).spouseFamilies[1] = 9;
             db.individual(6).marriageCount = 1;
             db.family(1).children[3] = 40;
             db.family(1).childCount = 3;
         },
         {"I6: spouse family 9 is not in the file", "F1: child I40 is not in the file"}},
        {"own ancestor",
         [](Database &db) {
             // 1 becomes the child of 3 and 5.
             db.individual(1).parentFamily = 2;
             // Making person 1 a child of family 2 closes the loop 1 to 3 to 1. Persons 1 and 3
             // are reported, but 5, a parent of 1 who is not descended from 1, is not.
             db.family(2).children[2] = 1;
             db.family(2).childCount = 2;
         },
         {"I1: is their own ancestor", "I3: is their own ancestor"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Database db = family();
        c.breakIt(db);
        EXPECT_EQ(checkLinks(db), c.expected);
    }
}

} // namespace
} // namespace kinloft
