// The entry points the compact chart, the family tree and the ancestry
// chart share: waiting for a name, the toolbar's repeat, printing the chart
// on screen or waiting for a name, and the pop-up menu's item.

#include "mainwindow/session.h"

#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "mainwindow/sessionguards.h"

#include <new>

namespace kinloft {

void Session::waitForChartSubject(const ChartEntry &chart, const std::string &banner,
                                  bool closeFirst) {
    if (!view.fileInMemory || printing()) return;
    try {
        cancelPendingProcess();
        if (closeFirst) {
            pendingAction = actionNone;
            closeDisplay();
        }
        pendingAction = chart.showCode;
        // With this code pending the chart's own display stays, empty.
        closeDisplay();
        if (chart.walksDescendants) m_walk.reset(db);
        view.actionBanner = banner;
        showBackgroundListIfHidden();
    } catch (const std::bad_alloc &) {
        pendingAction = actionNone;
        m_ui.setBusy(false);
        view.actionBanner = processingCancelledBanner(memoryExhausted());
    }
    raiseTutor();
}

bool Session::repeatChart(const ChartEntry &chart, std::int16_t subject) {
    if (!view.fileInMemory || printing() || subject <= 0) return false;
    cancelPendingProcess();
    pendingAction = chart.showCode;
    currentIndividual = subject;
    (this->*chart.step)();
    // A subject that is no more leaves nothing waiting.
    if (pendingAction == chart.showCode) pendingAction = actionNone;
    return true;
}

void Session::printChartOrWait(const ChartEntry &chart, bool onScreen,
                               const std::function<std::string(const std::string &)> &nowBanner,
                               const std::string &waitBanner) {
    if (!view.fileInMemory || printing()) return;
    try {
        cancelPendingProcess();
        if (onScreen && validSubject(db, chartSubject)) {
            // The chart on screen is printed at once.
            if (chart.walksDescendants) m_walk.reset(db);
            currentIndividual = chartSubject;
            view.actionBanner = nowBanner(chartName(db.individual(chartSubject)));
            pendingAction = chart.printCode;
            (this->*chart.step)();
        } else {
            pendingAction = chart.printCode;
            closeDisplay();
            if (chart.walksDescendants) m_walk.reset(db);
            view.actionBanner = waitBanner;
            showBackgroundListIfHidden();
        }
    } catch (const std::bad_alloc &) {
        pendingAction = actionNone;
        m_ui.setBusy(false);
        view.actionBanner = printingCancelledBanner(memoryExhausted());
    }
    raiseTutor();
}

void Session::chartFromPopup(const ChartEntry &chart) {
    try {
        cancelPendingProcess();
        pendingAction = chart.showCode;
        closeDisplay();
        if (chart.walksDescendants) m_walk.reset(db);
    } catch (const std::bad_alloc &) {
        pendingAction = actionNone;
        view.actionBanner = processingCancelledBanner(memoryExhausted());
        return;
    }
    // From a tree cell or a chart label the chart is made at once.
    switch (popupSource) {
    case popupIdList:
        clickListLine(2, popupLineIndex);
        break;
    case popupAlphabeticList:
        clickListLine(3, popupLineIndex);
        break;
    case popupChartList:
        clickChartLine(popupLineIndex);
        break;
    default:
        (this->*chart.step)();
        break;
    }
    raiseTutor();
}

bool Session::takePrinter() {
    try {
        if (printerFactory) m_printer = printerFactory(m_ui, printerFontName());
    } catch (const std::bad_alloc &) {
        m_printer.reset();
    }
    if (!m_printer) {
        view.actionBanner = printingCancelledBanner(kNoPrinter);
        return false;
    }
    view.printing = true;
    return true;
}

Session::PrinterRelease::~PrinterRelease() {
    session.view.printCancelVisible = false;
    session.view.printing = false;
    session.m_printer.reset();
}

} // namespace kinloft
