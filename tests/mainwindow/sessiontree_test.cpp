// The traditional family tree and the tags in the session: entry points,
// the grid's clicks, Close Tree, printing with Cancel Print, the two
// toggles with the update of their display, Remove all and Refresh.

#include "mainwindow/session.h"

#include "charts/chartfamilies.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "charts/familytree.h"
#include "charts/familytreeprint.h"
#include "gedcom/gedcomreader.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/nameselection.h"
#include "core/text.h"
#include "support/recordingsurface.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::ScriptedUi;
using Lines = std::vector<std::string>;

// Records what is printed on a page surface of the fixed size 200 by 63. When the session destroys
// the surface, the destructor copies the base class's `delivered` lines into the test's vector, so
// a test sees the output only once the printout is finished with the surface.
class TreeSurface : public test::RecordingSurface {
public:
    explicit TreeSurface(Lines &delivered) : RecordingSurface(200, 63), m_out(delivered) {}
    ~TreeSurface() override { m_out = delivered; }

private:
    // The fixture's `delivered` vector, which outlives every surface the factory makes during a
    // test.
    Lines &m_out;
};

// True when at least one line holds `part` anywhere in it. An empty `lines` gives false.
bool contains(const Lines &lines, const std::string &part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &l) { return l.find(part) != std::string::npos; });
}

class SessionTreeTest : public ::testing::Test {
protected:
    // `startUp` runs before the database is replaced. The alphabetic list is shown last, so
    // `list3Lines` already holds the lines that `alphabeticLine` searches.
    void SetUp() override {
        session.startUp();
        session.db = test::smithFamily();
        session.view.fileInMemory = true;
        session.currentFileName = "smith.ged";
        // Each printout asks this factory for a surface. It bumps `printers` so tests can count
        // how many were made, and hands back a `TreeSurface` writing into `delivered`; setting the
        // factory to null is how a test removes the printer.
        session.printerFactory = [this](SessionUi &, const std::string &) {
            ++printers;
            return std::unique_ptr<PageSurface>(std::make_unique<TreeSurface>(delivered));
        };
        session.showAlphabeticList();
    }

    // Finds the index of the alphabetic-list line whose number is `n`. If no line has it, a
    // non-fatal failure is recorded and -1 is returned, which the caller still passes on to
    // `clickListLine`.
    int alphabeticLine(std::int16_t n) const {
        const Lines &lines = session.view.list3Lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (numberFromAlphabeticLine(lines[i]) == n) return static_cast<int>(i);
        ADD_FAILURE() << "no line for " << n;
        return -1;
    }
    // Enters Display Tree and then completes it with `n`'s line. Because this helper returns void,
    // a failed ASSERT here returns only from the helper and the calling test goes on.
    void showTreeOf(std::int16_t n) {
        session.showTree();
        session.clickListLine(3, alphabeticLine(n));
        ASSERT_TRUE(session.view.grid2.visible);
        ASSERT_EQ(session.chartSubject, n);
    }
    // The grid cell holding n in row `row`.
    int columnOf(std::int16_t n, int row) const {
        // With no tree, or with no cell for `n` in the row, a non-fatal failure is recorded and
        // column 0 is returned, so the caller still has a column to click.
        if (!session.view.grid2.tree) {
            ADD_FAILURE() << "no tree on screen";
            return 0;
        }
        // Takes the first entry in the row whose cell names `n`. Cells with no individual, such as
        // marriage lines, never match.
        for (const TreeGrid::Entry &e : session.view.grid2.tree->grid.row(row))
            if (e.cell.individual == n) return e.column;
        ADD_FAILURE() << "no cell for " << n;
        return 0;
    }
    // Both tree buttons are checked together, for shown and for hidden.
    void expectTreeButtons(bool shown) {
        EXPECT_EQ(session.view.commandVisible[4], shown);
        EXPECT_EQ(session.view.commandVisible[6], shown);
    }

    ScriptedUi ui;
    OptionsHost host;
    // Declared after `ui` and `host`, so both are built before the session that takes them.
    Session session{ui, host};
    Lines delivered;
    int printers = 0;
};

TEST_F(SessionTreeTest, DisplayWaitsForANameThenShowsTheTree) {
    // With no tree on screen, the command only sets the pending action and banner and shows the
    // name list.
    session.command(Command::showTree);
    EXPECT_EQ(session.pendingAction, actionShowTree);
    EXPECT_EQ(session.view.actionBanner, kBannerShowTree);
    EXPECT_TRUE(session.view.list3Visible);

    // Clicking John's line completes the pending action. The click returns false and builds the
    // tree at once, with no pop-up.
    EXPECT_FALSE(session.clickListLine(3, alphabeticLine(1)));
    const MainView &view = session.view;
    ASSERT_TRUE(view.grid2.visible);
    ASSERT_TRUE(view.grid2.tree);
    EXPECT_EQ(view.grid2.tree->subject, 1);
    EXPECT_EQ(view.grid2.tree->grid.maxCol(), 4);
    EXPECT_EQ(view.grid2.selectedRow, 1);
    EXPECT_EQ(view.grid2.selectedColumn, 1);
    expectTreeButtons(true);
    EXPECT_TRUE(view.closeDisplayEnabled);
    EXPECT_EQ(view.actionBanner,
              "Family tree for ... John Smith.  Click on a name or select from menu or toolbar");
    EXPECT_EQ(session.lastTreeShown, 1);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(ui.busyNow);
    EXPECT_TRUE(ui.transcript.empty());
    EXPECT_EQ(view.control("Command4"), (ControlState{true, true}));
    EXPECT_EQ(view.control("mnupafclosescreen"), (ControlState{true, true}));

    // Close Tree: the grid and its buttons go, the background list comes back.
    session.command(Command::closeTree);
    EXPECT_FALSE(view.grid2.visible);
    EXPECT_FALSE(view.grid2.tree);
    expectTreeButtons(false);
    EXPECT_TRUE(view.list3Visible);
    EXPECT_EQ(view.actionBanner, kBannerDataLoaded);
    EXPECT_FALSE(view.closeDisplayEnabled);
}

// The icon first closes what is shown; the menu keeps the tree until the
// name is clicked. The double click shows the last tree again.
TEST_F(SessionTreeTest, IconMenuAndDoubleClick) {
    // With a tree already shown, the menu path (no second argument) leaves the grid in place.
    showTreeOf(1);
    session.command(Command::showTree);
    EXPECT_TRUE(session.view.grid2.visible);
    // Passing true takes the icon path: the tree closes and Display Tree waits for a name.
    session.command(Command::showTree, true);
    EXPECT_FALSE(session.view.grid2.visible);
    EXPECT_EQ(session.pendingAction, actionShowTree);

    // Repeat uses `lastTreeShown`, so John's tree returns without clicking a name and nothing
    // stays pending.
    session.command(Command::repeatTree);
    EXPECT_TRUE(session.view.grid2.visible);
    EXPECT_EQ(session.view.grid2.tree->subject, 1);
    EXPECT_EQ(session.pendingAction, actionNone);

    // After a new file, the repeat brings no tree back.
    session.newFile();
    EXPECT_FALSE(session.view.grid2.visible);
    session.command(Command::repeatTree);
    EXPECT_FALSE(session.view.grid2.visible);
}

// Individual 7 has no descendants, so the click ends with a warning instead of a grid. The pending
// action is cleared and `lastTreeShown` keeps 0.
TEST_F(SessionTreeTest, NoDescendantsShowsTheMessageAndNoTree) {
    session.showTree();
    session.clickListLine(3, alphabeticLine(7));
    EXPECT_EQ(ui.transcript,
              (Lines{"tell \"No tree to display or print!\": \"Dora White has no descendants!\" "
                     "[warning]"}));
    EXPECT_FALSE(session.view.grid2.visible);
    EXPECT_EQ(session.view.actionBanner, "Please click on a name or select from the menu or toolbar");
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.lastTreeShown, 0);
    EXPECT_TRUE(session.view.list3Visible);
}

TEST_F(SessionTreeTest, GridClicks) {
    showTreeOf(1);
    // Nothing pending: the pop-up for the cell's person, with the context.
    session.db.individual(4).printTags = kTagHideDescendants;
    // Alice's column is looked up rather than fixed, because the grid layout comes from the test
    // family.
    const int alice = columnOf(4, 2);
    // Alice's hide tag was set just before, so the pop-up offers the caption for switching the
    // hide off.
    std::optional<PopupMenu> menu = session.clickTreeCell(2, alice);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->hideCaption, kHideOffCaption);
    EXPECT_EQ(session.currentIndividual, 4);
    EXPECT_EQ(session.popupSource, popupTree);
    EXPECT_EQ(session.popupGridPerson, 4);
    EXPECT_EQ(session.popupGridRow, 2);
    EXPECT_EQ(session.popupGridColumn, alice);
    EXPECT_NE(session.popupLineText.find("Alice [4]"), std::string::npos);
    // A cell without a name (the marriage line) does nothing.
    EXPECT_FALSE(session.clickTreeCell(1, 3));
    // A row and column outside the grid also give no pop-up and leave the current individual at 4.
    EXPECT_FALSE(session.clickTreeCell(9, 9));
    EXPECT_EQ(session.currentIndividual, 4);

    // The pop-up's "Show traditional family tree" makes Alice's tree at once.
    session.db.individual(4).printTags = 0;
    // The pop-up item acts on the current individual, 4, with no further click needed.
    session.command(Command::popupTraditionalTree);
    EXPECT_EQ(session.view.grid2.tree->subject, 4);
    EXPECT_EQ(session.pendingAction, actionNone);

    // A chart pending (as the pop-up's chart items leave it): the cell's
    // text is not read, the chart is made for the individual picked.
    session.pendingAction = actionShowDescendants;
    // The current individual is set directly to 6 and then individual 7's cell is clicked. The
    // chart subject turning out 6 shows the cell's person is ignored while a chart is pending.
    session.currentIndividual = 6;
    session.clickTreeCell(2, columnOf(7, 2));
    EXPECT_EQ(session.chartSubject, 6);
    EXPECT_TRUE(session.view.list1Visible);
}

// With nothing pending, the click on Alice's line only makes her current; the pop-up item then
// builds her tree.
TEST_F(SessionTreeTest, PopupTreeFromAList) {
    session.clickListLine(3, alphabeticLine(4));
    session.command(Command::popupTraditionalTree);
    ASSERT_TRUE(session.view.grid2.visible);
    EXPECT_EQ(session.view.grid2.tree->subject, 4);
}

TEST_F(SessionTreeTest, PrintTheTreeOnScreen) {
    showTreeOf(1);
    // The scripted yes answers the generations question, and "Smiths" is the title typed in.
    ui.answers = {Answer::yes};
    ui.inputs = {std::string("Smiths")};
    bool buttonSeen = false;
    // Called on each yield during printing. It latches true if the Cancel Print button was ever
    // visible while printing ran.
    ui.onYield = [&](int) { buttonSeen = buttonSeen || session.view.printCancelVisible; };
    session.command(Command::printTree);
    EXPECT_EQ(printers, 1);
    EXPECT_TRUE(buttonSeen);
    EXPECT_FALSE(session.view.printCancelVisible);
    // The title reaches the page surface in quotes, and so does a name from the tree.
    EXPECT_TRUE(contains(delivered, "\"Smiths\""));
    EXPECT_TRUE(contains(delivered, "\"Evan\""));
    EXPECT_EQ(session.view.actionBanner, kBannerPrintingComplete);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.lastPrintedTree, 1);
    EXPECT_TRUE(session.view.grid2.visible);
    // The tree on screen has three rows: its question is the one asked.
    ASSERT_FALSE(ui.transcript.empty());
    // The first question asked is the one for a tree within the generation limit.
    EXPECT_NE(ui.transcript.front().find("only up to 8 generations"), std::string::npos);
}

TEST_F(SessionTreeTest, WithThePreviewOnTheTreeWaitsToBeLookedAt) {
    // Preview is switched on before the tree is shown, so it applies to the next printout.
    session.command(Command::printPreview);
    showTreeOf(1);
    // Close: nothing goes out and the tree does not count as printed.
    ui.answers = {Answer::yes};
    ui.inputs = {std::string("Smiths")};
    // False closes the preview without printing.
    ui.previewAnswers = {false};
    session.command(Command::printTree);
    // `rfind` from position 0 is a prefix test: the last UI event must be the preview.
    EXPECT_EQ(ui.transcript.back().rfind("preview ", 0), 0u) << ui.transcript.back();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(session.view.actionBanner, kBannerPrintCancelled);
    EXPECT_EQ(session.lastPrintedTree, 0);
    EXPECT_EQ(session.pendingAction, actionNone);
    // After the cancelled preview, no printout is left running.
    EXPECT_FALSE(session.printing());

    ui.answers = {Answer::yes};
    ui.inputs = {std::string("Smiths")};
    // True accepts the preview. The answer is consumed, and the tree then counts as printed.
    ui.previewAnswers = {true};
    session.command(Command::printTree);
    EXPECT_TRUE(contains(delivered, "\"Smiths\""));
    EXPECT_EQ(session.view.actionBanner, kBannerPrintingComplete);
    EXPECT_EQ(session.lastPrintedTree, 1);
    EXPECT_TRUE(ui.previewAnswers.empty());
}

TEST_F(SessionTreeTest, PrintWaitsForANameAndCancelPrintStopsIt) {
    // With no tree on screen, Print Tree waits for a name, and no printer is made yet.
    session.command(Command::printTree);
    EXPECT_EQ(session.pendingAction, actionPrintTree);
    EXPECT_EQ(session.view.actionBanner, kBannerPrintTreeClick);
    EXPECT_EQ(printers, 0);

    ui.answers = {Answer::yes, Answer::yes};
    ui.inputs = {std::string("T")};
    // Cancels from inside the fourth yield. `yields` ending at 4 shows the printout stopped there.
    ui.onYield = [&](int count) {
        if (count == 4) session.cancelPrint();
    };
    session.clickListLine(3, alphabeticLine(1));
    EXPECT_EQ(printers, 1);
    // One surface was made, but nothing was copied into `delivered`.
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(session.view.actionBanner, kBannerPrintCancelled);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(ui.yields, 4);
    EXPECT_FALSE(session.printing());

    // No printer: the printout ends at once with its reason.
    session.printerFactory = nullptr;
    session.command(Command::printTree);
    session.clickListLine(3, alphabeticLine(1));
    EXPECT_EQ(session.view.actionBanner,
              "Printing Cancelled no printer is set up ... please select from the menu or toolbar");
}

// Highlight from every display: the chart line edited in place (twice
// gives the line back), the list line rebuilt, the tree's colours redrawn.
TEST_F(SessionTreeTest, HighlightFromEachDisplay) {
    // Alphabetic list.
    session.clickListLine(3, alphabeticLine(4));
    // The pop-up item toggles the highlight tag on the current individual, 4.
    session.command(Command::popupHighlight);
    EXPECT_EQ(session.db.individual(4).printTags, kTagHighlight);
    // Qualified with `kinloft::` because the fixture's own `alphabeticLine` member hides the free
    // function of that name. The list line must equal a freshly built one.
    EXPECT_EQ(session.view.list3Lines[static_cast<std::size_t>(alphabeticLine(4))],
              kinloft::alphabeticLine(session.db, 4));
    EXPECT_NE(kinloft::alphabeticLine(session.db, 4).find(" **** "), std::string::npos);

    // Descendants chart line.
    session.showDescendantsChart();
    // Completes the pending descendants chart with John's line.
    session.clickListLine(3, alphabeticLine(1));
    const Lines before = session.view.list1Lines;
    // Index of the first chart line holding "[5]". If none holds it, the index equals the size,
    // which the ASSERT below catches.
    const int bob = static_cast<int>(
        std::find_if(before.begin(), before.end(),
                     [](const std::string &l) { return l.find("[5]") != std::string::npos; }) -
        before.begin());
    ASSERT_LT(bob, static_cast<int>(before.size()));
    session.clickChartLine(bob);
    session.command(Command::popupHighlight);
    // The first toggle appends " ****" to the chart line in place.
    EXPECT_EQ(session.view.list1Lines[bob], before[bob] + " ****");
    session.clickChartLine(bob);
    session.command(Command::popupHighlight);
    // The marks go; the blank before them stays.
    EXPECT_EQ(session.view.list1Lines[bob], before[bob] + " ");
    // Two toggles leave individual 5 with no tags.
    EXPECT_EQ(session.db.individual(5).printTags, 0);

    // Tree cell: the tag flips and the grid's colours are drawn again.
    showTreeOf(1);
    // The colour revision must rise by exactly one when the highlight is redrawn.
    const unsigned colours = session.view.grid2.colourRevision;
    session.clickTreeCell(2, columnOf(8, 2));
    session.command(Command::popupHighlight);
    EXPECT_EQ(session.db.individual(8).printTags, kTagHighlight);
    EXPECT_EQ(session.view.grid2.colourRevision, colours + 1);
    EXPECT_TRUE(treeCellHighlighted(session.db, session.view.grid2.tree->grid.cell(2, columnOf(8, 2))));
}

// Hide from the tree: the tree is made again without Alice's family, and
// the row and the person clicked are selected again.
TEST_F(SessionTreeTest, HideFromTheTreeRedrawsIt) {
    showTreeOf(1);
    // Before the hide, the tree has three levels. Hiding Alice's descendants drops it to two.
    ASSERT_EQ(session.view.grid2.tree->maxLevel, 3);
    session.clickTreeCell(2, columnOf(4, 2));
    session.command(Command::popupHideDescendants);
    EXPECT_EQ(session.db.individual(4).printTags, kTagHideDescendants);
    ASSERT_TRUE(session.view.grid2.visible);
    const FamilyTree &tree = *session.view.grid2.tree;
    EXPECT_EQ(tree.maxLevel, 2);
    EXPECT_EQ(session.view.grid2.selectedRow, 2);
    // The grid is rebuilt, and the clicked row and column are selected again.
    EXPECT_EQ(session.view.grid2.selectedColumn, columnOf(4, 2));
    EXPECT_NE(treeCellText(session.db, tree.rules, tree.grid.cell(2, columnOf(4, 2))).find("\nV"),
              std::string::npos);

    // From the ID-order list: the clicked line is built again.
    session.showIdList();
    session.clickListLine(2, 3);
    session.command(Command::popupHideDescendants);
    EXPECT_EQ(session.db.individual(4).printTags, 0);
    EXPECT_EQ(session.view.list2Lines[3], idOrderLine(session.db, 4));
}

TEST_F(SessionTreeTest, RemoveAllAsksFirstAndRefreshesTheTree) {
    // Tags are set before the tree is built, so Alice's family is already hidden and only two
    // levels show.
    session.db.individual(4).printTags = kTagHideDescendants | kTagHighlight;
    session.db.individual(5).printTags = kTagHighlight;
    showTreeOf(1);
    EXPECT_EQ(session.view.grid2.tree->maxLevel, 2);

    // The answers are consumed in order: No to the first highlight question, then Yes to it, then
    // Yes to the hides question.
    ui.answers = {Answer::no, Answer::yes, Answer::yes};
    session.command(Command::removeHighlights);
    // Answering No keeps every highlight.
    EXPECT_EQ(session.db.individual(5).printTags, kTagHighlight);
    session.command(Command::removeHighlights);
    EXPECT_EQ(session.db.individual(5).printTags, 0);
    // Removing highlights clears only the highlight bit, so Alice keeps her hide tag.
    EXPECT_EQ(session.db.individual(4).printTags, kTagHideDescendants);
    session.command(Command::removeHides);
    EXPECT_EQ(session.db.individual(4).printTags, 0);
    // The tree on screen was made again with Alice's family.
    ASSERT_TRUE(session.view.grid2.visible);
    // Clearing the hides rebuilds the tree on screen, back to three levels.
    EXPECT_EQ(session.view.grid2.tree->maxLevel, 3);
    EXPECT_EQ(ui.transcript,
              (Lines{"ask \"Remove all 'highlight individual' markers\": \"Remove highlighting "
                     "from all individuals currently highlighted?\" [question, default Yes] -> No",
                     "ask \"Remove all 'highlight individual' markers\": \"Remove highlighting "
                     "from all individuals currently highlighted?\" [question, default Yes] -> Yes",
                     "ask \"Remove all 'hide descendants' markers\": \"Allow descendants of all "
                     "individuals to be displayed?\" [question, default Yes] -> Yes"}));
}

TEST_F(SessionTreeTest, RefreshDisplayRedrawsTheTree) {
    showTreeOf(4);
    // This button is set visible only to show that Refresh hides it again.
    session.view.commandVisible[13] = true;
    session.db.individual(7).forenames = "Dorothy";
    // Refresh rebuilds the tree for the same subject, 4, after the name change in the database.
    session.command(Command::refreshDisplay);
    EXPECT_FALSE(session.view.commandVisible[13]);
    ASSERT_TRUE(session.view.grid2.visible);
    EXPECT_EQ(session.view.grid2.tree->subject, 4);
    EXPECT_EQ(session.pendingAction, actionNone);
}

} // namespace
} // namespace kinloft
