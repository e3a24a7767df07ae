/*
 * Tests the Individual Form's marriage buttons against a small set of people: adding a spouse to a
 * new person, the marriage limit, amending, deleting and re-ordering marriages, and the link state
 * shared with the spouse picker. Each test presses form commands and then checks several things:
 * the families in the database, the form's marriage lines and button states, the picker's
 * visibility and the pending link purpose. A picker opened for a link sets the link purpose. The
 * tests check that a pick, a cancel or a finished re-order clears it again, and that a stray form
 * activation does not.
 */
#include "forms/formsfixture.h"

namespace kinloft::test {
namespace {

class MarriagesTest : public FormsTest {
protected:
    // A man with three wives (families 1 to 3, the second with a child), a
    // single woman and a single man.
    void SetUp() override {
        FormsTest::SetUp();
        addPerson(session.db, 1, "Hus", "Band", 'M');
        addPerson(session.db, 2, "Wife", "One", 'F');
        addPerson(session.db, 3, "Wife", "Two", 'F');
        addPerson(session.db, 4, "Wife", "Three", 'F');
        addPerson(session.db, 5, "Free", "Woman", 'F');
        addPerson(session.db, 6, "Free", "Man", 'M');
        addPerson(session.db, 7, "Kid", "Band", 'M');
        // Arguments as the tests read them: database, family number, husband, wife, then optional
        // children; family 2 holds child 7, which makes it the marriage with children.
        addFamily(session.db, 1, 1, 2);
        addFamily(session.db, 2, 1, 3, {7});
        addFamily(session.db, 3, 1, 4);
        haveFile();
    }
};

// The groom is male, so the link purpose asks for a female spouse.
TEST_F(MarriagesTest, AddMarriageOnANewPersonStoresItFirstThenLinksThePick) {
    session.command(Command::addIndividual);
    type("New", "Groom", Gender::male);
    press(FormCommand::addMarriage);
    // Stored and listed before the picker opens.
    EXPECT_EQ(session.db.lastIndividual, 8);
    EXPECT_EQ(session.db.individual(8).forenames.str(), "New");
    EXPECT_EQ(session.view.list2Lines.back(), "8 New Groom");
    EXPECT_EQ(linkPurpose(), "femalespouse");
    EXPECT_FALSE(individual().addMarriageEnabled);
    EXPECT_TRUE(picker().visible);
    EXPECT_EQ(ui.formEvents.back(), "show Form9 screen left");
    EXPECT_EQ(picker().caption, "Select New Spouse");
    // Women without a marriage only.
    EXPECT_EQ(offered(), std::vector<int>{5});

    // Picking woman 5 creates family 4, the next number after the three set up, with 8 as husband.
    pick(5);
    EXPECT_FALSE(picker().visible);
    EXPECT_EQ(session.db.lastFamily, 4);
    EXPECT_EQ(session.db.family(4).husband, 8);
    EXPECT_EQ(session.db.family(4).wife, 5);
    // A marriage line is the family number, four spaces, then the spouse's name.
    EXPECT_EQ(individual().marriages, Lines{"4    Free Woman"});
    EXPECT_TRUE(individual().addMarriageEnabled);
    // Back on the Individual Form the new family opens for its date.
    EXPECT_TRUE(family().visible);
    EXPECT_EQ(family().number, 4);
    EXPECT_EQ(linkPurpose(), "");
    EXPECT_EQ(session.dataChanged, 1);
}

// Husband 1 already has families 1 to 3; the loop adds 4 to 9 without a wife, giving nine
// marriages, so Add Marriage must refuse a tenth.
TEST_F(MarriagesTest, ATenthMarriageIsRefusedBeforeTheFormIsStored) {
    for (std::int16_t f = 4; f <= 9; ++f)
        addFamily(session.db, f, 1, 0);
    session.showIndividualDetails(1);
    // Set only on the form: the refusal has to come before the form is stored, so the database
    // keeps an empty occupation.
    individual().occupation = "not stored";
    press(FormCommand::addMarriage);
    // The message text follows the person's name directly.
    EXPECT_EQ(ui.transcript, Lines{tellLine(kTooManyMarriagesTitle,
                                            std::string("Hus Band") + kTooManyMarriagesText)});
    EXPECT_EQ(session.db.individual(1).occupation, "");
    EXPECT_FALSE(picker().visible);
    EXPECT_EQ(linkPurpose(), "");
    EXPECT_TRUE(individual().addMarriageEnabled);
}

TEST_F(MarriagesTest, AmendingTheSecondOfThreeKeepsItsPlace) {
    // The Family Form shows the marriage being amended.
    session.showIndividualDetails(3);
    individual().selectedMarriage = 0;
    press(FormCommand::marriageDoubleClick);
    ASSERT_EQ(family().number, 2);
    session.showIndividualDetails(1);
    // Index 1 of the husband's list {1, 2, 3} is family 2.
    individual().selectedMarriage = 1;
    press(FormCommand::amendMarriage);
    EXPECT_EQ(linkPurpose(), "amendfemale");
    EXPECT_EQ(picker().caption, "Select Replacement Spouse");
    EXPECT_EQ(picker().linkCaption, "Exchange with Person Highlighted in List");
    EXPECT_FALSE(individual().amendMarriageEnabled);
    pick(5);
    // The replaced family keeps its place in the husband's list; only its wife changes, from 3 to
    // 5, and the marriage moves from 3's list to 5's.
    EXPECT_EQ(marriagesOf(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(session.db.family(2).wife, 5);
    EXPECT_EQ(marriagesOf(3), std::vector<int>{});
    EXPECT_EQ(marriagesOf(5), std::vector<int>{2});
    EXPECT_EQ(individual().marriages[1], "2    Free Woman");
    EXPECT_TRUE(individual().amendMarriageEnabled);
    // The Family Form lays out its spouse line with its own spacing, unlike the Individual Form's
    // list.
    EXPECT_EQ(family().wifeLine, "5    Free    Woman");
    // The woman whose marriage went is offered again.
    session.showIndividualDetails(6);
    press(FormCommand::addMarriage);
    EXPECT_EQ(offered(), std::vector<int>{3});
}

TEST_F(MarriagesTest, TheButtonsSayWhatTheyNeed) {
    // Selected -1 means no marriage line is chosen; index 1 on person 1 is family 2, which has a
    // child.
    struct Case {
        FormCommand command;
        int person;
        int selected;
        const char *title;
        const char *text;
    };
    const Case cases[] = {
        {FormCommand::amendMarriage, 1, -1, kAmendMarriageTitle, kSelectErroneousSpouse},
        {FormCommand::deleteMarriage, 1, -1, kDeleteMarriageTitle, kSelectMarriageToDelete},
        {FormCommand::deleteMarriage, 1, 1, kDeleteMarriageTitle, kMarriageHasChildren},
        {FormCommand::reorderMarriages, 1, -1, kReorderMarriagesTitle, kSelectOutOfOrderSpouse},
    };
    for (const Case &c : cases) {
        // Names the case in any failure message from the loop.
        SCOPED_TRACE(c.text);
        // Cleared per case so each one's transcript holds only its own message.
        ui.transcript.clear();
        session.showIndividualDetails(static_cast<std::int16_t>(c.person));
        individual().selectedMarriage = c.selected;
        press(c.command);
        EXPECT_EQ(ui.transcript, Lines{tellLine(c.title, c.text)});
        // No case may change the husband's marriage list.
        EXPECT_EQ(marriagesOf(1), (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(picker().visible);
    }
    // A person without marriages has the buttons greyed: they do nothing.
    ui.transcript.clear();
    // Woman 5 has no marriage in this test, so the marriage buttons are disabled and pressing them
    // shows no message.
    session.showIndividualDetails(5);
    EXPECT_FALSE(individual().amendMarriageEnabled);
    EXPECT_FALSE(individual().deleteMarriageEnabled);
    EXPECT_FALSE(individual().reorderVisible);
    press(FormCommand::amendMarriage);
    press(FormCommand::deleteMarriage);
    EXPECT_TRUE(ui.transcript.empty());
}

TEST_F(MarriagesTest, DeletingTheOnlyMarriageGreysItsButtonsAndHidesItsFamily) {
    session.showIndividualDetails(2);
    individual().selectedMarriage = 0;
    // Opens family 1 on the Family Form so the delete can be seen to hide it.
    press(FormCommand::marriageDoubleClick);
    ASSERT_TRUE(family().visible);
    ASSERT_EQ(family().number, 1);
    individual().selectedMarriage = 0;
    press(FormCommand::deleteMarriage);
    EXPECT_FALSE(family().visible);
    EXPECT_TRUE(individual().marriages.empty());
    EXPECT_FALSE(individual().showFamilyVisible);
    EXPECT_FALSE(individual().reorderVisible);
    EXPECT_FALSE(individual().amendMarriageEnabled);
    EXPECT_FALSE(individual().deleteMarriageEnabled);
    // The family record stays with its husband cleared to 0; it leaves the husband's list, which
    // keeps 2 then 3.
    EXPECT_EQ(marriagesOf(1), (std::vector<int>{2, 3}));
    EXPECT_EQ(session.db.family(1).husband, 0);
    EXPECT_EQ(session.dataChanged, 1);
}

TEST_F(MarriagesTest, ReorderingTakesTheNextClickAsTheNewPlace) {
    session.showIndividualDetails(1);
    // Index 2 picks family 3; the next marriage click gives its new place.
    individual().selectedMarriage = 2;
    press(FormCommand::reorderMarriages);
    EXPECT_EQ(linkPurpose(), "reorder");
    individual().selectedMarriage = 0;
    press(FormCommand::marriageClick);
    // Moving family 3 to index 0 shifts the others down: {1, 2, 3} becomes {3, 1, 2}.
    EXPECT_EQ(marriagesOf(1), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(individual().marriages,
              (Lines{"3    Wife Three", "1    Wife One", "2    Wife Two"}));
    EXPECT_EQ(linkPurpose(), "");
    EXPECT_EQ(session.dataChanged, 1);
    // The partner's own list keeps its order; the same line again changes nothing.
    session.dataChanged = 0;
    individual().selectedMarriage = 1;
    press(FormCommand::reorderMarriages);
    // The click lands on the line already chosen, so the order stays, the change counter stays 0
    // and the link purpose is cleared anyway.
    press(FormCommand::marriageClick);
    EXPECT_EQ(marriagesOf(1), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(session.dataChanged, 0);
    EXPECT_EQ(linkPurpose(), "");
    // With one marriage there is nothing to re-order.
    session.showIndividualDetails(2);
    EXPECT_FALSE(individual().reorderVisible);
}

TEST_F(MarriagesTest, ALateActivationOfTheFormTakesNoLinkAsMade) {
    session.showIndividualDetails(1);
    press(FormCommand::addMarriage);
    // The click on Add Marriage activated the form after the picker opened.
    const unsigned focusRequests = individual().focusRequest;
    // The activation must not count as a returned link: no family opens and the pending purpose
    // survives.
    press(FormCommand::individualActivate);
    EXPECT_FALSE(family().visible);
    EXPECT_EQ(linkPurpose(), "femalespouse");
    EXPECT_EQ(individual().focusRequest, focusRequests); // a click keeps its place
    // The link itself opens the new family.
    pick(5);
    EXPECT_TRUE(family().visible);
    EXPECT_EQ(family().number, 4);
}

TEST_F(MarriagesTest, CancelInThePickerLeavesNoLinkBehind) {
    session.showIndividualDetails(1);
    // No marriage line is selected; Add Marriage does not need one.
    individual().selectedMarriage = -1;
    press(FormCommand::addMarriage);
    ASSERT_EQ(linkPurpose(), "femalespouse");
    // Cancel hides the picker, clears the pending link and enables Add Marriage again.
    press(FormCommand::pickerCancel);
    EXPECT_FALSE(picker().visible);
    EXPECT_EQ(linkPurpose(), "");
    EXPECT_TRUE(individual().addMarriageEnabled);
    // The form has the focus back and opens no family: nothing was linked.
    EXPECT_EQ(ui.formEvents.back(), "show Form3");
    EXPECT_FALSE(family().visible);
    EXPECT_EQ(marriagesOf(1), (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace kinloft::test
