// The compact descendants chart in the session: entry points, the chart
// list's clicks, printing with Cancel Print, the text file and Refresh.

#include "mainwindow/session.h"

#include "charts/chartfamilies.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "charts/pageframe.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/nameselection.h"
#include "support/recordingsurface.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;
using Lines = std::vector<std::string>;

// What the printers made by the session printed, kept after the session
// has let go of them.
struct PrintLog {
    // Incremented once for each LoggedSurface constructed, so a test can tell whether the session
    // asked its factory for a printer at all: it stays at 0 while the session is still waiting for
    // a name.
    int printers = 0;
    // Both lists are copied over from the surface only when it is destroyed. The cancel test
    // expects delivered to be empty after an abort while operations still holds what was drawn
    // before it.
    Lines operations;
    Lines delivered;
    // How the next printer behaves.
    bool abortSucceeds = true;
    // Copied into each new surface by its constructor. The failure test sets 12 and expects the
    // printout to end with the reason "Printer not ready" and with nothing delivered.
    std::size_t failFrom = 0;
};

// The session owns each surface through the unique_ptr its factory returns and destroys it when
// the printout ends. This subclass therefore copies its settings in from the log when made and
// copies its recording out to the log when destroyed.
class LoggedSurface : public test::RecordingSurface {
public:
    // The settings are read at construction, so a test must change log.abortSucceeds or
    // log.failFrom before the printout starts; a change made later does not reach a printer
    // already made.
    explicit LoggedSurface(PrintLog &log) : m_log(log) {
        ++m_log.printers;
        abortSucceeds = log.abortSucceeds;
        failFrom = log.failFrom;
    }
    // Each destruction overwrites the log's lists, so after several printouts the log holds only
    // the last printer's record, while printers keeps the running count.
    ~LoggedSurface() override {
        m_log.operations = operations;
        m_log.delivered = delivered;
    }

private:
    // Refers to the fixture's log, which the factory lambda passes in for every printer.
    PrintLog &m_log;
};

// The test rfind(prefix, 0) == 0 is a starts-with check: with prefix "end", the lines {"end",
// "abort"} give 1.
std::size_t countStarting(const Lines &lines, const std::string &prefix) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const auto &l) { return l.rfind(prefix, 0) == 0; }));
}

// Matches a fragment anywhere in a line. Tests pass quoted pieces such as "\"Dora " so that only a
// drawn string beginning with that name counts.
bool contains(const Lines &lines, const std::string &part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &l) { return l.find(part) != std::string::npos; });
}

// Each test starts with the Smith family in memory as smith.ged, the alphabetic background list
// showing, and printers that report into log.
class SessionChartTest : public ::testing::Test {
protected:
    // startUp runs before db and the file fields are replaced. The alphabetic list is shown last
    // so that list3Lines exists for alphabeticLine to search.
    void SetUp() override {
        session.startUp();
        session.db = test::smithFamily();
        session.view.fileInMemory = true;
        session.currentFileName = "smith.ged";
        // Both arguments are ignored; every printer the session asks for is a fresh LoggedSurface
        // on the same log.
        session.printerFactory = [this](SessionUi &, const std::string &) {
            return std::unique_ptr<PageSurface>(std::make_unique<LoggedSurface>(log));
        };
        session.showAlphabeticList();
    }

    // Index of individual n's line in the alphabetic list.
    int alphabeticLine(std::int16_t n) const {
        // Takes the first line whose number matches. A miss records a non-fatal failure and
        // returns -1, so the test goes on and fails at its later checks instead of stopping here.
        const Lines &lines = session.view.list3Lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (numberFromAlphabeticLine(lines[i]) == n) return static_cast<int>(i);
        ADD_FAILURE() << "no line for " << n;
        return -1;
    }
    // Index of the chart line that names n.
    int chartLine(std::int16_t n) const {
        const Lines &lines = session.view.list1Lines;
        // For n = 4 the mark is "[4]", which cannot match a line naming "[14]", because the
        // bracket has to come right before the digit.
        const std::string mark = "[" + std::to_string(n) + "]";
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(mark) != std::string::npos) return static_cast<int>(i);
        // As in alphabeticLine, a missing name adds a failure and yields -1 rather than ending the
        // test.
        ADD_FAILURE() << "no chart line for " << n;
        return -1;
    }
    // The chart of n on screen, through the menu and a name click.
    void showChartOf(std::int16_t n) {
        // The menu step only sets the pending chart action; the click on list 3 completes it. The
        // ASSERT returns only from this helper, not from the calling test.
        session.showDescendantsChart();
        session.clickListLine(3, alphabeticLine(n));
        ASSERT_EQ(session.chartSubject, n);
    }
    Lines expectedChart(std::int16_t n) {
        DescendantWalk walk;
        // Built separately from the session's current db and options with a fresh walk, so the
        // expected lines follow any option changed during the test, such as dates switched off.
        return screenChart(session.db, session.options, walk, n).lines;
    }
    void expectChartButtons(bool shown) {
        // Buttons 2, 5 and 8 go together with a shown chart. Button 13 is Refresh Display, which a
        // chart being shown or closed must leave hidden.
        for (int button : {2, 5, 8})
            EXPECT_EQ(session.view.commandVisible[static_cast<std::size_t>(button)], shown)
                << "Command" << button;
        EXPECT_FALSE(session.view.commandVisible[13]);
    }

    ScriptedUi ui;
    OptionsHost host;
    // The session takes ui and host by reference, so those two members must be declared, and so
    // built, before it. The factory only reaches log when it is called, which is after
    // construction.
    Session session{ui, host};
    PrintLog log;
};

TEST_F(SessionChartTest, DisplayWaitsForANameThenShowsTheChart) {
    // A stale chart is planted to show that asking for a chart empties list 1 while the name is
    // still awaited.
    session.view.list1Visible = true;
    session.view.list1Lines = {"old chart"};
    session.showDescendantsChart();
    EXPECT_EQ(session.pendingAction, actionShowDescendants);
    EXPECT_EQ(session.view.actionBanner, kBannerShowDescendants);
    EXPECT_TRUE(session.view.list3Visible);
    // The chart list stays, empty, behind the background list.
    EXPECT_TRUE(session.view.list1Visible);
    EXPECT_TRUE(session.view.list1Lines.empty());

    // Completing a pending action returns no pop-up menu, so the click reports false even though
    // the chart is made.
    EXPECT_FALSE(session.clickListLine(3, alphabeticLine(1)));
    EXPECT_EQ(session.view.list1Lines, expectedChart(1));
    EXPECT_EQ(session.view.list1Lines.front(), "");
    EXPECT_TRUE(session.view.list1Visible);
    EXPECT_FALSE(session.view.list2Visible);
    EXPECT_FALSE(session.view.list3Visible);
    expectChartButtons(true);
    EXPECT_TRUE(session.view.closeDisplayEnabled);
    EXPECT_EQ(session.view.actionBanner, screenChartBanner("John Smith"));
    EXPECT_EQ(session.chartSubject, 1);
    EXPECT_EQ(session.lastTreeShown, 1);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(ui.busyNow);
    // An empty transcript means the display raised no message box or question.
    EXPECT_TRUE(ui.transcript.empty());

    // Close Chart brings the background list back.
    session.closeDisplay();
    EXPECT_FALSE(session.view.list1Visible);
    EXPECT_TRUE(session.view.list3Visible);
    expectChartButtons(false);
    EXPECT_FALSE(session.view.closeDisplayEnabled);
}

TEST_F(SessionChartTest, DoubleClickOnTheIconShowsTheLastChartAgain) {
    session.repeatDescendantsChart(); // no chart yet: nothing
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(session.view.list1Visible);

    // Individual 4 is Alice. Setting currentIndividual to 2 afterwards shows that the repeat uses
    // the remembered chart subject, not the current individual.
    showChartOf(4);
    session.closeDisplay();
    session.currentIndividual = 2;
    // The icon's first click asks for a name; the second shows Alice again.
    session.showDescendantsChart();
    session.repeatDescendantsChart();
    EXPECT_EQ(session.view.list1Lines, expectedChart(4));
    EXPECT_EQ(session.chartSubject, 4);
    EXPECT_EQ(session.pendingAction, actionNone);
    expectChartButtons(true);

    // Nothing is remembered once another file is begun.
    session.newFile();
    session.repeatDescendantsChart();
    EXPECT_FALSE(session.view.list1Visible);
}

TEST_F(SessionChartTest, ChartLineClicks) {
    showChartOf(1);
    const int alice = chartLine(4);

    // Nothing pending: the pop-up menu for the line's individual, with the
    // separator before the tag items while Print Chart shows.
    session.db.individual(4).printTags = kTagHighlight;
    std::optional<PopupMenu> menu = session.clickChartLine(alice);
    ASSERT_TRUE(menu);
    EXPECT_EQ(session.currentIndividual, 4);
    EXPECT_EQ(session.popupSource, popupChartList);
    EXPECT_EQ(session.popupLineIndex, alice);
    EXPECT_EQ(session.popupLineText, session.view.list1Lines[static_cast<std::size_t>(alice)]);
    EXPECT_EQ(menu->highlightCaption, kHighlightOffCaption);
    EXPECT_TRUE(menu->separatorBeforeTagsVisible);
    // Hiding command 5 (Print Chart) must drop the separator; it is shown again afterwards so the
    // later clicks run with the usual buttons.
    session.view.commandVisible[5] = false;
    menu = session.clickChartLine(alice);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->separatorBeforeTagsVisible);
    session.view.commandVisible[5] = true;

    // A line without a number does nothing.
    EXPECT_FALSE(session.clickChartLine(0));
    EXPECT_EQ(session.currentIndividual, 4);

    // A chart code pending: the chart is made for the individual already
    // picked, whatever line is clicked.
    session.pendingAction = actionShowDescendants;
    // The click falls on individual 5's line, yet the chart is made for 4, the individual picked
    // by the earlier click.
    session.clickChartLine(chartLine(5));
    EXPECT_EQ(session.chartSubject, 4);
    EXPECT_EQ(session.view.list1Lines, expectedChart(4));

    // Any other code takes the clicked line's individual.
    session.pendingAction = actionFindRelationFirst;
    // The first half of the relationship search takes 7 from the clicked line and moves on to wait
    // for the second person.
    session.clickChartLine(chartLine(7));
    EXPECT_EQ(session.currentIndividual, 7);
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);
    session.pendingAction = actionNone;

    // Without a file in memory the list takes no clicks.
    session.view.fileInMemory = false;
    // With no file in memory the click is refused and the current individual stays 7.
    EXPECT_FALSE(session.clickChartLine(chartLine(6)));
    EXPECT_EQ(session.currentIndividual, 7);
}

TEST_F(SessionChartTest, PopUpItemShowsTheChartOfTheClickedName) {
    // From a background list.
    ASSERT_TRUE(session.clickListLine(3, alphabeticLine(4)));
    session.popupCommand(PopupItem::descendantsChart);
    EXPECT_EQ(session.chartSubject, 4);
    EXPECT_EQ(session.view.list1Lines, expectedChart(4));
    EXPECT_EQ(session.pendingAction, actionNone);

    // From a line of the chart itself: the chart of that line's individual.
    ASSERT_TRUE(session.clickChartLine(chartLine(7)));
    session.popupCommand(PopupItem::descendantsChart);
    EXPECT_EQ(session.chartSubject, 7);
    EXPECT_EQ(session.view.list1Lines, expectedChart(7));
    expectChartButtons(true);
}

TEST_F(SessionChartTest, AChartTooLongForTheListKeepsItsFirstLines) {
    // A capacity of 4 lines is far below the Smith chart's length, so the truncation path is
    // taken.
    session.listCapacity = 4;
    showChartOf(1);
    const Lines whole = expectedChart(1);
    ASSERT_GT(whole.size(), 4u);
    EXPECT_EQ(session.view.list1Lines, Lines(whole.begin(), whole.begin() + 4));
    ASSERT_EQ(ui.transcript.size(), 1u);
    // The failure message, and that the chart was cut.
    EXPECT_EQ(ui.transcript[0], std::string("tell \"") + kChartMemoryTitle + "\": \"" +
                                    kChartMemoryText + "\n\nThe chart was cut short: only its "
                                    "first 4 lines are shown.\" [warning]");
    // The chart buttons stay hidden for a chart that was cut, but Close Display is still offered.
    expectChartButtons(false);
    EXPECT_TRUE(session.view.closeDisplayEnabled);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(ui.busyNow);
}

TEST_F(SessionChartTest, PrintChartPrintsTheChartOnScreen) {
    showChartOf(1);
    session.currentIndividual = 7; // a click on a line does not change the chart printed
    // Queued answer for the title box that the printout asks for first.
    ui.inputs = {std::string("The Smiths")};
    bool seenWhilePrinting = false;
    // Called at each yield of the printout. It records whether printing, the Cancel Print button
    // and the busy state were ever seen all at once.
    ui.onYield = [&](int) {
        seenWhilePrinting = seenWhilePrinting ||
                            (session.printing() && session.view.printCancelVisible && ui.busyNow);
    };
    session.printDescendants();

    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0], "input \"Tree Title\": \"Enter title for tree\" default "
                                "\"Descendants chart for John Smith\" -> \"The Smiths\"");
    EXPECT_TRUE(seenWhilePrinting);
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(contains(log.delivered, "\"The Smiths\""));
    EXPECT_TRUE(contains(log.delivered, "\"Dora "));
    EXPECT_TRUE(contains(log.delivered, "\"File smith.ged updated 01-Mar-24\""));
    EXPECT_EQ(countStarting(log.operations, "end"), 1u);
    EXPECT_EQ(session.view.actionBanner, kBannerPrintingComplete);
    EXPECT_EQ(session.pendingAction, actionNone);
    // Printing the chart puts the current individual back to the chart's subject, 1, replacing the
    // 7 set above.
    EXPECT_EQ(session.currentIndividual, 1);
    EXPECT_FALSE(session.view.printCancelVisible);
    EXPECT_FALSE(session.printing());
    EXPECT_FALSE(ui.busyNow);
    // The chart stays on screen.
    EXPECT_TRUE(session.view.list1Visible);
    expectChartButtons(true);
}

TEST_F(SessionChartTest, APrintoutLongerThanTheListStopsThereAndSaysSo) {
    // The printing path is limited too: at most 4 names, with a note at the cut on the page and an
    // information box after it.
    session.listCapacity = 4;
    session.printDescendants();
    // Queued after printDescendants has already set the name as pending, because the title is
    // asked for only once the name is clicked.
    ui.inputs = {std::string("The Smiths")};
    session.clickListLine(3, alphabeticLine(1));
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(contains(log.delivered, "\"(The chart was cut short here: it stops after 4 names.)\""));
    EXPECT_FALSE(contains(log.delivered, "\"Dora "));
    EXPECT_EQ(session.view.actionBanner, kBannerPrintingComplete);
    // The first entry is the title box, the second the cut-short notice.
    ASSERT_EQ(ui.transcript.size(), 2u);
    EXPECT_EQ(ui.transcript[1], "tell \"Chart cut short\": \"The chart was cut short: only its "
                                "first 4 names are printed.\" [information]");
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(SessionChartTest, SendToPrinterWithoutAChartWaitsForAName) {
    session.printDescendants();
    EXPECT_EQ(session.pendingAction, actionPrintDescendants);
    EXPECT_EQ(session.view.actionBanner, kBannerPrintDescendantsClick);
    EXPECT_TRUE(session.view.list3Visible);
    EXPECT_EQ(log.printers, 0);

    ui.inputs = {std::string("Alice's line")};
    session.clickListLine(3, alphabeticLine(4));
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(contains(log.delivered, "\"Alice's line\""));
    EXPECT_FALSE(contains(log.delivered, "\"John "));
    EXPECT_EQ(session.view.actionBanner, kBannerPrintingComplete);
    EXPECT_EQ(session.pendingAction, actionNone);
    // Printing from a name leaves the background list showing, since no chart was put on screen.
    EXPECT_TRUE(session.view.list3Visible);

    // An empty title prints nothing.
    session.printDescendants();
    // An empty title stops the printout; the cancel banner then carries an empty reason.
    ui.inputs = {std::string()};
    session.clickListLine(3, alphabeticLine(4));
    EXPECT_EQ(session.view.actionBanner, printingCancelledBanner(""));
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(SessionChartTest, PrinterFailuresEndThePrintoutWithTheirReason) {
    showChartOf(1);
    // The printer made for this printout is set to fail, so nothing is delivered and its reason
    // reaches the banner.
    log.failFrom = 12;
    ui.inputs = {std::string("Chart")};
    session.printDescendants();
    EXPECT_TRUE(log.delivered.empty());
    EXPECT_EQ(session.view.actionBanner, printingCancelledBanner("Printer not ready"));
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(session.view.printCancelVisible);
    EXPECT_FALSE(ui.busyNow);

    // No printer at all.
    session.printerFactory = nullptr;
    session.printDescendants();
    EXPECT_EQ(session.view.actionBanner, printingCancelledBanner(kNoPrinter));
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(session.printing());
}

TEST_F(SessionChartTest, CancelPrintDiscardsThePrintout) {
    struct Case {
        const char *name;
        Answer answer;
        bool abortSucceeds;
        bool cancelled;
    };
    // Yes with a successful abort cancels. No, or Yes with an abort the printer refuses, lets the
    // printout run on to completion.
    const Case cases[] = {
        {"yes", Answer::yes, true, true},
        {"no", Answer::no, true, false},
        {"abort refused", Answer::yes, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showChartOf(1);
        // The transcript, yield count and log are reset for each case so that its counts start
        // from zero.
        ui.transcript.clear();
        ui.yields = 0;
        log = PrintLog{};
        log.abortSucceeds = c.abortSucceeds;
        ui.inputs = {std::string("Chart")};
        // Cancel Print is pressed while the printout yields before its third
        // person entry.
        ui.onYield = [&](int yield) {
            // Fires only at the third yield, that is, before the third person entry is printed.
            if (yield != 3) return;
            // An ASSERT failing here returns only from the lambda, so the printout itself still
            // runs on.
            ASSERT_TRUE(session.view.printCancelVisible);
            // The answer is queued before cancelPrint, which asks the Cancel Print question.
            ui.answers.push_back(c.answer);
            session.cancelPrint();
        };
        session.printDescendants();
        // The lambda holds c by reference, so it is cleared before c goes out of scope at the end
        // of the loop body.
        ui.onYield = nullptr;

        // The first entry is the title box, the second the cancel question.
        ASSERT_EQ(ui.transcript.size(), 2u);
        EXPECT_EQ(ui.transcript[1], std::string("ask \"") + kCancelPrintTitle + "\": \"" +
                                        kCancelPrintText + "\" [question, default Yes] -> " +
                                        test::answerName(c.answer));
        EXPECT_EQ(session.pendingAction, actionNone);
        EXPECT_FALSE(session.view.printCancelVisible);
        EXPECT_FALSE(ui.busyNow);
        if (c.cancelled) {
            EXPECT_TRUE(log.delivered.empty());
            // Alice was drawn before the cancel and Dora was not; the abort must be the last
            // operation.
            EXPECT_EQ(countStarting(log.operations, "abort"), 1u);
            // Nothing is printed after the yield that saw the cancel.
            EXPECT_EQ(log.operations.back(), "abort");
            EXPECT_TRUE(contains(log.operations, "\"Alice "));
            EXPECT_FALSE(contains(log.operations, "\"Dora "));
            EXPECT_EQ(session.view.actionBanner, kBannerPrintCancelled);
            // A cancelled printout also closes the chart and brings back the background list.
            EXPECT_FALSE(session.view.list1Visible);
            EXPECT_TRUE(session.view.list3Visible);
            expectChartButtons(false);
        } else {
            EXPECT_TRUE(contains(log.delivered, "\"Dora "));
            EXPECT_EQ(session.view.actionBanner, kBannerPrintingComplete);
            EXPECT_TRUE(session.view.list1Visible);
        }
    }

    // With nothing printing the button only hides itself.
    ui.transcript.clear();
    // With no printout running, the button only hides itself and asks nothing.
    session.view.printCancelVisible = true;
    session.cancelPrint();
    EXPECT_FALSE(session.view.printCancelVisible);
    EXPECT_TRUE(ui.transcript.empty());
}

TEST_F(SessionChartTest, NoOtherChartOrWalkStartsWhilePrinting) {
    showChartOf(1);
    const Lines chart = session.view.list1Lines;
    ui.inputs = {std::string("Chart")};
    ui.onYield = [&](int yield) {
        if (yield != 2) return;
        // Copy of the view taken before the calls, so that their lack of effect can be checked
        // field by field.
        const MainView before = session.view;
        session.showDescendantsChart();
        session.repeatDescendantsChart();
        session.printDescendants();
        session.refreshDisplay();
        session.saveChartAsTextFile();
        session.startBranchSave(actionSaveBranchRenumber);
        EXPECT_FALSE(session.clickChartLine(chartLine(4)));
        EXPECT_FALSE(session.clickListLine(3, 0));
        // The print's pending action survives every refused call.
        EXPECT_EQ(session.pendingAction, actionPrintDescendants);
        EXPECT_EQ(session.view.actionBanner, before.actionBanner);
        EXPECT_EQ(session.view.list1Lines, before.list1Lines);
        EXPECT_EQ(session.view.list3Visible, before.list3Visible);
    };
    session.printDescendants();
    // The one transcript entry is the title box: none of the refused calls raised a message or
    // question.
    EXPECT_EQ(ui.transcript.size(), 1u); // only the title box
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(contains(log.delivered, "\"Dora "));
    EXPECT_EQ(session.view.actionBanner, kBannerPrintingComplete);
    EXPECT_EQ(session.view.list1Lines, chart);
}

TEST_F(SessionChartTest, LongChartAsksAboutTheScreenLinesFirst) {
    // Bob marries three times and has twenty children each time.
    for (std::int16_t w = 0; w < 3; ++w) {
        // Wives are 80 to 82 and families 10 to 12. Children run from 20 to 79: for w = 2 and k =
        // 19 the number is 20 + 40 + 19 = 79, just below the first wife.
        const std::int16_t wife = static_cast<std::int16_t>(80 + w);
        const std::int16_t family = static_cast<std::int16_t>(10 + w);
        test::addPerson(session.db, wife, "Wife", "Other", 'F');
        test::addFamily(session.db, family, 5, wife);
        for (std::int16_t k = 0; k < 20; ++k) {
            const std::int16_t child = static_cast<std::int16_t>(20 + 20 * w + k);
            test::addPerson(session.db, child, "Kid", "Smith", 'M');
            ASSERT_TRUE(session.db.addChild(family, child));
        }
    }
    // The list is built again so that the added people have lines to click.
    session.showAlphabeticList();
    showChartOf(1);
    const std::size_t lines = session.view.list1Lines.size();
    ASSERT_GT(lines, 50u);

    // "No" answers the list-length question that a chart of more than 50 lines brings up.
    ui.answers = {Answer::no};
    session.printDescendants();
    EXPECT_EQ(ui.transcript.back(), "ask \"List length warning!\": \"" + listLengthText(lines) +
                                        "\" [information, default Yes] -> No");
    EXPECT_EQ(session.view.actionBanner, kBannerChartPreparationCancelled);
    // The printer is already made when the question is asked, but answering No leaves it without a
    // single operation.
    EXPECT_EQ(log.printers, 1);
    EXPECT_TRUE(log.operations.empty());
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(SessionChartTest, SaveAsTextFileWritesTheChartOnScreen) {
    const test::ScratchFolder scratch;
    const fs::path &dir = scratch.path();
    showChartOf(4);
    session.clickChartLine(chartLine(7)); // picks Dora; the chart is still Alice's
    // A different file banner is planted so the check below can see that saving sets it back to
    // the file-in-memory banner.
    session.view.fileBanner = "something else";
    const std::string path = (dir / "alice").string();
    // The chosen path has no extension; the test then reads the file at path plus ".txt".
    ui.files = {path};
    session.saveChartAsTextFile();

    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0],
              "save \"Text files|*.txt|\" proposed \"Alice Smith.txt\" -> \"" + path + "\"");
    std::ifstream in(path + ".txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A heading line, then the screen lines, then a blank line and the source line, all ending in
    // CRLF. Only this prefix is compared, so anything written after it is not checked.
    std::string expected = "Descendants chart for ... Alice Smith\r\n";
    for (const std::string &line : session.view.list1Lines)
        expected += line + "\r\n";
    expected += "\r\nChart produced from File smith.ged updated 01-Mar-24\r\n";
    EXPECT_EQ(text.str().substr(0, expected.size()), expected);
    EXPECT_EQ(session.view.actionBanner, kBannerTextSaved);
    EXPECT_EQ(session.view.fileBanner, fileInMemoryBanner("smith.ged"));

    // A cancelled dialog says so twice.
    ui.transcript.clear();
    // nullopt stands for a dialog closed without a file. That gives a banner and also a warning
    // box, second in the transcript after the dialog.
    ui.files = {std::nullopt};
    session.saveChartAsTextFile();
    EXPECT_EQ(session.view.actionBanner, textSavingCancelledBanner(kTextNoFileChosen));
    ASSERT_EQ(ui.transcript.size(), 2u);
    EXPECT_EQ(ui.transcript[1], "tell \"Saving was unsuccessful\": \"" +
                                    textSavingFailedMessage(kTextNoFileChosen).text +
                                    "\" [warning]");
    fs::remove_all(dir);
}

TEST_F(SessionChartTest, RefreshDrawsTheDisplayAgain) {
    showChartOf(1);
    session.options.setNumber(slot::showDates, 0);
    // Shown by hand, to check that Refresh hides it again.
    session.view.commandVisible[13] = true;
    session.refreshDisplay();
    EXPECT_EQ(session.view.list1Lines, expectedChart(1));
    EXPECT_EQ(session.view.list1Lines[1].find("1900"), std::string::npos);
    EXPECT_FALSE(session.view.commandVisible[13]);
    expectChartButtons(true);

    // A background list is built again.
    session.closeDisplay();
    // With the surname Aaron, individual 3 sorts first in the rebuilt alphabetic list.
    session.db.individual(3).surname = "Aaron";
    session.refreshDisplay();
    EXPECT_TRUE(session.view.list3Visible);
    EXPECT_EQ(numberFromAlphabeticLine(session.view.list3Lines[0]), 3);
}

} // namespace
} // namespace kinloft
