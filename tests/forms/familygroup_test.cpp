/*
 * Tests the family group process, which starts from a command and advances one step for each click
 * on the ID-order list. pendingAction holds the step: 1 while waiting for the first partner, 2 for
 * the second, and one more for each child chosen. The banner and the Undo, Complete and Cancel
 * buttons follow that step. Complete asks for confirmation with a list of partners and children,
 * then makes the next family number, with the man as husband. The tests also cover the refusals: a
 * person already chosen, another family's child, partners of the same sex, a couple already
 * married, a partner with nine marriages, and a child linked elsewhere before Complete.
 */
#include "forms/formsfixture.h"

namespace kinloft::test {
namespace {

class FamilyGroupTest : public FormsTest {
protected:
    // 1 and 2 married (family 1); 3 a man, 4 a woman, 5, 6 and 8 without
    // parents, 7 a child of family 1.
    void SetUp() override {
        FormsTest::SetUp();
        addPerson(session.db, 1, "Adam", "Old", 'M');
        addPerson(session.db, 2, "Eve", "Old", 'F');
        addPerson(session.db, 3, " John ", "Smith", 'M');
        addPerson(session.db, 4, "Mary", "Brown", 'F');
        addPerson(session.db, 5, "Tom", "Smith", 'M');
        addPerson(session.db, 6, "Sue", "Smith", 'F');
        addPerson(session.db, 7, "Cain", "Old", 'M');
        addPerson(session.db, 8, "Third", "Kid", 'F');
        addFamily(session.db, 1, 1, 2, {7});
        haveFile();
    }
    // A click on individual n in the ID-order list.
    void click(int n) { session.clickListLine(2, n - 1); }
    const MainView &view() { return session.view; }
};

TEST_F(FamilyGroupTest, PartnersAndChildrenBecomeAFamilyOnComplete) {
    session.command(Command::familyGroup);
    // Step 1: waiting for the first partner.
    EXPECT_EQ(session.pendingAction, 1);
    EXPECT_EQ(view().actionBanner,
              "Form a family group - first click on name of one member of partnership or marriage");
    EXPECT_TRUE(view().cancelVisible);
    EXPECT_FALSE(view().undoVisible);

    // The wife is clicked first; the husband and wife places are still decided by sex at Complete.
    click(4); // the wife first
    EXPECT_EQ(view().actionBanner, "Family group - first member is Mary Brown click on Undo if "
                                   "wrong, or on partner/spouse's name");
    EXPECT_TRUE(view().undoVisible);
    EXPECT_FALSE(view().completeVisible);
    // With both partners chosen, Complete becomes possible: a family needs no children.
    click(3);
    EXPECT_EQ(view().actionBanner, "Family group - partner/spouse is John Smith now click on "
                                   "first child or on Complete");
    EXPECT_TRUE(view().completeVisible);
    click(5);
    click(6);
    EXPECT_EQ(view().actionBanner,
              "Family group - child 2 is Sue Smith click on Undo, or on next child, or on Complete");
    // Four people are chosen, so the process waits at step 5 for a third child.
    EXPECT_EQ(session.pendingAction, 5);

    ui.answers = {Answer::ok};
    session.command(Command::completeProcess);
    EXPECT_EQ(ui.transcript,
              Lines{"ask \"Confirm Selections\": \"Confirm selections for new family group\n\r\n\r"
                    "Partners -\n\r  John Smith\n\r  Mary Brown\n\r\n\rChildren -\n\r  Tom Smith\n\r"
                    "  Sue Smith\n\r\" [question, default OK] -> OK"});
    // Family 1 already exists, so the new family takes number 2.
    const Family &made = session.db.family(2);
    EXPECT_EQ(made.husband, 3); // the man in the husband's place
    EXPECT_EQ(made.wife, 4);
    EXPECT_EQ(childrenOf(2), (std::vector<int>{5, 6}));
    EXPECT_EQ(marriagesOf(3), std::vector<int>{2});
    EXPECT_EQ(session.db.individual(6).parentFamily, 2);
    EXPECT_EQ(session.dataChanged, 1);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(view().cancelVisible || view().undoVisible || view().completeVisible);
    EXPECT_EQ(view().actionBanner, kBannerGroupProcessing);
    // On success the Family Form opens on the new family.
    ASSERT_TRUE(family().visible);
    EXPECT_EQ(family().number, 2);
}

TEST_F(FamilyGroupTest, CompleteAfterThePartnersMakesAChildlessFamily) {
    session.command(Command::familyGroup);
    click(3);
    click(4);
    ui.answers = {Answer::ok};
    // Calling completeProcess directly does the same as the menu command. With no children chosen,
    // the message has no Children section.
    session.completeProcess();
    EXPECT_EQ(ui.transcript,
              Lines{"ask \"Confirm Selections\": \"Confirm selections for new family group\n\r\n\r"
                    "Partners -\n\r  John Smith\n\r  Mary Brown\n\r\" [question, default OK] -> OK"});
    EXPECT_EQ(session.db.family(2).childCount, 0);
}

TEST_F(FamilyGroupTest, RefusedClicksAreUndoneAndTheGroupGoesOn) {
    session.command(Command::familyGroup);
    click(3);
    // Clicking the same person again is refused: the user is told, the step stays at 2 and the
    // banner asks for the second partner again.
    click(3);
    EXPECT_EQ(session.pendingAction, 2);
    EXPECT_EQ(view().actionBanner,
              "entry cancelled - click on second member/spouse on partnership/marriage");
    click(4);
    click(7); // a child of another family
    click(4); // already chosen
    // None of the three refused clicks advanced the step, so it is still 3, waiting for the first
    // child.
    EXPECT_EQ(session.pendingAction, 3);
    EXPECT_EQ(ui.transcript,
              (Lines{tellLine(kPersonSelectedTitle, std::string("John Smith") + kPersonSelectedText),
                     tellLine(kOtherFamilyTitle, std::string("Cain Old") + kOtherFamilyText),
                     tellLine(kPersonSelectedTitle, std::string("Mary Brown") + kPersonSelectedText)}));
    // The slots fill in order: selection[1] = 3, [2] = 4, [3] = 5, [4] = 6, [5] = 8. Undo clears
    // slot 5 and leaves slot 4 as it was, so the banner asks for child no. 3 in the family.
    click(5);
    click(6);
    click(8);
    session.command(Command::undoProcess);
    EXPECT_EQ(view().actionBanner, "entry cancelled - click on child no. 3 in family, or on complete");
    EXPECT_EQ(session.forms.group.selection[5], 0);
    EXPECT_EQ(session.forms.group.selection[4], 6);
}

TEST_F(FamilyGroupTest, PartnersOfTheSameSexEndTheGroup) {
    session.command(Command::familyGroup);
    click(3);
    // Unlike the refusals above, a same-sex pair ends the whole group instead of undoing the
    // click.
    click(5);
    EXPECT_EQ(ui.transcript,
              Lines{tellLine(kGenderConflictTitle,
                             std::string("Tom Smith and John Smith") + kGenderConflictText)});
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(view().actionBanner, kBannerFamilyGroupCancelled);
    EXPECT_FALSE(view().cancelVisible);
}

TEST_F(FamilyGroupTest, AnExistingCoupleIsAskedAbout) {
    const std::string question =
        "ask \"Individuals already linked\": \"Eve Old and Adam Old are already linked in a "
        "marriage/parnership.  Do you want to link them in a second marriage/partnership?\n\r\n\r"
        "Yes    -   they really did marry each other twice!\n\r\n\rNo     -   display their "
        "existing marriage/partnership, for viewing, modification, or adding children\n\r\n\r"
        "Cancel -   individuals selected in error - cancel new family group\" [question, default "
        "No] -> ";
    // No: their family is shown and the group ends.
    session.command(Command::familyGroup);
    click(1);
    ui.answers = {Answer::no};
    // Adam and Eve already share family 1. No shows that family and ends the group, and the banner
    // returns to the menu prompt.
    click(2);
    EXPECT_EQ(ui.transcript, Lines{question + "No"});
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(view().actionBanner, "Please select from the menu or toolbar");
    EXPECT_FALSE(view().cancelVisible);
    EXPECT_EQ(family().number, 1);
    // Cancel: the group is cancelled.
    session.command(Command::familyGroup);
    click(1);
    ui.answers = {Answer::cancel};
    click(2);
    EXPECT_EQ(view().actionBanner, kBannerFamilyGroupCancelled);
    // Yes: a second family for the same couple.
    session.command(Command::familyGroup);
    click(1);
    // Yes lets the group continue to the child step. The queued OK answers the confirmation at
    // Complete.
    ui.answers = {Answer::yes, Answer::ok};
    click(2);
    EXPECT_EQ(session.pendingAction, 3);
    session.completeProcess();
    // Both partners get the new family 2 after their existing family 1.
    EXPECT_EQ(marriagesOf(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(marriagesOf(2), (std::vector<int>{1, 2}));
}

TEST_F(FamilyGroupTest, CancelAndALinkMadeMeanwhile) {
    session.command(Command::familyGroup);
    click(3);
    session.command(Command::cancelProcess);
    // Cancel clears the first slot as well as ending the process.
    EXPECT_EQ(session.forms.group.selection[1], 0);
    EXPECT_EQ(view().actionBanner, kBannerFamilyGroupCancelled);

    // A child taken by another family between its click and Complete
    // stops the group with nothing made.
    session.command(Command::familyGroup);
    click(3);
    click(4);
    click(5);
    // Child 5 is linked to family 1 after it was chosen. Complete checks again, so no family is
    // made and lastFamily stays 1.
    session.db.addChild(1, 5);
    ui.answers = {Answer::ok};
    session.completeProcess();
    EXPECT_EQ(session.db.lastFamily, 1);
    EXPECT_EQ(ui.transcript.back(), tellLine(kOtherFamilyTitle, std::string("Tom Smith") + kOtherFamilyText));
    EXPECT_EQ(session.pendingAction, actionNone);
    // A partner with nine marriages is refused at the click.
    for (std::int16_t f = 2; f <= 10; ++f)
        addFamily(session.db, f, 3, 0);
    session.command(Command::familyGroup);
    click(4);
    click(3);
    EXPECT_EQ(ui.transcript.back(),
              tellLine(kTooManyMarriagesTitle, std::string("John Smith") + kTooManyMarriagesText));
    EXPECT_EQ(session.pendingAction, 2);
}

} // namespace
} // namespace kinloft::test
