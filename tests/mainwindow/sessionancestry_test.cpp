// The ancestry chart in the session: entry points, the chart's labels,
// printing with Cancel Print, and the bitmap file.

#include "mainwindow/session.h"

#include "charts/ancestrytexts.h"
#include "charts/chartfamilies.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "gedcom/gedcomreader.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/nameselection.h"
#include "support/recordingsurface.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;
using Lines = std::vector<std::string>;

// True when any line holds part as a substring, and false for an empty list. The quotes in the
// callers' fragments tie a match to a whole printed text.
bool contains(const Lines &lines, const std::string &part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &l) { return l.find(part) != std::string::npos; });
}

// Reads in binary so the bytes compare exactly, with no newline translation.
std::string readFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// What the printers and pictures made by the session did, kept after the
// session has let go of them.
struct Log {
    // The number of LoggedPrinter objects built, meaning the printers the session took.
    int printers = 0;
    Lines printed;   // operations of the last printer
    Lines delivered; // what it delivered
    // The number of LoggedPicture objects built. Printing draws no picture, so a print-only test
    // expects 0.
    int pictures = 0;
    Lines drawn; // what the last picture delivered
    // Read each time bitmapBytes is called, so a test can switch encoding failure on or off
    // between saves.
    bool encodeFails = false;
};

// A RecordingSurface that copies its record into the Log when the session destroys it. Unlike the
// address tests' surface, it never fails.
class LoggedPrinter : public test::RecordingSurface {
public:
    explicit LoggedPrinter(Log &log) : m_log(log) { ++m_log.printers; }
    ~LoggedPrinter() override {
        m_log.printed = operations;
        m_log.delivered = delivered;
    }

private:
    Log &m_log;
};

// A chart area of 120 cells by 40 lines whose bitmap is "BM" and the lines
// drawn.
class LoggedPicture : public ChartPicture {
public:
    // Each picture records its texts on its own 120 by 40 surface. Its destructor copies them to
    // drawn, so the log keeps only the last picture's.
    explicit LoggedPicture(Log &log) : m_log(log), m_surface(120, 40) { ++m_log.pictures; }
    ~LoggedPicture() override { m_log.drawn = m_surface.delivered; }
    PageSurface &surface() override { return m_surface; }
    // The bytes are "BM" followed by each delivered line and a newline, so a saved .bmp can be
    // searched for the chart's texts. An encoding failure returns nullopt.
    std::optional<std::string> bitmapBytes() override {
        if (m_log.encodeFails) return std::nullopt;
        std::string bytes = "BM";
        for (const std::string &line : m_surface.delivered)
            bytes += line + "\n";
        return bytes;
    }

private:
    Log &m_log;
    test::RecordingSurface m_surface;
};

class SessionAncestryTest : public ::testing::Test {
protected:
    // The family is loaded with no extra addresses, a file named smith.ged, and factories for
    // printers and pictures that log to the fixture.
    void SetUp() override {
        session.startUp();
        session.db = test::smithFamily();
        session.view.fileInMemory = true;
        session.currentFileName = "smith.ged";
        session.printerFactory = [this](SessionUi &, const std::string &) {
            return std::unique_ptr<PageSurface>(std::make_unique<LoggedPrinter>(log));
        };
        session.pictureFactory = [this] {
            return std::unique_ptr<ChartPicture>(std::make_unique<LoggedPicture>(log));
        };
        session.showAlphabeticList();
        // A scratch folder named after the process id and the test's name, emptied before use so
        // leftovers from a run that crashed cannot affect this one.
        dir = fs::temp_directory_path() /
              ("kinloft-sessionancestry-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Finds the alphabetic-list row whose number reads as n. A missing name records a failure and
    // returns -1.
    int alphabeticLine(std::int16_t n) const {
        const Lines &lines = session.view.list3Lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (numberFromAlphabeticLine(lines[i]) == n) return static_cast<int>(i);
        ADD_FAILURE() << "no line for " << n;
        return -1;
    }
    // The chart of n on screen, through the menu and a name click.
    void showChartOf(std::int16_t n) {
        // Selecting the menu item and then clicking the name is the path a user takes; the asserts
        // check that the chart of n is drawn.
        session.command(Command::showAncestry);
        session.clickListLine(3, alphabeticLine(n));
        ASSERT_EQ(session.chartSubject, n);
        ASSERT_TRUE(session.view.ancestryChartShown);
    }
    // Lists the filled slots from 1 to kAncestrySlotCount. Slot n's father is in 2n and its mother
    // in 2n+1: the chart of 7 puts 6 in slot 2 and 4 in slot 3, and 4's parents 1 and 2 in slots 6
    // and 7.
    std::map<int, std::int16_t> shownSlots() const {
        std::map<int, std::int16_t> out;
        for (int n = 1; n <= kAncestrySlotCount; ++n)
            if (const std::int16_t v = session.ancestorTable[static_cast<std::size_t>(n)])
                out[n] = v;
        return out;
    }
    // Every Command button from 1 to 13 must be visible exactly when listed, so an empty list
    // means all of them are hidden.
    void expectButtons(std::initializer_list<int> shown) {
        for (int button = 1; button <= 13; ++button)
            EXPECT_EQ(session.view.commandVisible[static_cast<std::size_t>(button)],
                      std::find(shown.begin(), shown.end(), button) != shown.end())
                << "Command" << button;
    }

    ScriptedUi ui;
    OptionsHost host;
    Session session{ui, host};
    Log log;
    fs::path dir;
};

TEST_F(SessionAncestryTest, DisplayWaitsForANameThenDrawsTheChart) {
    session.command(Command::showAncestry);
    EXPECT_EQ(session.pendingAction, actionShowAncestry);
    EXPECT_EQ(session.view.actionBanner, kBannerShowAncestry);
    EXPECT_TRUE(session.view.list3Visible);
    EXPECT_FALSE(session.view.picture1Visible);

    // Saved so the test can show the picture was redrawn: the revision must go up once the chart
    // is drawn.
    const unsigned revision = session.view.pictureRevision;
    // A click that completes a waiting chart returns no pop-up menu; it draws the chart and clears
    // the pending action.
    EXPECT_FALSE(session.clickListLine(3, alphabeticLine(7)));
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_TRUE(session.view.picture1Visible);
    EXPECT_TRUE(session.view.ancestryChartShown);
    EXPECT_FALSE(session.view.picture1White);
    EXPECT_GT(session.view.pictureRevision, revision);
    EXPECT_FALSE(session.view.list1Visible || session.view.list2Visible ||
                 session.view.list3Visible);
    expectButtons({1, 7, 10});
    EXPECT_EQ(session.view.actionBanner, ancestryScreenBanner("Dora White"));
    EXPECT_EQ(session.chartSubject, 7);
    EXPECT_EQ(session.lastAncestryShown, 7);
    EXPECT_TRUE(session.view.closeDisplayEnabled);
    EXPECT_EQ(shownSlots(), (std::map<int, std::int16_t>{{1, 7}, {2, 6}, {3, 4}, {6, 1}, {7, 2}}));
    EXPECT_FALSE(ui.busyNow);

    // Asking for another chart clears the area and leaves it visible; the
    // list comes back for the name.
    session.command(Command::showAncestry);
    EXPECT_TRUE(session.view.picture1Visible);
    EXPECT_FALSE(session.view.ancestryChartShown);
    EXPECT_TRUE(session.view.list3Visible);
    expectButtons({});
    EXPECT_EQ(session.view.actionBanner, kBannerShowAncestry);
    session.clickListLine(3, alphabeticLine(7));

    // Close Chart.
    session.command(Command::closeDisplay);
    EXPECT_FALSE(session.view.picture1Visible);
    EXPECT_FALSE(session.view.ancestryChartShown);
    expectButtons({});
    EXPECT_TRUE(session.view.list3Visible);
    EXPECT_EQ(session.view.actionBanner, kBannerDataLoaded);
    EXPECT_FALSE(session.view.closeDisplayEnabled);
}

TEST_F(SessionAncestryTest, AChartKeepsNothingOfTheChartBeforeAndTheDoubleClickRepeatsIt) {
    // Before any chart the double click adds nothing to the click.
    session.command(Command::showAncestry, true);
    // With no chart drawn yet, the repeat leaves the session waiting for a name as showAncestry
    // left it.
    session.command(Command::repeatAncestry, true);
    EXPECT_EQ(session.pendingAction, actionShowAncestry);
    EXPECT_FALSE(session.view.ancestryChartShown);

    showChartOf(7);
    showChartOf(8);
    // The chart of 8 keeps no slot from the chart of 7 drawn before it.
    EXPECT_EQ(shownSlots(), (std::map<int, std::int16_t>{{1, 8}, {2, 1}, {3, 3}}));
    session.command(Command::idList);
    EXPECT_FALSE(session.view.picture1Visible);

    session.command(Command::showAncestry, true);
    // After another list has replaced the chart, the repeat draws 8's chart straight away and
    // makes 8 current.
    session.command(Command::repeatAncestry, true);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_TRUE(session.view.picture1Visible);
    EXPECT_EQ(session.chartSubject, 8);
    EXPECT_EQ(session.currentIndividual, 8);
    EXPECT_EQ(shownSlots(), (std::map<int, std::int16_t>{{1, 8}, {2, 1}, {3, 3}}));

    // A file loaded or begun forgets the subject.
    session.lastAncestryShown = 0;
    session.command(Command::repeatAncestry, true);
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(SessionAncestryTest, LabelClicksPickTheAncestorUnderThem) {
    // Individual 1 is highlighted, so the menu opened on that label offers to turn the highlight
    // off.
    session.db.individual(1).printTags = kTagHighlight;
    showChartOf(4);
    const std::int16_t before = session.currentIndividual;
    // ident(0), labels beyond the 32, empty slots and numbers outside the
    // file do nothing.
    session.ancestorTable[5] = 50;
    for (int n : {0, 5, 9, 33, -1})
        EXPECT_FALSE(session.clickAncestryLabel(n)) << n;
    EXPECT_EQ(session.currentIndividual, before);

    // Nothing pending: the pop-up menu for the father, without its hide item.
    const std::optional<PopupMenu> menu = session.clickAncestryLabel(2);
    ASSERT_TRUE(menu);
    EXPECT_EQ(session.currentIndividual, 1);
    EXPECT_EQ(session.popupSource, popupAncestryLabel);
    // -1 because the menu came from a chart label, not from a list line.
    EXPECT_EQ(session.popupLineIndex, -1);
    EXPECT_FALSE(menu->hideVisible);
    EXPECT_EQ(menu->highlightCaption, kHighlightOffCaption);

    // Its "Show ancestry chart" draws his chart.
    session.popupCommand(PopupItem::ancestryChart);
    EXPECT_EQ(session.chartSubject, 1);
    // Individual 1 has no parents in the chart, so his chart fills slot 1 only.
    EXPECT_EQ(shownSlots(), (std::map<int, std::int16_t>{{1, 1}}));
    EXPECT_EQ(session.pendingAction, actionNone);

    // A traditional tree waiting for a name is not made from a label.
    showChartOf(4);
    // A traditional tree waiting for a name ignores label clicks: the pending action and the chart
    // both stay.
    session.pendingAction = actionShowTree;
    EXPECT_FALSE(session.clickAncestryLabel(3));
    EXPECT_EQ(session.pendingAction, actionShowTree);
    EXPECT_TRUE(session.view.ancestryChartShown);

    // A relationship search keeps the chart and takes its first person
    // from a label.
    session.pendingAction = actionNone;
    session.command(Command::findRelationship);
    EXPECT_TRUE(session.view.ancestryChartShown);
    // Label 3 is the mother of 4, individual 2. She becomes the first person of the search, and
    // the session then waits for the second.
    EXPECT_FALSE(session.clickAncestryLabel(3));
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);
    EXPECT_EQ(session.relationFirst, 2);

    // The pop-up's descendants chart of a label is drawn at once.
    session.pendingAction = actionNone;
    // The pop-up's descendants chart is drawn at once as a list, which hides the picture and takes
    // the labels with it.
    ASSERT_TRUE(session.clickAncestryLabel(3));
    session.command(Command::popupDescendantsChart);
    EXPECT_EQ(session.chartSubject, 2);
    EXPECT_TRUE(session.view.list1Visible);
    EXPECT_FALSE(session.view.picture1Visible);
    EXPECT_TRUE(contains(session.view.list1Lines, "Mary Jones [2]"));
    // Its labels are gone with the chart, also when the descendants chart
    // came without closing the display first.
    EXPECT_FALSE(session.clickAncestryLabel(1));
    showChartOf(4);
    // Repeating descendants from the ancestry chart replaces it without a Close Display. The old
    // labels stop working, and 5, the tree's subject, is current.
    session.lastTreeShown = 5;
    session.command(Command::repeatDescendants, true);
    EXPECT_FALSE(session.view.picture1Visible);
    EXPECT_FALSE(session.clickAncestryLabel(1));
    EXPECT_EQ(session.currentIndividual, 5);
}

TEST_F(SessionAncestryTest, PopUpItemOfAListLineShowsTheChartOfThatName) {
    // A click on a list line with nothing pending returns the pop-up menu, and its ancestry item
    // draws that name's chart.
    ASSERT_TRUE(session.clickListLine(3, alphabeticLine(8)));
    session.command(Command::popupAncestryChart);
    EXPECT_EQ(session.chartSubject, 8);
    EXPECT_TRUE(session.view.picture1Visible);
    EXPECT_FALSE(session.view.list3Visible);
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(SessionAncestryTest, PrintChartPrintsTheChartOnScreenAtOnce) {
    showChartOf(4);
    // Label 2 makes another person current, yet the default title still names the chart's subject.
    session.clickAncestryLabel(2); // the pop-up's name is not the chart's
    ui.inputs = {std::string("Alice's people")};
    bool seenWhilePrinting = false;
    // Called at each yield during printing, to check that the printing state, the Cancel Print
    // button and the busy state are all on while the rows are sent.
    ui.onYield = [&](int) {
        seenWhilePrinting = seenWhilePrinting ||
                            (session.printing() && session.view.printCancelVisible && ui.busyNow);
    };
    session.command(Command::printAncestry);

    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0], "input \"Tree Title\": \"Enter title for tree\" default "
                                "\"Ancestry chart for Alice Smith\" -> \"Alice's people\"");
    EXPECT_TRUE(seenWhilePrinting);
    // The test expects exactly this many yields for a full print of this chart.
    EXPECT_EQ(ui.yields, 127);
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(contains(log.delivered, "\"Alice's people\""));
    EXPECT_TRUE(contains(log.delivered, "\"Mary \""));
    EXPECT_TRUE(contains(log.delivered, "\"File smith.ged updated 01-Mar-24\""));
    EXPECT_EQ(session.view.actionBanner, kBannerAncestryPrinted);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(session.printing());
    EXPECT_FALSE(session.view.printCancelVisible);
    EXPECT_FALSE(ui.busyNow);
    // The chart stays on screen.
    EXPECT_TRUE(session.view.picture1Visible);
    EXPECT_TRUE(session.view.ancestryChartShown);
    expectButtons({1, 7, 10});
}

TEST_F(SessionAncestryTest, WithThePreviewOnPrintChartWaitsToBeLookedAt) {
    // With the preview on, the chart is only delivered once the preview is accepted; closing the
    // preview cancels the print.
    session.command(Command::printPreview);
    showChartOf(4);
    ui.inputs = {std::string("Alice's people")};
    ui.previewAnswers = {false};
    session.command(Command::printAncestry);
    EXPECT_EQ(ui.transcript.back(), "preview 1 pages -> Close");
    EXPECT_TRUE(log.delivered.empty());
    EXPECT_EQ(session.view.actionBanner, kBannerPrintCancelled);
    EXPECT_FALSE(session.printing());

    ui.inputs = {std::string("Alice's people")};
    ui.previewAnswers = {true};
    session.command(Command::printAncestry);
    EXPECT_TRUE(contains(log.delivered, "\"Alice's people\""));
    EXPECT_EQ(session.view.actionBanner, kBannerAncestryPrinted);
    EXPECT_TRUE(session.view.picture1Visible);
}

TEST_F(SessionAncestryTest, SendToPrinterWithoutAChartWaitsForAName) {
    // With no chart on screen, the session waits for a name and takes no printer until the click.
    session.command(Command::printAncestry);
    EXPECT_EQ(session.pendingAction, actionPrintAncestry);
    EXPECT_EQ(session.view.actionBanner, kBannerPrintAncestryClick);
    EXPECT_TRUE(session.view.list3Visible);
    EXPECT_EQ(log.printers, 0);

    ui.inputs = {std::string("Dora")};
    // The click prints the chart of 7 without ever showing the picture, and the alphabetic list
    // stays on screen.
    session.clickListLine(3, alphabeticLine(7));
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(contains(log.delivered, "\"Carl \""));
    EXPECT_EQ(session.view.actionBanner, kBannerAncestryPrinted);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(session.view.picture1Visible);
    EXPECT_TRUE(session.view.list3Visible);

    // Without a file the menu item and Command7 do nothing.
    session.view.fileInMemory = false;
    session.command(Command::printAncestry);
    EXPECT_EQ(session.pendingAction, actionNone);
    session.view.fileInMemory = true;

    // No printer.
    session.printerFactory = nullptr;
    // With no factory, the click after the command ends with the no-printer banner and clears the
    // wait.
    session.command(Command::printAncestry);
    session.clickListLine(3, alphabeticLine(7));
    EXPECT_EQ(session.view.actionBanner, printingCancelledBanner(kNoPrinter));
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(SessionAncestryTest, CancelPrintStopsAtTheNextRow) {
    showChartOf(7);
    ui.inputs = {std::string("Dora")};
    // At yield 40, other commands and label clicks are tried and ignored while the print is still
    // pending; then the print is cancelled.
    ui.onYield = [&](int yield) {
        if (yield != 40) return;
        // Nothing else starts meanwhile.
        session.command(Command::showAncestry);
        session.command(Command::saveAncestryBitmap);
        EXPECT_FALSE(session.clickAncestryLabel(1));
        EXPECT_EQ(session.pendingAction, actionPrintAncestry);
        // The Yes is queued just before cancelPrint so it answers any question that call asks.
        ui.answers.push_back(Answer::yes);
        session.cancelPrint();
    };
    session.command(Command::printAncestry);
    // Cancelling stops the rows at once: no yield comes after the 40th, nothing is delivered, and
    // the last operation is an abort.
    EXPECT_EQ(ui.yields, 40);
    EXPECT_TRUE(log.delivered.empty());
    EXPECT_EQ(log.printed.back(), "abort");
    // Dora's father is on row 32, her mother on row 96.
    EXPECT_TRUE(contains(log.printed, "\"Carl \""));
    EXPECT_FALSE(contains(log.printed, "\"Alice \""));
    EXPECT_EQ(session.view.actionBanner, printingCancelledBanner(""));
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(session.view.picture1Visible);
    EXPECT_TRUE(session.view.list3Visible);
    EXPECT_FALSE(ui.busyNow);
    // Printing builds no ChartPicture, so the factory is never called.
    EXPECT_EQ(log.pictures, 0);
}

TEST_F(SessionAncestryTest, BitmapFileHoldsTheChartOnWhiteWithItsTexts) {
    // Individual 6 is highlighted, but the bitmap's white background must not carry the highlight
    // colour.
    session.db.individual(6).printTags = kTagHighlight;
    showChartOf(7);
    session.clickAncestryLabel(2); // Carl is picked: the dialog proposes his name
    // The first path returned, UNTITLED, does not end the dialog: the second entry is used, and
    // .bmp is added to it.
    ui.files = {(dir / "UNTITLED").string(), (dir / "dora").string()};
    session.command(Command::saveAncestryBitmap);

    ASSERT_EQ(ui.transcript.size(), 3u);
    EXPECT_EQ(ui.transcript[0], "save \"Bitmap files|*.bmp|\" proposed \"Carl White.bmp\" -> \"" +
                                    (dir / "UNTITLED").string() + "\"");
    const std::string written = readFile(dir / "dora.bmp");
    ASSERT_EQ(written.substr(0, 2), "BM");
    EXPECT_NE(written.find("\"Ancestry chart for ... Dora White\""), std::string::npos);
    EXPECT_NE(written.find("\"Produced using Kinloft v4.00\""), std::string::npos);
    EXPECT_NE(written.find("\"Data from file smith.ged updated 01-Mar-24\""), std::string::npos);
    EXPECT_NE(written.find("\"Carl White [6] "), std::string::npos);
    // White: no highlight colour.
    EXPECT_EQ(written.find("colour 0,0,255"), std::string::npos);
    EXPECT_EQ(session.view.actionBanner, kBannerBitmapSaved);
    EXPECT_EQ(session.view.fileBanner, "Gedcom format file smith.ged now in memory");
    EXPECT_FALSE(session.view.picture1White);
    EXPECT_TRUE(session.view.ancestryChartShown);
    // Saving leaves the chart, its background and the subject as current again, even though the
    // label click had made 6 current.
    EXPECT_EQ(session.currentIndividual, 7);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(ui.busyNow);
}

TEST_F(SessionAncestryTest, AFailedBitmapLeavesTheFileThereAsItWas) {
    showChartOf(7);
    const fs::path existing = dir / "dora.bmp";
    // A file already there, to show that no failed save replaces or truncates it.
    std::ofstream(existing) << "older picture";
    const std::string reason = "the picture could not be made into a bitmap";
    struct Case {
        const char *what;
        std::optional<std::string> file;
        bool encodeFails;
        bool noPicture;
        std::string description;
        bool white;
    };
    // Each case expects its own cancellation text. white is the background the area keeps: only
    // the cancelled dialog leaves it un-whitened.
    const Case cases[] = {
        {"dialog cancelled", std::nullopt, false, false, kTextNoFileChosen, false},
        {"not encoded", existing.string(), true, false, reason, true},
        {"no picture", existing.string(), false, true, kNoChartPicture, true},
        {"no folder", (dir / "none" / "x.bmp").string(), false, false, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui.transcript.clear();
        session.view.picture1White = false;
        ui.files = {c.file};
        // Only an existing target needs the overwrite answer, so Yes is queued just for those
        // cases.
        if (c.file == existing.string()) ui.answers = {Answer::yes};
        log.encodeFails = c.encodeFails;
        if (c.noPicture) session.pictureFactory = nullptr;
        session.command(Command::saveAncestryBitmap);
        // A failed write reports the system's reason.
        const std::string &banner = session.view.actionBanner;
        // An empty description means the write itself failed: the banner then carries the system's
        // reason, so it is longer than the banner with no reason.
        if (c.description.empty()) {
            EXPECT_EQ(banner.rfind("Saving Cancelled ", 0), 0u) << banner;
            EXPECT_GT(banner.size(), textSavingCancelledBanner("").size());
        } else {
            EXPECT_EQ(banner, textSavingCancelledBanner(c.description));
            EXPECT_EQ(ui.transcript.back(),
                      "tell \"Saving was unsuccessful\": \"Saving Cancelled ... " + c.description +
                          " ...  Your chart has NOT been saved to disk\" [warning]");
        }
        EXPECT_EQ(ui.transcript.back().rfind("tell \"Saving was unsuccessful\"", 0), 0u);
        EXPECT_EQ(readFile(existing), "older picture");
        // The area keeps the background it had when the save failed.
        EXPECT_EQ(session.view.picture1White, c.white);
        EXPECT_FALSE(ui.busyNow);
    }
    // The failed save must not create the missing folder.
    EXPECT_FALSE(fs::exists(dir / "none"));
}

} // namespace
} // namespace kinloft
