// The option dialogs in the session: what O.K. and Cancel leave, the
// Refresh Display button they show, what the compact chart prints and shows
// afterwards, the values after a save and reopen, and the print preview.

#include "mainwindow/session.h"

#include "charts/chartfamilies.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "charts/pagesetupform.h"
#include "charts/treeoptionsform.h"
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

using Lines = std::vector<std::string>;

// What the printers made by the session did, kept after the session has
// let go of them.
struct PrintLog {
    // Incremented for each LoggedSurface constructed.
    int printers = 0;
    // Filled from the surface's recording when it is destroyed, so after several printouts they
    // hold the last printer's record only.
    Lines operations;
    Lines delivered;
    // The next printer fails when its document is to go out.
    bool failAtEnd = false;
};

// Owned and destroyed by the session; it reports what it did into a fixture-owned log that
// outlives each printout.
class LoggedSurface : public test::RecordingSurface {
public:
    explicit LoggedSurface(PrintLog &log) : m_log(log) { ++m_log.printers; }
    ~LoggedSurface() override {
        m_log.operations = operations;
        m_log.delivered = delivered;
    }
    // When failAtEnd is set and a document is open, this aborts the document and reports a failure
    // instead of ending it. The early return skips the base endDocument, so nothing is delivered
    // and the banner carries "Printer not ready".
    void endDocument() override {
        if (m_log.failAtEnd && documentOpen()) {
            abortDocument();
            reportFailure({5, "Printer not ready", 0});
            return;
        }
        RecordingSurface::endDocument();
    }

private:
    PrintLog &m_log;
};

// Substring match on any line, used for drawn text and for operation words such as "abort" and
// "end".
bool contains(const Lines &lines, const std::string &part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &l) { return l.find(part) != std::string::npos; });
}

class SessionOptionsTest : public ::testing::Test {
protected:
    // Same start as the chart tests: the Smith family as smith.ged, printers logging into log, and
    // the alphabetic list showing.
    void SetUp() override {
        session.startUp();
        session.db = test::smithFamily();
        session.view.fileInMemory = true;
        session.currentFileName = "smith.ged";
        session.printerFactory = [this](SessionUi &, const std::string &) {
            return std::unique_ptr<PageSurface>(std::make_unique<LoggedSurface>(log));
        };
        session.showAlphabeticList();
    }

    // Clicks every list-3 line naming n, and only then checks the subject; a missing name is
    // caught by that ASSERT.
    void showChartOf(std::int16_t n) {
        session.showDescendantsChart();
        const Lines &lines = session.view.list3Lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (numberFromAlphabeticLine(lines[i]) == n)
                session.clickListLine(3, static_cast<int>(i));
        ASSERT_EQ(session.chartSubject, n);
    }
    Lines expectedChart(std::int16_t n) {
        // Made separately from the current db and options, so the expected lines follow option
        // changes made in the test.
        DescendantWalk walk;
        return screenChart(session.db, session.options, walk, n).lines;
    }
    // The chart on screen printed with the title "Chart".
    void printChart() {
        // Queues the title first, because printDescendants asks for it before printing.
        ui.inputs.push_back(std::string("Chart"));
        session.command(Command::printDescendants);
    }

    test::ScriptedUi ui;
    OptionsHost host;
    Session session{ui, host};
    PrintLog log;
};

TEST_F(SessionOptionsTest, TreeOptionsOkOffersRefreshWhereTheChartOnScreenChanges) {
    showChartOf(1);
    const Lines before = session.view.list1Lines;
    ui.treeOptionsScripts.push_back([](TreeOptionsForm &form) {
        // Check box 5 turns dates off; this is a change the chart on screen would show.
        form.setCheck(5, false); // no dates
        return true;
    });
    ASSERT_TRUE(session.command(Command::treeOptions));
    EXPECT_EQ(ui.transcript.back(), "dialog \"Options for Printed Chart and Tree Displays\" -> OK");
    EXPECT_EQ(session.options.number(slot::showDates), 0);
    // Command 13 is Refresh Display, offered because the shown chart is now out of date.
    EXPECT_TRUE(session.view.commandVisible[13]);
    EXPECT_FALSE(ui.busyNow);
    // The chart changes when Refresh Display is pressed.
    EXPECT_EQ(session.view.list1Lines, before);
    session.command(Command::refreshDisplay);
    EXPECT_NE(session.view.list1Lines, before);
    EXPECT_EQ(session.view.list1Lines, expectedChart(1));
    EXPECT_FALSE(contains(session.view.list1Lines, "1900"));
    EXPECT_FALSE(session.view.commandVisible[13]);
}

TEST_F(SessionOptionsTest, TreeOptionsWithoutAVisibleChangeOfferNoRefresh) {
    struct Case {
        const char *what;
        bool chartShown;
        std::function<bool(TreeOptionsForm &)> script;
    };
    const Case cases[] = {
        {"unchanged", true, [](TreeOptionsForm &) { return true; }},
        {"places only", true, [](TreeOptionsForm &f) { return f.setCheck(7, true), true; }},
        {"cancelled", true, [](TreeOptionsForm &f) { return f.setCheck(5, false), false; }},
        {"no chart", false, [](TreeOptionsForm &f) { return f.setCheck(5, false), true; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from startUp and a closed display, so a chart shown by one case does
        // not carry into the next.
        session.startUp();
        session.closeDisplay();
        if (c.chartShown) showChartOf(1);
        ui.treeOptionsScripts.push_back(c.script);
        session.treeOptions();
        EXPECT_FALSE(session.view.commandVisible[13]);
    }
    // Cancel stored nothing.
    session.startUp();
    ui.treeOptionsScripts.push_back([](TreeOptionsForm &f) { return f.setCheck(5, false), false; });
    session.treeOptions();
    // After Cancel, showDates still holds 1, the value startUp leaves.
    EXPECT_EQ(session.options.number(slot::showDates), 1);
}

TEST_F(SessionOptionsTest, RefusedGenerationsKeepTheTreeOptionsOpen) {
    ui.treeOptionsScripts.push_back([](TreeOptionsForm &f) {
        // The estimates were there when the dialog came up.
        EXPECT_EQ(f.namesEstimate, "4 names per page");
        // A generations value that is not a number is refused with a "Not a number" box. The
        // dialog then opens again and takes the second script.
        f.generations = "lots";
        return true;
    });
    ui.treeOptionsScripts.push_back([](TreeOptionsForm &f) {
        f.generations = "4";
        return true;
    });
    session.treeOptions();
    // The first entry is the refusal, the second the one accepted dialog.
    ASSERT_EQ(ui.transcript.size(), 2u);
    EXPECT_EQ(ui.transcript[0].rfind("tell \"Not a number\": \"\"lots\" in the box", 0), 0u);
    EXPECT_EQ(session.options.text(slot::maxGenerations), "4");
    // Generations deeper than 4 are left out of the chart.
    showChartOf(1);
    EXPECT_EQ(session.view.list1Lines, expectedChart(1));
}

TEST_F(SessionOptionsTest, PageSetupChangesWhatTheChartPrints) {
    showChartOf(1);
    printChart();
    // Before Page Setup the printout has x 6 for the 0.5 left margin, size 18 and no red titles.
    EXPECT_TRUE(contains(log.delivered, "x 6")); // left margin 0.5
    EXPECT_TRUE(contains(log.delivered, "size 18"));
    EXPECT_FALSE(contains(log.delivered, "colour 128,0,0"));

    ui.pageSetupScripts.push_back([](PageSetupForm &form) {
        EXPECT_EQ(form.estimate, "( 4 name-widths per page)");
        form.typeMargin(leftMarginBox, "2");
        form.typeMargin(topMarginBox, "1");
        form.typeTitleSize("24");
        // Square 4 of the title row gives the red titles checked below as colour 128,0,0.
        form.clickSquare(titleRow, 4);
        return PageSetupEnd::ok;
    });
    session.command(Command::pageSetup);
    EXPECT_EQ(ui.transcript.back(),
              "dialog \"Page Setup  -  Set Margins and Font for the Printed Output\" -> OK");
    EXPECT_EQ(session.view.actionBanner, kBannerAfterPageSetup);
    // No font change: no Refresh Display.
    EXPECT_FALSE(session.view.commandVisible[13]);

    printChart();
    EXPECT_TRUE(contains(log.delivered, "x 24"));
    // With the top margin set to 1, the title starts at y 6.
    EXPECT_TRUE(contains(log.delivered, "y 6")); // the title starts at the top margin
    EXPECT_TRUE(contains(log.delivered, "size 24"));
    EXPECT_TRUE(contains(log.delivered, "colour 128,0,0")); // titles in red
}

TEST_F(SessionOptionsTest, PageSetupFontChangeOffersRefreshWhileAChartIsShown) {
    // The same font change is made with and without a chart; Refresh is offered only when a chart
    // is shown.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        session.closeDisplay();
        if (shown) showChartOf(1);
        ui.pageSetupScripts.push_back([this](PageSetupForm &form) {
            form.setFonts({"Courier New", "Times"});
            form.chooseFont(1, true, ui);
            return PageSetupEnd::ok;
        });
        session.pageSetup();
        EXPECT_EQ(session.options.text(slot::fontName), "Times");
        EXPECT_EQ(session.view.commandVisible[13], shown);
        // The stored name is cleared so that the second pass picks Times over a cleared name
        // rather than over the Times already stored.
        session.options.setText(slot::fontName, "");
    }
}

TEST_F(SessionOptionsTest, PageSetupRefusesMarginsWithoutRoomAndPrinterSetupOpensItAgain) {
    ui.pageSetupScripts.push_back([](PageSetupForm &form) {
        // Margins of 4.5 on each side leave no room, so OK is refused and the script queue moves
        // on.
        form.margins[leftMarginBox] = "4.5";
        form.margins[rightMarginBox] = "4.5";
        return PageSetupEnd::ok;
    });
    ui.pageSetupScripts.push_back([](PageSetupForm &) { return PageSetupEnd::printerSetup; });
    ui.pageSetupScripts.push_back([](PageSetupForm &form) {
        // Opened again on the options, which kept their margins.
        EXPECT_EQ(form.margins[leftMarginBox], "0.5");
        return PageSetupEnd::cancel;
    });
    session.pageSetup();
    // The printer setup button was used once; the dialog then opened again on the unchanged
    // options and was cancelled.
    EXPECT_EQ(ui.printerSetups, 1);
    ASSERT_EQ(ui.transcript.size(), 4u);
    EXPECT_EQ(ui.transcript[0].rfind("tell \"Margins too wide\"", 0), 0u);
    EXPECT_EQ(ui.transcript[2], "printer setup");
    EXPECT_EQ(session.options.leftMargin, 0.5f);
    // An empty queue shows the dialog opened exactly three times.
    EXPECT_TRUE(ui.pageSetupScripts.empty());
}

TEST_F(SessionOptionsTest, DialogValuesSurviveASaveAndReopen) {
    test::ScratchFolder scratch;
    const std::string path = (scratch.path() / "smith.ged").string();
    ui.treeOptionsScripts.push_back([](TreeOptionsForm &f) {
        f.setCheck(1, true);
        f.typeOwnSymbol("&");
        f.setHeightScroll(-2);
        f.setWidthScroll(80);
        f.ancestryGenerations = "4";
        return true;
    });
    session.treeOptions();
    ui.pageSetupScripts.push_back([](PageSetupForm &f) {
        f.preset(MarginPreset::sheetEightTenths);
        f.typeMainSize("12");
        f.clickSquare(highlightRow, 2);
        return PageSetupEnd::ok;
    });
    session.pageSetup();
    // Turns print preview on, so its setting is saved along with the dialog values.
    session.command(Command::printPreview);
    ui.files = {path};
    session.saveFile();
    ASSERT_EQ(session.currentFileName, "smith.ged");

    // A second UI keeps the reopen's messages apart; the host is shared.
    test::ScriptedUi otherUi;
    Session reopened(otherUi, host);
    reopened.startUp();
    reopened.openFilePath(path);
    const Options &o = reopened.options;
    EXPECT_EQ(o.number(slot::repeatSurnames), 1);
    EXPECT_EQ(o.number(slot::marriageSymbolChoice), 5);
    EXPECT_EQ(o.text(slot::marriageSymbol), "&");
    EXPECT_EQ(o.number(slot::treeHeightAdjustment), -2);
    // The width scroll of 80 comes back as a factor of 0.8.
    EXPECT_EQ(o.number(slot::widthFactor), 0.8);
    EXPECT_EQ(o.text(slot::maxAncestryGenerations), "4");
    // The sheetEightTenths preset gives both margins 0.8.
    EXPECT_EQ(o.leftMargin, 0.8f);
    EXPECT_EQ(o.topMargin, 0.8f);
    EXPECT_EQ(o.mainFontSize, 12);
    EXPECT_EQ(o.number(slot::colourMode), 1);
    EXPECT_EQ(o.number(slot::highlightColour), 2);
    EXPECT_TRUE(o.isSet(slot::printPreview));
}

TEST_F(SessionOptionsTest, PreviewHoldsThePrintoutUntilPrintOrClose) {
    EXPECT_FALSE(session.options.isSet(slot::printPreview));
    session.command(Command::printPreview);
    EXPECT_TRUE(session.options.isSet(slot::printPreview));
    showChartOf(1);

    // Close: nothing goes out, the banner says the printout was cancelled.
    ui.previewAnswers = {false};
    printChart();
    EXPECT_TRUE(log.delivered.empty());
    EXPECT_TRUE(contains(log.operations, "abort"));
    // Closing the preview aborts the document and never ends it.
    EXPECT_FALSE(contains(log.operations, "end"));
    EXPECT_EQ(ui.transcript.back(), "preview 1 pages -> Close");
    EXPECT_EQ(session.view.actionBanner, kBannerPrintCancelled);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(session.printing());
    EXPECT_FALSE(ui.busyNow);

    // Print: the pages go out as without the preview.
    ui.previewAnswers = {true};
    printChart();
    EXPECT_EQ(ui.transcript.back(), "preview 1 pages -> Print");
    EXPECT_TRUE(contains(log.delivered, "\"Chart\""));
    EXPECT_EQ(log.operations.back(), "end");
    EXPECT_EQ(session.view.actionBanner, kBannerPrintingComplete);

    // A printer that fails while the pages go out ends the printout with
    // its reason.
    log.failAtEnd = true;
    ui.previewAnswers = {true};
    printChart();
    EXPECT_TRUE(log.delivered.empty());
    EXPECT_EQ(session.view.actionBanner, printingCancelledBanner("Printer not ready"));

    // Off again: no preview.
    log.failAtEnd = false;
    session.command(Command::printPreview);
    printChart();
    // With preview off, the queued answers are never used and stay empty.
    EXPECT_TRUE(ui.previewAnswers.empty());
    EXPECT_EQ(log.operations.back(), "end");
    EXPECT_TRUE(contains(log.delivered, "\"Chart\""));

    // The program defaults turn it off.
    session.command(Command::printPreview);
    session.command(Command::resetSettings);
    EXPECT_FALSE(session.options.isSet(slot::printPreview));
}

} // namespace
} // namespace kinloft
