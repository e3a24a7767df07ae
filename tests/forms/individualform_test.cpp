/*
 * Tests of the Individual Form, each built on the FormsTest fixture. A test fills session.db with
 * addPerson and addFamily, calls haveFile to build the two background lists, and then opens the
 * form. It can do that by a new file, a list line, showIndividualDetails or a window command. It
 * then sets the form's fields and presses form commands as the window would. The checks look at
 * the stored records, the ID-order and alphabetic list lines, the messages in ui.transcript and
 * the form's own fields and enable flags. ui.formEvents records which forms were shown and hidden,
 * and in what order.
 */
#include "forms/formsfixture.h"

#include "gedcom/gedcomwriter.h"

namespace kinloft::test {
namespace {

using IndividualFormTest = FormsTest;

// A new, empty file opens the form straight away for individual 1. There is no parents family yet,
// so Delete and Show Parents are off and there is no family to show.
TEST_F(IndividualFormTest, ANewFileOpensTheFormForIndividualOne) {
    session.newFile();
    EXPECT_EQ(session.db.lastIndividual, 0);
    EXPECT_TRUE(individual().visible);
    EXPECT_EQ(individual().number, 1);
    EXPECT_EQ(individual().parentFamily, 0);
    EXPECT_FALSE(individual().deleteEnabled);
    EXPECT_FALSE(individual().showParentsEnabled);
    EXPECT_FALSE(individual().showFamilyVisible);
    // There is only one event, so opening the form for a new file shows no other form.
    EXPECT_EQ(ui.formEvents, Lines{"show Form3 right"});
    EXPECT_EQ(session.view.actionBanner, kBannerClickIndividual);
}

// Checks which boxes are stored as typed, which are trimmed, and which are cleared or kept for the
// next person after O.K.
TEST_F(IndividualFormTest, OkStoresANewPersonAndWaitsForTheNext) {
    session.newFile();
    type("John", "Smith", Gender::male);
    individual().birthDate = "3 Mar 1900";
    individual().birthPlace = " Leeds ";
    individual().birthSource = "Parish register";
    individual().deathSource = "Stone";
    individual().hiddenNote = "  kept apart  ";
    press(FormCommand::individualOk);

    const Individual &john = session.db.individual(1);
    EXPECT_EQ(john.forenames.str(), "John");
    EXPECT_EQ(john.surname.str(), "Smith");
    EXPECT_EQ(john.sex, 'M');
    EXPECT_EQ(john.birthDate.str(), "3 Mar 1900");
    // The birth place is stored with its blanks, but the repeat value taken from it further down
    // is trimmed to "Leeds".
    EXPECT_EQ(john.birthPlace, " Leeds ");
    EXPECT_EQ(john.hiddenNote, "kept apart");
    EXPECT_EQ(session.db.lastIndividual, 1);
    // One stored person sets the change counter to 1.
    EXPECT_EQ(session.dataChanged, 1);
    // The lists have his lines at once.
    EXPECT_EQ(session.view.list2Lines, Lines{"1 John Smith"});
    // alphabeticLine builds the expected line from the database, so this check does not depend on
    // how that list lays out its lines.
    EXPECT_EQ(session.view.list3Lines, Lines{alphabeticLine(session.db, 1)});

    // Ready for number 2, the data source boxes carried over.
    EXPECT_TRUE(individual().visible);
    EXPECT_EQ(individual().number, 2);
    EXPECT_EQ(individual().forenames, "");
    EXPECT_EQ(individual().birthPlace, "");
    EXPECT_EQ(individual().gender, Gender::none);
    // The two source boxes survive the reset that empties names, places and sex, so a run of
    // people from one source needs no retyping.
    EXPECT_EQ(individual().birthSource, "Parish register");
    EXPECT_EQ(individual().deathSource, "Stone");
    EXPECT_FALSE(individual().deleteEnabled);

    // The surname and the birth place became repeat values.
    EXPECT_EQ(session.options.text(slot::lastSurname), "Smith");
    EXPECT_EQ(session.options.text(slot::lastBirthPlace), "Leeds");
    // Index 0 is the surname's repeat button and index 1 the address's. Only a box that was filled
    // in gets a repeat value.
    EXPECT_TRUE(individual().repeatEnabled[0]);
    EXPECT_FALSE(individual().repeatEnabled[1]); // address: nothing typed
    press(FormCommand::repeatSurname);
    EXPECT_EQ(individual().surname, "Smith");
    // After a repeat the focus moves to the repeat box.
    EXPECT_EQ(individual().focus, IndividualFocus::repeatBox);
    press(FormCommand::repeatAddress); // still off
    EXPECT_EQ(individual().address, "");
}

TEST_F(IndividualFormTest, OkRefusesABlankNameOrAMissingSex) {
    struct Case {
        const char *forenames;
        const char *surname;
        Gender gender;
        const char *message; // nullptr: stored
    };
    // Names made only of blanks count as blank. A surname alone is enough for a name, and a named
    // person with no sex is refused with a different message.
    const Case cases[] = {
        {"", "", Gender::male, "tell \"Data Error\": \"You cannot enter an individual with a blank "
                               "name!\" [warning]"},
        {"  ", " ", Gender::female, "tell \"Data Error\": \"You cannot enter an individual with a "
                                    "blank name!\" [warning]"},
        {"Ann", "", Gender::none, "tell \"Gender Missing\": \"Please select a gender for this "
                                  "person\" [warning]"},
        {"", "Smith", Gender::female, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.forenames) + "/" + c.surname);
        // Clearing the transcript and starting a new file for each case means each case sees only
        // its own message, on a form for number 1.
        ui.transcript.clear();
        session.newFile();
        type(c.forenames, c.surname, c.gender);
        press(FormCommand::individualOk);
        if (c.message) {
            EXPECT_EQ(ui.transcript, Lines{c.message});
            EXPECT_EQ(session.db.lastIndividual, 0);
            EXPECT_EQ(individual().number, 1);
            // A refused O.K. leaves the typed text in the form so it can be corrected.
            EXPECT_EQ(individual().forenames, c.forenames);
        } else {
            EXPECT_TRUE(ui.transcript.empty());
            EXPECT_EQ(session.db.lastIndividual, 1);
            EXPECT_EQ(individual().number, 2);
        }
        EXPECT_TRUE(individual().visible);
    }
}

TEST_F(IndividualFormTest, FixedFieldsAreCutAndShowWithoutTheirPadding) {
    // Sex 'U' is not offered in the form: it shows as Female and is written back as 'F' on the
    // next O.K.
    addPerson(session.db, 1, "Unknown", "Sex", 'U');
    session.db.individual(1).birthDate = "1900";
    haveFile();
    session.openListLine(2, 0);
    EXPECT_EQ(session.currentIndividual, 1);
    // Names and dates show without the blanks that pad them (a caret put
    // after the text is at its end); an unknown sex shows as Female.
    EXPECT_EQ(individual().forenames, "Unknown");
    EXPECT_EQ(individual().surname, "Sex");
    EXPECT_EQ(individual().birthDate, "1900");
    EXPECT_EQ(individual().gender, Gender::female);
    EXPECT_TRUE(individual().deleteEnabled);
    EXPECT_EQ(ui.formEvents, Lines{"show Form3 right"});

    // Nothing changed: nothing written but the sex, which O.K. stores as "F".
    press(FormCommand::individualOk);
    EXPECT_EQ(session.db.individual(1).sex, 'F');
    EXPECT_FALSE(individual().visible);
    // Blanks typed after a name change nothing.
    session.openListLine(2, 0);
    individual().forenames = "Unknown   ";
    // The counter is reset so only this O.K. is measured. Trailing blanks are cut before the
    // comparison, so "Unknown   " matches the stored name.
    session.dataChanged = 0;
    press(FormCommand::individualOk);
    EXPECT_EQ(session.dataChanged, 0);

    session.openListLine(2, 0);
    // Thirty characters in each box: the stored forenames are cut to 20 and the surname to 25.
    individual().forenames = std::string(30, 'f');
    individual().surname = std::string(30, 's');
    press(FormCommand::individualOk);
    EXPECT_EQ(session.db.individual(1).forenames.str(), std::string(20, 'f'));
    EXPECT_EQ(session.db.individual(1).surname.str(), std::string(25, 's'));
    // The existing person's line is rewritten where it stands.
    EXPECT_EQ(session.view.list2Lines[0], "1 " + std::string(20, 'f') + " " + std::string(15, 's'));
}

TEST_F(IndividualFormTest, UnchangedFieldsLeaveTheDataUnchanged) {
    addPerson(session.db, 1, "Ann", "Lee", 'F').treeNote = "note";
    haveFile();
    session.openListLine(2, 0);
    // Both revision counters are summed before and after O.K. An equal sum shows that an O.K. with
    // nothing changed left the list views alone.
    const unsigned revisions = session.view.listRevision + session.view.lineTextRevision;
    press(FormCommand::individualOk);
    EXPECT_EQ(session.dataChanged, 0);
    EXPECT_EQ(session.view.listRevision + session.view.lineTextRevision, revisions);
    // An empty date box leaves a blank date alone; trailing blanks do not count.
    session.openListLine(2, 0);
    individual().birthDate = "";
    // An empty date box and one holding only blanks both leave a blank stored date blank.
    individual().deathDate = "   ";
    press(FormCommand::individualOk);
    EXPECT_EQ(session.dataChanged, 0);
}

TEST_F(IndividualFormTest, ANewPersonAtTheTableEndGrowsTheTable) {
    // With 799 as the last person, Add New Individual offers 800. Storing 800 leaves the table
    // with a capacity of 1000.
    addPerson(session.db, 799, "Last", "Before", 'M');
    haveFile();
    session.command(Command::addIndividual);
    EXPECT_EQ(individual().number, 800);
    type("First", "Beyond", Gender::female);
    press(FormCommand::individualOk);
    EXPECT_EQ(session.db.individualCapacity(), 1000);
    EXPECT_EQ(session.db.individual(800).forenames.str(), "First");
    EXPECT_EQ(session.view.list2Lines.back(), "800 First Beyond");
}

TEST_F(IndividualFormTest, DeleteIsRefusedWhileLinksRemain) {
    // Person 2 is the child of family 1 and the wife in family 2. Person 3 is the husband in
    // family 2. Person 4 is the wife in family 3, which has no husband, and is only there as data.
    addPerson(session.db, 1, "Fa", "Ther", 'M');
    addPerson(session.db, 2, "Child", "Married", 'F');
    addPerson(session.db, 3, "Hus", "Band", 'M');
    addPerson(session.db, 4, "Alone", "Now", 'F');
    addFamily(session.db, 1, 1, 0, {2});
    addFamily(session.db, 2, 3, 2);
    addFamily(session.db, 3, 0, 4);
    haveFile();
    const std::string parents = tellLine(kAttachedToParentsTitle, kAttachedToParentsText, "information");
    const std::string partner = tellLine(kAttachedToPartnerTitle, kAttachedToPartnerText, "information");
    // Person 2 has both kinds of link, but only the parents message appears: the parents link is
    // reported first, and one message stops the delete.
    session.showIndividualDetails(2); // parents and a marriage: the parents are named
    press(FormCommand::individualDelete);
    session.showIndividualDetails(3);
    press(FormCommand::individualDelete);
    EXPECT_EQ(ui.transcript, (Lines{parents, partner}));
    // After both refusals the form stays open, with nothing deleted.
    EXPECT_TRUE(individual().visible);
}

TEST_F(IndividualFormTest, DeleteLeavesAnEmptyRecordThatIsNotWritten) {
    addPerson(session.db, 1, "Keep", "Me", 'M');
    addPerson(session.db, 2, "Mis", "Take", 'F').birthDate = "1901";
    haveFile();
    session.showIndividualDetails(2);
    individual().birthSource = "kept box";
    // The answers are used one per question, in order. The first delete is cancelled and the
    // second is confirmed.
    ui.answers = {Answer::cancel, Answer::ok};
    press(FormCommand::individualDelete);
    EXPECT_EQ(session.db.individual(2).forenames.str(), "Mis");
    press(FormCommand::individualDelete);
    EXPECT_EQ(ui.transcript.back(),
              "ask \"Confirm Deletion\": \"Are you sure that you want to permanently delete this "
              "individual from your file?\" [question, default OK] -> OK");
    // The deleted record is emptied, yet it keeps the source typed in the form. Source boxes alone
    // neither make a record non-empty nor get it written.
    const Individual &gone = session.db.individual(2);
    EXPECT_TRUE(gone.isEmptyRecord());
    EXPECT_TRUE(gone.birthDate.empty());
    EXPECT_EQ(gone.birthSource, "kept box");
    EXPECT_FALSE(isWrittenIndividual(gone));
    EXPECT_FALSE(individual().visible);
    // Deletion does not give back the number: the last individual is still 2, and the list keeps a
    // blank line for it in its place.
    EXPECT_EQ(session.db.lastIndividual, 2);
    EXPECT_EQ(session.view.list2Lines[1], "2  ");
}

TEST_F(IndividualFormTest, ShowParentsStoresAndOpensTheParentsFamily) {
    addPerson(session.db, 1, "Fa", "Ther", 'M');
    addPerson(session.db, 2, "Kid", "Ther", 'F');
    addFamily(session.db, 1, 1, 0, {2});
    haveFile();
    session.showIndividualDetails(1);
    // Person 1 has no parents family, so the button is off and pressing it does nothing.
    EXPECT_FALSE(individual().showParentsEnabled);
    press(FormCommand::showParents); // disabled: nothing
    EXPECT_FALSE(family().visible);

    session.showIndividualDetails(2);
    EXPECT_TRUE(individual().showParentsEnabled);
    individual().occupation = "Weaver";
    // A pending action is set here only to show that Show Parents clears it.
    session.pendingAction = actionShowDescendants;
    press(FormCommand::showParents);
    // The occupation typed before Show Parents is stored, so changes are not lost when the family
    // form opens.
    EXPECT_EQ(session.db.individual(2).occupation, "Weaver");
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_TRUE(individual().visible);
    // Both forms are now open: the Individual Form stays up beside the family form.
    EXPECT_TRUE(family().visible);
    EXPECT_EQ(family().number, 1);
    EXPECT_EQ(family().husbandLine, "1    Fa    Ther");
}

TEST_F(IndividualFormTest, TheMarriageListShowsEachPartnerAndOpensTheirFamily) {
    addPerson(session.db, 1, "Hus", "Band", 'M');
    addPerson(session.db, 2, "First", "Wife", 'F');
    addPerson(session.db, 3, "Second", "Wife", 'F');
    addFamily(session.db, 4, 1, 2);
    addFamily(session.db, 7, 1, 0);
    addFamily(session.db, 9, 1, 3);
    haveFile();
    session.showIndividualDetails(1);
    // Marriages are listed in the person's own order as family number and partner. Family 7 has no
    // wife, so its partner part is blank.
    EXPECT_EQ(individual().marriages, (Lines{"4    First Wife", "7     ", "9    Second Wife"}));
    EXPECT_TRUE(individual().showFamilyVisible);
    EXPECT_EQ(individual().showFamilyCaption, kShowFamilySelected);
    EXPECT_TRUE(individual().reorderVisible);
    press(FormCommand::showMarriageFamily);
    // With more than one marriage and none selected, Show Family only explains what to do.
    EXPECT_EQ(ui.transcript, Lines{tellLine(kShowFamilyTitle, kShowFamilyText, "information")});
    // The selection is zero-based, so index 2 is the third line, family 9.
    individual().selectedMarriage = 2;
    press(FormCommand::marriageDoubleClick);
    EXPECT_EQ(family().number, 9);
    EXPECT_TRUE(individual().visible);

    // The wife's form: her one marriage, her husband named.
    session.showIndividualDetails(2);
    EXPECT_EQ(individual().marriages, Lines{"4    Hus Band"});
    // With a single marriage the caption changes and reordering is hidden, since there is nothing
    // to reorder.
    EXPECT_EQ(individual().showFamilyCaption, kShowFamilyOne);
    EXPECT_FALSE(individual().reorderVisible);
    press(FormCommand::showMarriageFamily); // one line: no selection needed
    EXPECT_EQ(family().number, 4);
}

TEST_F(IndividualFormTest, TheListsAndThePopUpOpenTheForm) {
    addPerson(session.db, 1, "Ann", "Lee", 'F');
    addPerson(session.db, 2, "Bob", "Ray", 'M');
    haveFile();
    // The pop-up's Show details does what a double click on its line does.
    ASSERT_TRUE(session.clickListLine(2, 1));
    session.command(Command::popupDetails);
    EXPECT_EQ(individual().number, 2);
    session.showAlphabeticList();
    ASSERT_TRUE(session.clickListLine(3, 0));
    session.command(Command::popupDetails);
    EXPECT_EQ(individual().number, 1);
    session.openListLine(3, 1);
    EXPECT_EQ(individual().number, 2);
    // Add New Individual: an empty form for the next number.
    session.command(Command::addIndividual);
    // With two people in the file, Add New Individual opens a blank form for 3: no sex and no
    // marriages.
    EXPECT_EQ(individual().number, 3);
    EXPECT_EQ(individual().gender, Gender::none);
    EXPECT_TRUE(individual().marriages.empty());
}

TEST_F(IndividualFormTest, CancelStoresNothing) {
    addPerson(session.db, 1, "Ann", "Lee", 'F');
    haveFile();
    session.showIndividualDetails(1);
    individual().forenames = "Changed";
    // Cancel hides the form, stores nothing and leaves the change counter at 0. The typed change
    // is thrown away.
    press(FormCommand::individualCancel);
    EXPECT_FALSE(individual().visible);
    EXPECT_EQ(session.db.individual(1).forenames.str(), "Ann");
    EXPECT_EQ(session.dataChanged, 0);
    EXPECT_EQ(ui.formEvents, (Lines{"show Form3 right", "hide Form3"}));
}

} // namespace
} // namespace kinloft::test
