// The traditional family tree in the main window: its entry points, the
// tree step a name click runs, the grid's clicks, Close Tree and the
// printout with Cancel Print.

#include "mainwindow/session.h"

#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "charts/familytree.h"
#include "charts/familytreeprint.h"
#include "charts/heldsurface.h"
#include "gedcom/gedcomreader.h"
#include "mainwindow/nameselection.h"
#include "mainwindow/sessionguards.h"

#include <algorithm>
#include <new>
#include <optional>

namespace kinloft {

namespace {

void setCommand(MainView &view, int button, bool shown) {
    view.commandVisible[static_cast<std::size_t>(button)] = shown;
}

} // namespace

const Session::ChartEntry Session::kTreeChart{actionShowTree, actionPrintTree, &Session::treeStep,
                                              true};

// ------------------------------------------------------------ entry points

void Session::showTree(bool fromIcon) {
    waitForChartSubject(kTreeChart, kBannerShowTree, fromIcon);
}

void Session::repeatTree() {
    if (repeatChart(kTreeChart, lastTreeShown)) raiseTutor();
}

void Session::printTree() {
    printChartOrWait(
        kTreeChart, view.grid2.visible,
        [](const std::string &name) { return kBannerPrintTreeFor + name; }, kBannerPrintTreeClick);
}

void Session::treeFromPopup() {
    chartFromPopup(kTreeChart);
    if (pendingAction == actionShowTree && !validSubject(db, currentIndividual))
        pendingAction = actionNone;
}

void Session::refreshTree() {
    cancelPendingProcess();
    closeDisplay();
    m_walk.reset(db);
    repeatTree();
}

// The tree's own close step: Close Tree, and closing any display but while
// a tree is waiting for its name.
void Session::closeTraditionalTree() {
    view.grid2.visible = false;
    if (view.grid2.tree) {
        view.grid2.tree.reset();
        ++view.grid2.revision;
    }
    for (int button : {4, 13, 6})
        setCommand(view, button, false);
    if (pendingAction != actionShowDescendants && pendingAction != actionShowAncestry) {
        showBackgroundListIfHidden();
        view.actionBanner = kBannerDataLoaded;
    }
    view.closeDisplayEnabled = false;
}

void Session::closeTree() {
    if (printing()) return;
    closeTraditionalTree();
    raiseTutor();
}

// ---------------------------------------------------------------- the tree

void Session::treeStep() {
    if (printing()) return;
    // A click that names nobody leaves the tree waiting for a name.
    if (!validSubject(db, currentIndividual)) return;
    if (pendingAction == actionPrintTree)
        printTreeStep();
    else
        screenTreeStep();
}

void Session::screenTreeStep() {
    BusyCursor busy(m_ui, true);
    EndPendingAction end(&pendingAction);
    const std::int16_t subject = currentIndividual;
    const std::string name = chartName(db.individual(subject));
    view.actionBanner = treeProcessingBanner(name);

    TreeBuild build;
    try {
        build = buildFamilyTree(db, options, m_walk, subject);
    } catch (const std::bad_alloc &) {
        m_ui.setBusy(false);
        m_ui.tell({kInsufficientMemoryTitle, kInsufficientMemoryText, MessageIcon::warning});
        view.closeDisplayEnabled = true;
        return;
    }
    switch (build.end) {
    case TreeEnd::busy:
        return;
    case TreeEnd::tooLarge:
        view.actionBanner = processingCancelledBanner(build.failure->description);
        view.closeDisplayEnabled = true;
        return;
    case TreeEnd::noDescendants:
        chartSubject = subject;
        m_ui.setBusy(false);
        m_ui.tell(noDescendantsMessage(db.individual(subject)));
        pendingAction = actionNone;
        closeDisplay();
        view.actionBanner = kBannerTreeClickName;
        return;
    case TreeEnd::built:
        break;
    }
    chartSubject = subject;
    lastTreeShown = subject;

    // The tree takes the display area from any chart shown before it.
    view.list1Visible = false;
    view.picture1Visible = false;
    for (int button : {2, 5, 8, 13})
        setCommand(view, button, false);
    auto tree = std::make_shared<FamilyTree>(std::move(build.tree));
    view.grid2.selectedRow = 1;
    view.grid2.selectedColumn = treeSubjectColumn(db, *tree);
    ++view.grid2.selectionRevision;
    view.grid2.tree = std::move(tree);
    ++view.grid2.revision;
    view.grid2.visible = true;
    setCommand(view, 4, true);
    setCommand(view, 6, true);
    view.actionBanner = treeShownBanner(name);
    view.closeDisplayEnabled = true;
}

void Session::printTreeStep() {
    EndPendingAction end(&pendingAction);
    BusyCursor busyUntilReleased(m_ui, false);
    // However the printout ends, the printer goes and the window is free.
    PrinterRelease release{*this};
    if (!takePrinter()) return;

    TreePrintJob job;
    job.subject = currentIndividual;
    job.currentFileName = currentFileName;
    if (view.grid2.visible && view.grid2.tree) job.rowsOnScreen = view.grid2.tree->maxLevel;
    job.showBanner = [this](const std::string &banner) { view.actionBanner = banner; };
    // Cancel Print clears the pending code while the printout yields.
    job.hooks.cancelled = [this] { return pendingAction == actionNone; };
    job.hooks.showPrintCancel = [this](bool shown) { view.printCancelVisible = shown; };

    // With the preview on, the finished document waits to be looked at.
    std::optional<HeldSurface> held;
    if (options.isSet(slot::printPreview)) held.emplace(*m_printer);
    PageSurface &surface = held ? static_cast<PageSurface &>(*held) : *m_printer;

    TreePrintOutcome outcome;
    try {
        outcome = printFamilyTree(db, options, m_walk, m_ui, m_ui, surface, job);
        if (held) {
            const std::string printed = outcome.banner;
            outcome.banner = endHeldPrintout(*held, printed);
            // A preview closed unprinted, or a printer that failed, printed nothing.
            if (outcome.banner != printed) outcome.end = TreePrintEnd::cancelled;
        }
    } catch (const std::bad_alloc &) {
        if (m_printer->documentOpen()) m_printer->abortDocument();
        outcome.banner = printingCancelledBanner(memoryExhausted());
    }
    if (outcome.end == TreePrintEnd::printed) lastPrintedTree = job.subject;
    if (outcome.end == TreePrintEnd::noDescendants) {
        pendingAction = actionNone;
        closeDisplay();
    }
    if (!outcome.banner.empty()) view.actionBanner = outcome.banner;
}

// ------------------------------------------------------------ the grid

std::optional<PopupMenu> Session::clickTreeCell(int row, int column) {
    if (!view.fileInMemory || printing() || !view.grid2.tree) return std::nullopt;
    const FamilyTree &tree = *view.grid2.tree;
    const std::string text = treeCellText(db, tree.rules, tree.grid.cell(row, column));
    const std::int16_t number = numberInBrackets(text, db.lastIndividual);
    if (pendingAction == actionNone) {
        if (number == 0) return std::nullopt;
        currentIndividual = number;
        popupSource = popupTree;
        popupGridPerson = number;
        popupLineText = text;
        popupGridRow = static_cast<std::int16_t>(std::clamp(row, 0, int{kMaxNumber}));
        popupGridColumn = static_cast<std::int16_t>(std::clamp(column, 0, int{kMaxNumber}));
        return popupFor(number);
    }
    switch (pendingAction) {
    case actionPrintTree:
    case actionPrintAncestry:
    case actionShowAncestry:
    case actionShowDescendants:
    case actionPrintDescendants:
    case actionShowTree:
        // The chart commands of the pop-up menu come this way, for the
        // individual the menu was opened for.
        break;
    default:
        if (number != 0) currentIndividual = number;
        break;
    }
    dispatch();
    return std::nullopt;
}

} // namespace kinloft
