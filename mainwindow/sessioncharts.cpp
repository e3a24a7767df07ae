// The compact descendants chart in the main window: its entry points, the
// chart step a name click runs, the clicks on the chart list, the printout
// with Cancel Print, the text file and Refresh Display.

#include "mainwindow/session.h"

#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "charts/compactchartprint.h"
#include "charts/compactcharttext.h"
#include "charts/heldsurface.h"
#include "charts/pageframe.h"
#include "mainwindow/nameselection.h"
#include "mainwindow/sessionguards.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace kinloft {

namespace {

// The chart's own buttons: Close Chart, Refresh Display, Print Chart, Save
// as Text File.
constexpr int kChartButtons[] = {2, 13, 5, 8};

// However a chart run ends: the normal cursor and nothing pending.
class ChartRunEnd {
public:
    ChartRunEnd(SessionUi &ui, std::int16_t &pendingAction)
        : m_ui(ui), m_pendingAction(pendingAction) {}
    ~ChartRunEnd() {
        m_ui.setBusy(false);
        m_pendingAction = actionNone;
    }
    ChartRunEnd(const ChartRunEnd &) = delete;
    ChartRunEnd &operator=(const ChartRunEnd &) = delete;

private:
    SessionUi &m_ui;
    std::int16_t &m_pendingAction;
};

} // namespace

const Session::ChartEntry Session::kDescendantsChart{actionShowDescendants, actionPrintDescendants,
                                                     &Session::descendantsChartStep, true};

void Session::showBackgroundListIfHidden() {
    if (view.list2Visible || view.list3Visible) return;
    if (lastListShown == 2)
        view.list2Visible = true;
    else
        view.list3Visible = true;
}

std::string Session::printerFontName() const {
    return m_host.printerFontName().value_or(options.text(slot::fontName));
}

// ------------------------------------------------------------ entry points

void Session::showDescendantsChart() {
    waitForChartSubject(kDescendantsChart, kBannerShowDescendants);
}

void Session::repeatDescendantsChart() {
    if (repeatChart(kDescendantsChart, lastTreeShown)) raiseTutor();
}

void Session::printDescendants() {
    printChartOrWait(kDescendantsChart, view.list1Visible, printDescendantsBanner,
                     kBannerPrintDescendantsClick);
}

void Session::descendantsChartFromPopup() {
    chartFromPopup(kDescendantsChart);
}

// -------------------------------------------------------------- the chart

void Session::descendantsChartStep() {
    if (printing()) return;
    // A click that names nobody leaves the chart waiting for a name.
    if (!validSubject(db, currentIndividual)) return;
    if (pendingAction == actionPrintDescendants)
        printChartStep();
    else
        screenChartStep();
}

void Session::screenChartStep() {
    m_ui.setBusy(true);
    ChartRunEnd end(m_ui, pendingAction);
    view.list1Visible = false;
    view.list2Visible = false;
    view.list3Visible = false;
    for (int button : kChartButtons)
        view.commandVisible[static_cast<std::size_t>(button)] = false;
    view.picture1Visible = false;
    view.text1Visible = false;

    const std::int16_t subject = currentIndividual;
    lastTreeShown = subject;
    view.actionBanner = screenChartBanner(chartName(db.individual(subject)));
    chartSubject = subject;

    ScreenChart chart;
    try {
        chart = screenChart(db, options, m_walk, subject, listCapacity);
    } catch (const std::bad_alloc &) {
        chart.end = ScreenChartEnd::listFull;
    }
    view.list1Lines = std::move(chart.lines);
    ++view.listRevision;
    ++view.newDisplay[1];
    view.list1Visible = true;
    view.closeDisplayEnabled = true;
    if (chart.end == ScreenChartEnd::complete) {
        for (int button : {2, 5, 8})
            view.commandVisible[static_cast<std::size_t>(button)] = true;
    } else {
        // The lines so far stay; the chart buttons are not shown.
        m_ui.setBusy(false);
        m_ui.tell({kChartMemoryTitle,
                   std::string(kChartMemoryText) + "\n\n" + chartCutText(view.list1Lines.size()),
                   MessageIcon::warning});
    }
}

void Session::printChartStep() {
    ChartRunEnd end(m_ui, pendingAction);
    // However the printout ends, the printer goes and the window is free.
    PrinterRelease release{*this};
    if (!takePrinter()) return;

    DescendantsPrintJob job;
    job.subject = currentIndividual;
    job.currentFileName = currentFileName;
    if (view.list1Visible) job.screenLines = view.list1Lines.size();
    // The paper holds no more names than the list holds lines.
    job.nameLimit = listCapacity;
    job.showBanner = [this](const std::string &banner) { view.actionBanner = banner; };
    // Cancel Print clears the pending code while the printout yields.
    job.hooks.cancelled = [this] { return pendingAction == actionNone; };
    job.hooks.showPrintCancel = [this](bool shown) { view.printCancelVisible = shown; };

    // With the preview on, the finished document waits to be looked at.
    std::optional<HeldSurface> held;
    if (options.isSet(slot::printPreview)) held.emplace(*m_printer);
    PageSurface &surface = held ? static_cast<PageSurface &>(*held) : *m_printer;

    DescendantsPrintOutcome outcome;
    try {
        outcome = printDescendantsChart(db, options, m_walk, m_ui, m_ui, surface, job);
        if (held) outcome.banner = endHeldPrintout(*held, outcome.banner);
    } catch (const std::bad_alloc &) {
        if (m_printer->documentOpen()) m_printer->abortDocument();
        outcome.banner = printingCancelledBanner(memoryExhausted());
    }
    if (!outcome.banner.empty()) view.actionBanner = outcome.banner;
    if (outcome.result.cut && outcome.result.end == PrintEnd::printed)
        m_ui.tell({kChartCutTitle, printoutCutText(job.nameLimit), MessageIcon::information});
}

void Session::cancelPrint() {
    if (pendingAction == actionNone) {
        view.printCancelVisible = false;
        return;
    }
    if (m_ui.ask(printCancelQuestion()) != Answer::yes) return;
    view.printCancelVisible = false;
    if (!m_printer || !abortPrinting(*m_printer)) return;
    pendingAction = actionNone;
    m_ui.setBusy(false);
    view.actionBanner = kBannerPrintCancelled;
    view.list1Visible = false;
    for (int button : kChartButtons)
        view.commandVisible[static_cast<std::size_t>(button)] = false;
    view.picture1Visible = false;
    if (lastListShown == 2)
        view.list2Visible = true;
    else
        view.list3Visible = true;
}

// ------------------------------------------------------ the chart's lines

std::optional<PopupMenu> Session::clickChartLine(int index) {
    if (!view.fileInMemory || printing()) return std::nullopt;
    // A line the list no longer holds (the chart was cleared meanwhile)
    // reads as an empty line.
    const std::string line = index >= 0 && static_cast<std::size_t>(index) < view.list1Lines.size()
                                 ? view.list1Lines[static_cast<std::size_t>(index)]
                                 : std::string();
    const std::int16_t number = numberInBrackets(line, db.lastIndividual);
    if (pendingAction == actionNone) {
        if (number == 0) return std::nullopt;
        currentIndividual = number;
        popupSource = popupChartList;
        popupLineIndex = static_cast<std::int16_t>(std::clamp(index, 0, int{kMaxNumber}));
        popupLineText = line;
        PopupMenu menu = popupFor(number);
        menu.separatorBeforeTagsVisible = view.commandVisible[5];
        return menu;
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

void Session::openChartLine(int index) {
    if (!view.fileInMemory) return;
    if (index < 0 || static_cast<std::size_t>(index) >= view.list1Lines.size()) return;
    const std::int16_t number =
        numberInBrackets(view.list1Lines[static_cast<std::size_t>(index)], db.lastIndividual);
    if (number == 0) return;
    currentIndividual = number;
    showIndividualDetails(number);
}

// ------------------------------------------------- text file and refresh

void Session::saveChartAsTextFile() {
    if (!view.fileInMemory || printing()) return;
    TextExportRequest request;
    request.subject = chartSubject;
    request.chartLines = view.list1Lines;
    request.currentFileName = currentFileName;
    request.showBanner = [this](const std::string &banner) { view.actionBanner = banner; };
    TextExportOutcome outcome;
    try {
        outcome = saveChartAsText(db, m_ui, request);
    } catch (const std::bad_alloc &) {
        m_ui.setBusy(false);
        outcome = TextExportOutcome{};
        outcome.actionBanner = textSavingCancelledBanner(memoryExhausted());
        outcome.message = textSavingFailedMessage(memoryExhausted());
    }
    view.actionBanner = outcome.actionBanner;
    if (outcome.saved) view.fileBanner = fileInMemoryBanner(currentFileName);
    if (outcome.message) m_ui.tell(*outcome.message);
    raiseTutor();
}

void Session::refreshDisplay() {
    if (!view.fileInMemory || printing()) return;
    view.commandVisible[13] = false;
    if (view.commandVisible[5]) {
        // The descendants chart on screen is drawn again.
        pendingAction = actionShowDescendants;
        currentIndividual = lastTreeShown;
        descendantsChartStep();
        if (pendingAction == actionShowDescendants) pendingAction = actionNone;
    } else if (view.commandVisible[6]) {
        refreshTree();
    } else if (view.picture1Visible && view.ancestryChartShown) {
        // The ancestry chart on screen is drawn again for its subject.
        repeatAncestryChart();
    } else if (view.list2Visible) {
        buildIdList();
    } else if (view.list3Visible) {
        buildAlphabeticList();
    } else if (view.list1Visible && view.commandVisible[12]) {
        showAddressList();
    }
}

} // namespace kinloft
