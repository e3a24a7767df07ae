/*
 * Tests the Family Form through the session. The fixture fills the database with two families and
 * opens family 1 from its husband's marriage line. Each test then presses form commands and checks
 * both what the form shows and what the database holds. They cover trimmed stored fields, and
 * deleting and re-ordering children, which must update the family's child list and each child's
 * parent link. They also cover Add Child, which stores the form first and refuses a full family,
 * and buttons pressed with nothing selected, which tell the user and change nothing.
 */
#include "forms/formsfixture.h"

namespace kinloft::test {
namespace {

class FamilyFormTest : public FormsTest {
protected:
    // Family 1: a husband, no wife, three children; person 6 has no parents.
    void SetUp() override {
        FormsTest::SetUp();
        addPerson(session.db, 1, "Fa", "Ther", 'M');
        addPerson(session.db, 2, "Kid", "One", 'F');
        addPerson(session.db, 3, "Kid", "Two", 'M');
        addPerson(session.db, 4, "Kid", "Three", 'F');
        addPerson(session.db, 5, "Other", "Child", 'F');
        // Family 2 has no partners and only child 5, so showing person 5's parents later opens a
        // form with a single child.
        addFamily(session.db, 1, 1, 0, {2, 3, 4});
        addFamily(session.db, 2, 0, 0, {5});
        session.db.family(1).marriageDate = "1 Jan 1900";
        // The trailing blanks show that the form trims the notes when it loads them: the form is
        // expected to show "DIV 1920".
        session.db.family(1).familyNotes = "DIV 1920  ";
        haveFile();
    }
    // The family shown through its husband's marriage line.
    void openFamilyOne() {
        session.showIndividualDetails(1);
        // showMarriageFamily acts on the marriage line of the individual on show. Person 1 has
        // only family 1, so that family opens.
        press(FormCommand::showMarriageFamily);
        ASSERT_TRUE(family().visible);
    }
};

TEST_F(FamilyFormTest, TheFormShowsTheFamilyAndStoresItsFields) {
    openFamilyOne();
    EXPECT_EQ(family().number, 1);
    EXPECT_EQ(family().husbandLine, "1    Fa    Ther");
    // With no wife the line carries the number 0 and blank name fields, and Show Wife is greyed.
    EXPECT_EQ(family().wifeLine, "0        ");
    EXPECT_TRUE(family().showHusbandEnabled);
    EXPECT_FALSE(family().showWifeEnabled);
    EXPECT_EQ(family().marriageDate, "1 Jan 1900");
    EXPECT_EQ(family().notes, "DIV 1920");
    EXPECT_EQ(family().children, (Lines{"2    Kid One", "3    Kid Two", "4    Kid Three"}));
    // Three children need a selection for Show Child; with one child the caption changes, as the
    // deletion test shows.
    EXPECT_EQ(family().showChildCaption, kShowSelectedChild);
    EXPECT_TRUE(family().reorderVisible);
    EXPECT_EQ(family().focus, FamilyFocus::marriageDate);

    family().marriagePlace = "York";
    family().marriageSource = "Register";
    family().notes = "  married twice  ";
    press(FormCommand::familyOk);
    const Family &fam = session.db.family(1);
    EXPECT_EQ(fam.marriagePlace, "York");
    EXPECT_EQ(fam.marriageSource, "Register");
    // Stored notes are trimmed at both ends, as loaded notes are.
    EXPECT_EQ(fam.familyNotes, "married twice");
    EXPECT_EQ(fam.marriageDate.str(), "1 Jan 1900");
    EXPECT_FALSE(family().visible);
    // One O.K. raises the change count from 0 to 1, although the date was left as it was.
    EXPECT_EQ(session.dataChanged, 1);
}

TEST_F(FamilyFormTest, DeletingAChildClosesUpAndDetachesItFromTheIndividualForm) {
    openFamilyOne();
    // The Individual Form for child 3 is opened beside the family, so the test can check that the
    // deletion reaches that form too.
    session.showIndividualDetails(3);
    EXPECT_TRUE(individual().showParentsEnabled);
    // selectedChild is a zero-based list index, so 1 is the second line, person 3.
    family().selectedChild = 1;
    press(FormCommand::deleteChild);
    EXPECT_EQ(childrenOf(1), (std::vector<int>{2, 4}));
    // The list closes up, and no old number is left in the slot after the remaining children.
    EXPECT_EQ(session.db.family(1).children[3], 0);
    EXPECT_EQ(session.db.individual(3).parentFamily, 0);
    EXPECT_EQ(individual().parentFamily, 0);
    EXPECT_FALSE(individual().showParentsEnabled);
    EXPECT_EQ(family().children, (Lines{"2    Kid One", "4    Kid Three"}));
    // Down to one child: its caption, no re-order.
    family().selectedChild = 0;
    press(FormCommand::deleteChild);
    EXPECT_EQ(family().showChildCaption, kShowChildDetailsLower);
    EXPECT_FALSE(family().reorderVisible);
    // The child stays in the file without parents.
    EXPECT_TRUE(session.db.individual(2).inUse());
}

TEST_F(FamilyFormTest, TheChildButtonsSayWhatTheyNeed) {
    openFamilyOne();
    // -1 means no line is selected. Each of the three buttons tells the user in turn and leaves
    // the list as it was.
    family().selectedChild = -1;
    press(FormCommand::deleteChild);
    press(FormCommand::reorderChildren);
    press(FormCommand::showChild);
    EXPECT_EQ(ui.transcript,
              (Lines{tellLine(kDeleteChildTitle, kSelectChildToDelete),
                     tellLine(kReorderChildrenTitle, kSelectOutOfOrderChild),
                     tellLine(kShowChildTitle, kShowChildText, "information")}));
    EXPECT_EQ(childrenOf(1), (std::vector<int>{2, 3, 4}));
    // One child: Show Child's Details needs no selection.
    session.showIndividualDetails(5);
    press(FormCommand::showParents);
    ASSERT_EQ(family().number, 2);
    EXPECT_FALSE(family().reorderVisible);
    // With one child, Show Child opens that child even with no selection, and no pending process
    // is left behind.
    family().selectedChild = -1;
    press(FormCommand::showChild);
    EXPECT_EQ(individual().number, 5);
    EXPECT_EQ(session.currentIndividual, 5);
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(FamilyFormTest, ReorderingChildrenAndAPlainClick) {
    openFamilyOne();
    family().selectedChild = 0;
    // A press with a child selected enters re-order mode. The next click moves that child to the
    // clicked place: selecting index 0 and then clicking index 2 turns {2, 3, 4} into {3, 4, 2},
    // and the mode ends.
    press(FormCommand::reorderChildren);
    EXPECT_EQ(linkPurpose(), "reorder");
    family().selectedChild = 2;
    press(FormCommand::childClick);
    EXPECT_EQ(childrenOf(1), (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(family().children[2], "2    Kid One");
    EXPECT_EQ(linkPurpose(), "");
    // A click outside re-order mode marks the data as changed all the same.
    session.dataChanged = 0;
    // selectedChild is still 2 from the move. Outside the mode the click moves nothing.
    press(FormCommand::childClick);
    EXPECT_EQ(session.dataChanged, 1);
    EXPECT_EQ(childrenOf(1), (std::vector<int>{3, 4, 2}));
}

TEST_F(FamilyFormTest, AddChildOffersPeopleWithoutParentsAndLinksThePick) {
    openFamilyOne();
    family().marriagePlace = "stored first";
    // Add Child stores the form's fields before opening the picker, so "stored first" is already
    // in the database.
    press(FormCommand::addChild);
    EXPECT_EQ(session.db.family(1).marriagePlace, "stored first");
    EXPECT_EQ(linkPurpose(), "newchild");
    EXPECT_FALSE(family().addChildEnabled);
    EXPECT_EQ(ui.formEvents.back(), "show Form9 near right");
    EXPECT_EQ(picker().caption, "Select New Child");
    EXPECT_FALSE(picker().assumedVisible);
    // The family's own husband has no parents: he is offered too.
    EXPECT_EQ(offered(), std::vector<int>{1});
    pick(1);
    // The pick is appended after the existing children and gets family 1 as its parent family.
    EXPECT_EQ(childrenOf(1), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(session.db.individual(1).parentFamily, 1);
    EXPECT_EQ(family().children.back(), "1    Fa Ther");
    EXPECT_TRUE(family().addChildEnabled);
    EXPECT_TRUE(family().visible);
}

TEST_F(FamilyFormTest, ATwentyFirstChildIsRefusedBeforeAnythingChanges) {
    // 17 more children on top of the 3 make 20; person 23 is left unlinked as a candidate.
    for (std::int16_t c = 6; c <= 22; ++c) {
        addPerson(session.db, c, "More", "Kids", 'F');
        session.db.addChild(1, c);
    }
    addPerson(session.db, 23, "One", "Toomany", 'M');
    openFamilyOne();
    family().marriagePlace = "not stored";
    // The refusal comes before the store: marriagePlace stays empty and no picker mode is set.
    press(FormCommand::addChild);
    EXPECT_EQ(ui.transcript, Lines{tellLine(kTooManyChildrenTitle, kTooManyChildrenText)});
    EXPECT_FALSE(picker().visible);
    EXPECT_EQ(session.db.family(1).marriagePlace, "");
    EXPECT_EQ(linkPurpose(), "");
}

TEST_F(FamilyFormTest, ShowDetailsStoresTheFamilyAndOpensThePartner) {
    openFamilyOne();
    family().marriagePlace = "Hull";
    // The greyed Show Wife does nothing, not even the store.
    press(FormCommand::showWife); // greyed: no wife
    EXPECT_EQ(session.db.family(1).marriagePlace, "");
    press(FormCommand::showHusband);
    EXPECT_EQ(session.db.family(1).marriagePlace, "Hull");
    EXPECT_TRUE(family().visible); // stays open while it steps to the partner
    EXPECT_EQ(individual().number, 1);
    EXPECT_EQ(session.currentIndividual, 1);
    EXPECT_EQ(session.pendingAction, actionNone);
    // A double click on the empty wife's place stores and stops.
    press(FormCommand::wifeDoubleClick);
    EXPECT_EQ(session.currentIndividual, 0);
    EXPECT_EQ(individual().visible, false);
}

} // namespace
} // namespace kinloft::test
