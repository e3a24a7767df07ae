// The ancestry chart in the main window: its entry points, the chart step a
// name click runs, the clicks on the chart's name labels, the printout with
// Cancel Print and the bitmap file.

#include "mainwindow/session.h"

#include "charts/ancestrybitmap.h"
#include "charts/ancestrychartprint.h"
#include "charts/ancestrytexts.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "charts/heldsurface.h"
#include "mainwindow/sessionguards.h"

#include <new>
#include <optional>

namespace kinloft {

namespace {

// Close Chart, Print Chart, Save as Bitmap File.
constexpr int kAncestryButtons[] = {1, 7, 10};
// The descendants chart's buttons, hidden when the ancestry chart shows.
constexpr int kDescendantsButtons[] = {2, 13, 5, 8};
// The chart's labels ident(1)..ident(32).
constexpr int kLastLabel = 32;

} // namespace

// ------------------------------------------------------------ entry points

const Session::ChartEntry Session::kAncestryChart{actionShowAncestry, actionPrintAncestry,
                                                  &Session::ancestryChartStep, false};

void Session::showAncestryChart() {
    waitForChartSubject(kAncestryChart, kBannerShowAncestry);
}

void Session::repeatAncestryChart() {
    repeatChart(kAncestryChart, lastAncestryShown);
}

void Session::printAncestry() {
    printChartOrWait(kAncestryChart, view.picture1Visible && view.ancestryChartShown,
                     printAncestryBanner, kBannerPrintAncestryClick);
}

void Session::ancestryChartFromPopup() {
    chartFromPopup(kAncestryChart);
}

// -------------------------------------------------------------- the chart

void Session::ancestryChartStep() {
    if (printing()) return;
    // A click that names nobody leaves the chart waiting for a name.
    if (!validSubject(db, currentIndividual)) return;
    if (pendingAction == actionPrintAncestry)
        ancestryPrintStep();
    else
        ancestryScreenStep();
}

void Session::ancestryScreenStep() {
    BusyCursor busy(m_ui, true);
    EndPendingAction end(&pendingAction);
    view.text1Visible = false;
    view.list1Visible = false;
    view.list2Visible = false;
    view.list3Visible = false;
    for (int button : kDescendantsButtons)
        view.commandVisible[static_cast<std::size_t>(button)] = false;

    const std::int16_t subject = currentIndividual;
    lastAncestryShown = subject;
    ancestorTable = collectAncestors(db, subject);
    view.picture1Visible = true;
    for (int button : kAncestryButtons)
        view.commandVisible[static_cast<std::size_t>(button)] = true;
    view.actionBanner = ancestryScreenBanner(chartName(db.individual(subject)));
    chartSubject = subject;
    view.ancestryChartShown = true;
    ++view.pictureRevision;
    view.closeDisplayEnabled = true;
}

void Session::ancestryPrintStep() {
    EndPendingAction end(&pendingAction);
    BusyCursor busy(m_ui, false);
    // However the printout ends, the printer goes and the window is free.
    PrinterRelease release{*this};
    const std::int16_t subject = currentIndividual;
    ancestorTable = collectAncestors(db, subject);
    if (!takePrinter()) return;

    AncestryPrintJob job;
    job.subject = subject;
    job.currentFileName = currentFileName;
    job.showBanner = [this](const std::string &banner) { view.actionBanner = banner; };
    // Cancel Print clears the pending code while the printout yields.
    job.hooks.cancelled = [this] { return pendingAction == actionNone; };
    job.hooks.showPrintCancel = [this](bool shown) { view.printCancelVisible = shown; };

    // With the preview on, the finished document waits to be looked at.
    std::optional<HeldSurface> held;
    if (options.isSet(slot::printPreview)) held.emplace(*m_printer);
    PageSurface &surface = held ? static_cast<PageSurface &>(*held) : *m_printer;

    AncestryPrintOutcome outcome;
    try {
        outcome = printAncestryChart(db, options, ancestorTable, m_ui, m_ui, surface, job);
        if (held) outcome.banner = endHeldPrintout(*held, outcome.banner);
    } catch (const std::bad_alloc &) {
        if (m_printer->documentOpen()) m_printer->abortDocument();
        outcome.banner = printingCancelledBanner(memoryExhausted());
    }
    view.actionBanner = outcome.banner;
}

// ----------------------------------------------------- the chart's labels

std::optional<PopupMenu> Session::clickAncestryLabel(int n) {
    if (!view.fileInMemory || printing() || !view.picture1Visible || !view.ancestryChartShown)
        return std::nullopt;
    if (n < 1 || n > kLastLabel) return std::nullopt;
    const std::int16_t number = ancestorTable[static_cast<std::size_t>(n)];
    if (number < 1 || number > db.lastIndividual) return std::nullopt;
    currentIndividual = number;
    if (pendingAction != actionNone) {
        dispatch(true);
        return std::nullopt;
    }
    popupSource = popupAncestryLabel;
    popupLineIndex = -1;
    PopupMenu menu = popupFor(number);
    menu.hideVisible = false;
    return menu;
}

// -------------------------------------------------------- the bitmap file

void Session::saveAncestryBitmap() {
    if (!view.fileInMemory || printing()) return;
    const auto fail = [this](const std::string &description) {
        m_ui.setBusy(false);
        view.actionBanner = textSavingCancelledBanner(description);
        m_ui.tell(textSavingFailedMessage(description));
        raiseTutor();
    };
    try {
        view.actionBanner = kBannerBitmapExport;
        static const Individual kNobody;
        const Individual &current =
            validSubject(db, currentIndividual) ? db.individual(currentIndividual) : kNobody;
        const std::optional<SaveFileChoice> choice =
            chooseBitmapFile(m_ui, m_ui, proposedBitmapName(current, currentFileName));
        if (!choice) return fail(kTextNoFileChosen);

        // On white, and drawn again as the Image8 double click draws it.
        m_ui.setBusy(true);
        view.picture1White = true;
        ++view.pictureRevision;
        pendingAction = actionShowAncestry;
        currentIndividual = lastAncestryShown;
        ancestryChartStep();
        if (pendingAction == actionShowAncestry) pendingAction = actionNone;
        m_ui.setBusy(true);

        std::unique_ptr<ChartPicture> picture = pictureFactory ? pictureFactory() : nullptr;
        if (!picture) return fail(kNoChartPicture);
        if (const std::optional<Failure> failure =
                writeChartBitmap(*picture, db, options, ancestorTable, lastAncestryShown,
                                 currentFileName, choice->path))
            return fail(failure->description);

        view.picture1White = false;
        ++view.pictureRevision;
        view.fileBanner = fileInMemoryBanner(currentFileName);
        view.actionBanner = kBannerBitmapSaved;
        m_ui.setBusy(false);
    } catch (const std::bad_alloc &) {
        return fail(memoryExhausted());
    }
    raiseTutor();
}

} // namespace kinloft
