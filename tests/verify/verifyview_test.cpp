/*
 * Checks how findings become the verify window's text. Individuals are named "given surname
 * [number]", with empty parts dropped. Findings are grouped by rule, each group titled with its
 * count, and a summary line reports the findings and how many marked ones are not shown.
 */
#include "verify/verifyview.h"

#include "support/familybuilder.h"

#include <gtest/gtest.h>

namespace kinloft {
namespace {

TEST(VerifyView, NamesGroupsAndSummary) {
    Database db;
    test::addPerson(db, 1, "Alexander", "", 'M');
    test::addPerson(db, 2, "", "", 'F');
    test::addPerson(db, 3, "Ann", "Smith", 'F');
    EXPECT_EQ(verifyPersonName(db, 1), "Alexander [1]");
    // An individual with no names, or a number not in the database (9), shows only its bracketed
    // number.
    EXPECT_EQ(verifyPersonName(db, 2), "[2]");
    EXPECT_EQ(verifyPersonName(db, 3), "Ann Smith [3]");
    EXPECT_EQ(verifyPersonName(db, 9), "[9]");

    const std::vector<Finding> shown = {
        {VerifyRule::deathBeforeBirth, {3}, "born 1900, died 1890", ""},
        {VerifyRule::sameSexSpouses, {1, 3}, "husband and wife both male", "M"},
        {VerifyRule::sameSexSpouses, {2, 3}, "husband and wife both female", "F"},
    };
    VerifyView view;
    fillVerifyView(view, db, shown, VerifySettings{}, 1);
    // Three findings under two rules make two groups, and each title carries the number of items
    // in its group.
    ASSERT_EQ(view.groups.size(), 2u);
    EXPECT_EQ(view.groups[0].title, "Died before being born (1)");
    EXPECT_EQ(view.groups[1].title, "Husband and wife of the same sex (2)");
    EXPECT_EQ(view.groups[1].items[1].names, (std::vector<std::string>{"[2]", "Ann Smith [3]"}));
    EXPECT_EQ(view.summary, "3 findings; 1 marked \"checked, it is right\" is not shown");
    EXPECT_EQ(view.revision, 1u);
    // An empty list of findings leaves no groups and a summary with no count of findings.
    fillVerifyView(view, db, {}, VerifySettings{}, 2);
    EXPECT_TRUE(view.groups.empty());
    EXPECT_EQ(view.summary, "No problems found; 2 marked \"checked, it is right\" are not shown");
}

} // namespace
} // namespace kinloft
