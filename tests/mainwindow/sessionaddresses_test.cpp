// The address list, the index list and the information page in the
// session: the display and its buttons, the questions before printing, the
// printer taken and given back, the text file, and Command4 of the
// Individual Form.

#include "mainwindow/session.h"

#include "charts/addresslist.h"
#include "charts/chartfamilies.h"
#include "charts/charttexts.h"
#include "charts/listtexts.h"
#include "forms/forms.h"
#include "mainwindow/backgroundlists.h"
#include "support/recordingsurface.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::ScriptedUi;
using Lines = std::vector<std::string>;

// What the session's printers printed, kept after it let go of them.
struct PrintLog {
    // Counts LoggedSurface constructions, so it tells how many printers the session asked its
    // factory for; 0 means printing stopped before a printer was taken.
    int printers = 0;
    // Overwritten by each surface's destructor, so it holds the operations of the last printer
    // destroyed, not the sum of all of them.
    Lines operations;
    Lines delivered;
    // Copied into each new surface's own failFrom when it is built, so it has to be set before the
    // print starts. The printer-failure test sets it to 10 and then expects the "Printer not
    // ready" cancellation with nothing delivered.
    std::size_t failFrom = 0;
};

// A RecordingSurface that reports to a PrintLog, so what the session printed can still be checked
// after the session has destroyed the printer it owned.
class LoggedSurface : public test::RecordingSurface {
public:
    // Every printer the factory builds passes through here, which is what makes log.printers a
    // count of print attempts.
    explicit LoggedSurface(PrintLog &log) : m_log(log) {
        ++m_log.printers;
        failFrom = log.failFrom;
    }
    // The copy happens only when the session lets go of the surface. While a print is still
    // running, the log still shows the previous printer's lines.
    ~LoggedSurface() override {
        m_log.operations = operations;
        m_log.delivered = delivered;
    }

private:
    // Held by reference, not owned; the fixture's PrintLog is shared by every surface the session
    // creates.
    PrintLog &m_log;
};

// True when any line holds part as a substring, and false for an empty list. Callers pass
// fragments wrapped in quotes, such as "\" 6\"", so a match must start and end where a printed
// text does.
bool contains(const Lines &lines, const std::string &part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &l) { return l.find(part) != std::string::npos; });
}

// Runs each test against the sample family with addresses on individuals 2 and 6 only, a loaded
// file named smith.ged, and printers that write to the fixture's log.
class SessionAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // startUp runs before the database is replaced, so the family and address edits below are
        // what every later list is built from.
        session.startUp();
        session.db = test::smithFamily();
        // The embedded newline is joined with ", " on the display, as the second line of
        // kSmithAddresses shows.
        session.db.individual(2).address = "1 Quay Row\nCarrick Bay";
        session.db.individual(2).phone = "01632 960418";
        session.db.individual(6).address = "9 Mill Lane";
        // The file-in-memory flag and the file name feed the list headings, for example "Address
        // listing for file smith.ged".
        session.view.fileInMemory = true;
        session.currentFileName = "smith.ged";
        // Ignores both arguments and gives a fresh LoggedSurface on every call. A test that clears
        // printerFactory gets the no-printer path instead.
        session.printerFactory = [this](SessionUi &, const std::string &) {
            return std::unique_ptr<PageSurface>(std::make_unique<LoggedSurface>(log));
        };
        // Builds the alphabetic list as the background list, which is what Close Display and the
        // empty-list cases return to.
        session.showAlphabeticList();
    }
    // Buttons 3, 11 and 12 are checked as one set; the message names the button that failed.
    void expectAddressButtons(bool shown) {
        for (int button : {3, 11, 12})
            EXPECT_EQ(session.view.commandVisible[static_cast<std::size_t>(button)], shown)
                << "Command" << button;
    }

    ScriptedUi ui;
    OptionsHost host;
    Session session{ui, host};
    PrintLog log;
};

// Two lines per individual with an address: the name with its bracketed number, plus the phone
// after three spaces when there is one, then the address indented by five spaces. Individual 2
// comes before 6, in alphabetic-list order.
const Lines kSmithAddresses = {"Mary Jones [2]   Phone 01632 960418",
                               "     1 Quay Row, Carrick Bay", "Carl White [6]",
                               "     9 Mill Lane"};

TEST_F(SessionAddressTest, DisplayShowsTheListWithItsButtons) {
    session.command(Command::showAddresses, true);
    EXPECT_EQ(session.view.list1Lines, kSmithAddresses);
    EXPECT_TRUE(session.view.list1Visible);
    EXPECT_FALSE(session.view.list2Visible);
    EXPECT_FALSE(session.view.list3Visible);
    EXPECT_TRUE(session.view.closeDisplayEnabled);
    EXPECT_EQ(session.view.actionBanner, kBannerAddressComplete);
    expectAddressButtons(true);
    EXPECT_FALSE(session.view.commandVisible[5]);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(ui.busyNow);
    EXPECT_TRUE(ui.transcript.empty());

    // A click on a name opens the pop-up menu, without the tag separator.
    const std::optional<PopupMenu> menu = session.clickChartLine(2);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->separatorBeforeTagsVisible);
    EXPECT_EQ(session.currentIndividual, 6);

    // Close Display brings the background list back.
    session.command(Command::closeDisplay);
    EXPECT_FALSE(session.view.list1Visible);
    EXPECT_TRUE(session.view.list3Visible);
    expectAddressButtons(false);
}

// Starting from the id list, the address list must first build the alphabetic list (lastListShown
// becomes 3), so it picks up the address given to 8 after the id list was shown.
TEST_F(SessionAddressTest, DisplayFromTheIdListBuildsTheAlphabeticListFirst) {
    session.showIdList();
    session.db.individual(8).address = "2 Elm Row";
    session.showAddressList();
    EXPECT_EQ(session.lastListShown, 3);
    // Three individuals now have addresses, two lines each. Individual 8 sorts between 2 and 6, so
    // its name is at index 2 and its address at 3.
    ASSERT_EQ(session.view.list1Lines.size(), 6u);
    EXPECT_EQ(session.view.list1Lines[2], "Evan Smith [8]");
    EXPECT_EQ(session.view.list1Lines[3], "     2 Elm Row");
    // Closing it shows the alphabetic list, the one built last.
    session.closeDisplay();
    EXPECT_TRUE(session.view.list3Visible);
}

TEST_F(SessionAddressTest, ARangeOfTheAlphabetGivesTheAddressesOfThatRange) {
    // Range mode 1 with the scripted answer "last" keeps only the last range; of the people with
    // addresses, only individual 6 falls in it.
    session.alphabeticRangeMode = 1;
    ui.ranges = {"last"}; // "R" onwards: Smith and White
    session.showAlphabeticList();
    session.showAddressList();
    EXPECT_EQ(session.view.list1Lines, (Lines{"Carl White [6]", "     9 Mill Lane"}));
}

TEST_F(SessionAddressTest, NobodyWithAnAddressIsToldAndTheDisplayCloses) {
    // Reloading the sample family drops the addresses SetUp added, so nobody has one.
    session.db = test::smithFamily();
    session.showAddressList();
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0],
              "tell \"No addresses to display\": \"Your file does not include any address "
              "information!\" [warning]");
    EXPECT_FALSE(session.view.list1Visible);
    EXPECT_TRUE(session.view.list3Visible);
    expectAddressButtons(false);
    EXPECT_FALSE(session.view.closeDisplayEnabled);
}

TEST_F(SessionAddressTest, RefreshDisplayShowsTheListAgain) {
    session.showAddressList();
    // Refresh rebuilds from the database as it is now, so clearing 6's address removes both of its
    // lines.
    session.db.individual(6).address.clear();
    // Set by hand to show that refresh hides Command13 again while it restores the address
    // buttons.
    session.view.commandVisible[13] = true;
    session.refreshDisplay();
    EXPECT_EQ(session.view.list1Lines,
              (Lines{"Mary Jones [2]   Phone 01632 960418", "     1 Quay Row, Carrick Bay"}));
    EXPECT_FALSE(session.view.commandVisible[13]);
    expectAddressButtons(true);
}

TEST_F(SessionAddressTest, TheListTakesThePlaceOfAChartWaitingForAName) {
    // The descendants chart leaves the session waiting for a name; showing the address list must
    // drop that wait.
    session.showDescendantsChart();
    session.showAddressList();
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.view.list1Lines, kSmithAddresses);
}

TEST_F(SessionAddressTest, PrintingAsksFirstAndNoPrintsNothing) {
    // Declining must end before a printer is taken, so the factory is never called and
    // log.printers stays 0.
    ui.answers = {Answer::no};
    session.command(Command::printAddresses);
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0], "ask \"Address Printing\": \"List addresses to the printer? \" "
                                "[warning, default Yes] -> No");
    EXPECT_EQ(session.view.actionBanner, kBannerAddressPrintDeclined);
    EXPECT_EQ(log.printers, 0);
}

TEST_F(SessionAddressTest, PrintingTheListGivesThePrinterBack) {
    ui.answers = {Answer::yes};
    session.printAddressList();
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(contains(log.delivered, "\"Address listing for file smith.ged\""));
    // " 6" is the number of an individual with an address. Individual 1 has none, so " 1" must not
    // be printed.
    EXPECT_TRUE(contains(log.delivered, "\" 6\""));
    EXPECT_TRUE(contains(log.delivered, "\"9 Mill Lane\""));
    EXPECT_FALSE(contains(log.delivered, "\" 1\""));
    EXPECT_EQ(session.view.actionBanner, kBannerListPrinted);
    EXPECT_FALSE(session.printing());
    EXPECT_FALSE(session.view.printing);
    EXPECT_FALSE(session.view.printCancelVisible);
    EXPECT_FALSE(ui.busyNow);
    EXPECT_GE(ui.yields, 9); // before the question, and before each of the 8 rows
}

TEST_F(SessionAddressTest, APrinterFailureEndsWithThePrintingCancelledBanner) {
    ui.answers = {Answer::yes};
    // With the surface failing from operation 10 on, the print is cancelled, nothing reaches
    // delivered, and printing state is released.
    log.failFrom = 10;
    session.printIndexList();
    EXPECT_EQ(session.view.actionBanner, printingCancelledBanner("Printer not ready"));
    EXPECT_TRUE(log.delivered.empty());
    EXPECT_FALSE(session.printing());
}

TEST_F(SessionAddressTest, WithoutAPrinterNothingIsPrinted) {
    // With no factory the print cannot start; the banner names kNoPrinter.
    session.printerFactory = nullptr;
    ui.answers = {Answer::yes};
    session.printAddressList();
    EXPECT_EQ(session.view.actionBanner, printingCancelledBanner(kNoPrinter));
    EXPECT_FALSE(session.printing());
}

TEST_F(SessionAddressTest, AnEmptyDatabaseAsksNothingAndPrintsNothing) {
    // With an empty database both prints return before asking anything, so the transcript stays
    // empty and the banner is the one from before.
    session.db = Database();
    const std::string banner = session.view.actionBanner;
    session.printAddressList();
    session.printIndexList();
    EXPECT_TRUE(ui.transcript.empty());
    EXPECT_EQ(log.printers, 0);
    EXPECT_EQ(session.view.actionBanner, banner);
}

TEST_F(SessionAddressTest, IndexListAsksItsOwnQuestion) {
    // The answers are used in order: No for the first command, Yes for the second. This is why the
    // second question sits at transcript[1].
    ui.answers = {Answer::no, Answer::yes};
    session.command(Command::printIndexList, true);
    EXPECT_EQ(session.view.actionBanner, kBannerIndexPrintDeclined);
    EXPECT_EQ(log.printers, 0);
    session.command(Command::printIndexList, true);
    EXPECT_EQ(ui.transcript[1], "ask \"Index Printing\": \"List index of names to the printer? \" "
                                "[warning, default Yes] -> Yes");
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(contains(log.delivered, "\"Index listing for file smith.ged\""));
    EXPECT_EQ(session.view.actionBanner, kBannerListPrinted);
}

TEST_F(SessionAddressTest, IndexOfAnEmptyAlphabeticListPrintsNothingAfterTheQuestion) {
    // The range of blank surnames holds nobody.
    session.alphabeticRangeMode = 2;
    ui.ranges = {"one"};
    session.showAlphabeticList();
    ASSERT_TRUE(session.view.list3Lines.empty());
    ui.answers = {Answer::yes};
    // The question is still asked, but an empty list means no printer is taken and the busy state
    // does not stay on.
    session.printIndexList();
    EXPECT_EQ(ui.transcript.size(), 2u); // the range, the question
    EXPECT_EQ(log.printers, 0);
    EXPECT_FALSE(ui.busyNow);
}

TEST_F(SessionAddressTest, ANewFileLeavesNoLinesOfTheOldFileToPrint) {
    // Starting a new file must clear the background list so that lines from smith.ged cannot be
    // printed.
    session.newFile();
    EXPECT_TRUE(session.view.list3Lines.empty());
}

TEST_F(SessionAddressTest, UnsetDatesLeaveTheDataUnchanged) {
    // A birth date holding a single NUL character. After printing the index it still reads as
    // empty, and dataChanged stays 0.
    session.db.individual(5).birthDate = std::string(1, '\0');
    ui.answers = {Answer::yes};
    session.printIndexList();
    EXPECT_EQ(session.db.individual(5).birthDate.str(), "");
    EXPECT_EQ(session.dataChanged, 0);
}

TEST_F(SessionAddressTest, TheTextFileIsSavedFromTheDisplayOnly) {
    test::ScratchFolder folder;
    // With no address list on display, saving does nothing: no dialog and no message.
    session.saveAddressListAsTextFile();
    EXPECT_TRUE(ui.transcript.empty()); // nothing on display

    session.showAddressList();
    // Changed by hand so the test can show that saving puts the file-in-memory banner back.
    session.view.fileBanner = "something else";
    ui.files = {folder.file("friends.txt")};
    session.command(Command::saveAddressText);
    const std::string text = test::readAll(folder.file("friends.txt"));
    // rfind with position 0 is a prefix test. The file starts with the heading and then the
    // display lines, each ending in CRLF.
    EXPECT_EQ(text.rfind("Address listing for file smith.ged\r\n"
                         "Mary Jones [2]   Phone 01632 960418\r\n"
                         "     1 Quay Row, Carrick Bay\r\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(session.view.actionBanner, kBannerTextSaved);
    EXPECT_EQ(session.view.fileBanner, "Gedcom format file smith.ged now in memory");

    // A dialog returning no file cancels the save with the no-file-chosen banner and a warning.
    ui.files = {std::nullopt};
    session.saveAddressListAsTextFile();
    EXPECT_EQ(session.view.actionBanner, textSavingCancelledBanner(kTextNoFileChosen));
    EXPECT_EQ(ui.transcript.back(),
              "tell \"Saving was unsuccessful\": \"Saving Cancelled ... no file was chosen ...  "
              "Your list has NOT been saved to disk\" [warning]");
}

TEST_F(SessionAddressTest, ThePrintButtonOfTheFormPrintsTheStoredRecord) {
    // The form is edited after loading, but only the stored record is printed; the edited
    // forenames must not appear.
    session.showIndividualDetails(2);
    session.forms.individual.forenames = "Edited";
    // Cancel answers the first confirmation and OK the second, so only the second press takes a
    // printer.
    ui.answers = {Answer::cancel, Answer::ok};
    session.formCommand(FormCommand::printIndividual);
    EXPECT_EQ(ui.transcript.back(), "ask \"Confirm Print\": \"Print details of individual (and "
                                    "family) ?\" [question, default OK] -> Cancel");
    EXPECT_EQ(log.printers, 0);

    session.formCommand(FormCommand::printIndividual);
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(contains(log.delivered, "\"Information Page for Individual Number [2]\""));
    EXPECT_TRUE(contains(log.delivered, "\"Mary Jones\""));
    EXPECT_FALSE(contains(log.delivered, "Edited"));
    EXPECT_FALSE(session.printing());
    EXPECT_FALSE(ui.busyNow);
    // Printing leaves the unsaved form edit in place.
    EXPECT_EQ(session.forms.individual.forenames, "Edited");
}

TEST_F(SessionAddressTest, NoPageForANewIndividualNotYetStored) {
    // A new individual not yet stored has no page to print, so the print button asks nothing.
    session.addNewIndividual();
    session.formCommand(FormCommand::printIndividual);
    EXPECT_TRUE(ui.transcript.empty());
    EXPECT_EQ(log.printers, 0);
}

TEST_F(SessionAddressTest, ThePrintButtonIsGreyWhileALinkIsBeingMade) {
    session.showIndividualDetails(1);
    EXPECT_TRUE(session.forms.individual.printEnabled);
    // Activating the form while a newChild2 link is being made greys the print button, and the
    // print command is then ignored. Cancel makes it available again.
    session.forms.linkPurpose = purpose::newChild2;
    session.formCommand(FormCommand::individualActivate);
    EXPECT_FALSE(session.forms.individual.printEnabled);
    session.formCommand(FormCommand::printIndividual);
    EXPECT_TRUE(ui.transcript.empty());
    session.formCommand(FormCommand::individualCancel);
    EXPECT_TRUE(session.forms.individual.printEnabled);
}

} // namespace
} // namespace kinloft
