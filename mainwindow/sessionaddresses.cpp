// The address list in the main window (display, printout, text file), the
// index list printout, and the information page the Individual Form prints.
// The two lists take their individuals from the alphabetic list, in its
// order and for the range of it on show.

#include "mainwindow/session.h"

#include "charts/addresslist.h"
#include "charts/charttexts.h"
#include "charts/heldsurface.h"
#include "charts/indexlist.h"
#include "charts/infopage.h"
#include "charts/listtexts.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/sessionguards.h"

#include <new>

namespace kinloft {

namespace {

// The address list's buttons: Close Display, Save as Text File, Print Addresses.
constexpr int kAddressButtons[] = {3, 11, 12};

// Turns each alphabetic list line into its individual's number, keeping the list's order; an empty
// list gives an empty vector.
std::vector<std::int16_t> listNumbers(const std::vector<std::string> &list3Lines) {
    std::vector<std::int16_t> numbers;
    numbers.reserve(list3Lines.size());
    for (const std::string &line : list3Lines)
        numbers.push_back(numberFromAlphabeticLine(line));
    return numbers;
}

} // namespace

void Session::showAddressList() {
    // Nothing happens without a file in memory or while a printout runs.
    if (!view.fileInMemory || printing()) return;
    cancelPendingProcess();
    // The list takes the place of any chart waiting for a name.
    pendingAction = actionNone;
    view.actionBanner = kBannerAddressProcessing;
    try {
        BusyCursor busy(m_ui, true);
        closeDisplay();
        // Set again after closeDisplay, so the processing banner stands during the build whatever
        // closeDisplay left in it.
        view.actionBanner = kBannerAddressProcessing;
        // When the alphabetic list is not on show it is built first, so list3Lines always holds
        // individuals to look up; when it is on show, its current lines are used as they are.
        if (!view.list3Visible) buildAlphabeticList();
        view.picture1Visible = false;
        view.list2Visible = false;
        view.list3Visible = false;
        view.text1Visible = false;
        // The address lines follow the order of list3Lines.
        view.list1Lines = addressListLines(db, listNumbers(view.list3Lines));
        ++view.listRevision;
        ++view.newDisplay[1];
        view.list1Visible = true;
        view.actionBanner = kBannerAddressComplete;
        view.closeDisplayEnabled = true;
        for (int button : kAddressButtons)
            view.commandVisible[static_cast<std::size_t>(button)] = true;
    } catch (const std::bad_alloc &) {
        // A memory failure only changes the banner; the visibility flags keep whatever state they
        // had reached when it was thrown.
        view.actionBanner = processingCancelledBanner(memoryExhausted());
    }
    // A list that produced no address lines is shown only long enough to warn, then taken down
    // again.
    if (view.list1Visible && view.list1Lines.empty()) {
        m_ui.tell({kNoAddressesTitle, kNoAddressesText, MessageIcon::warning});
        closeDisplay();
    }
    raiseTutor();
}

void Session::printAddressList() {
    printListOfIndividuals(PrintedListKind::addresses);
}

void Session::printIndexList() {
    printListOfIndividuals(PrintedListKind::index);
}

// Shared by both print commands: the kind picks the question, the declined banner and the page
// routine.
void Session::printListOfIndividuals(PrintedListKind kind) {
    if (!view.fileInMemory || printing()) return;
    cancelPendingProcess();
    // With no individuals only raiseTutor runs, and the banner stays as it was.
    if (db.lastIndividual >= 1) {
        const bool addresses = kind == PrintedListKind::addresses;
        view.actionBanner = kBannerListPrinting;
        // Lets the printing banner appear before the modal question blocks.
        m_ui.yieldToUi();
        const Question question{addresses ? kAddressPrintTitle : kIndexPrintTitle,
                                addresses ? kAddressPrintText : kIndexPrintText,
                                MessageIcon::warning, Buttons::yesNo, Answer::yes};
        if (m_ui.ask(question) != Answer::yes) {
            view.actionBanner = addresses ? kBannerAddressPrintDeclined : kBannerIndexPrintDeclined;
        } else if (addresses || !view.list3Lines.empty()) {
            BusyCursor busy(m_ui, true);
            // Made before takePrinter, so it is in scope on every way out of this block, including
            // a refused printer.
            PrinterRelease release{*this};
            if (takePrinter()) {
                std::optional<HeldSurface> held;
                // With print preview on, the pages go to a held surface wrapped around the printer
                // instead of straight to it.
                if (options.isSet(slot::printPreview)) held.emplace(*m_printer);
                PageSurface &surface = held ? static_cast<PageSurface &>(*held) : *m_printer;
                const FrameTexts texts{currentFileName, db.fileUpdatedDate, {}};
                const auto yield = [this] { m_ui.yieldToUi(); };
                try {
                    const std::vector<std::int16_t> numbers = listNumbers(view.list3Lines);
                    const std::optional<Failure> failure =
                        addresses
                            ? printAddressListPages(surface, db, options, numbers, texts, yield)
                            : printIndexListPages(surface, db, options, numbers, texts, yield);
                    // A failure wins; otherwise a held printout hands the printed banner to
                    // endHeldPrintout, which supplies the final one.
                    view.actionBanner = failure ? printingCancelledBanner(failure->description)
                                        : held  ? endHeldPrintout(*held, kBannerListPrinted)
                                                : kBannerListPrinted;
                } catch (const std::bad_alloc &) {
                    // A document left open by the memory failure is aborted rather than left
                    // half-printed.
                    if (m_printer->documentOpen()) m_printer->abortDocument();
                    view.actionBanner = printingCancelledBanner(memoryExhausted());
                }
            }
        }
    }
    raiseTutor();
}

void Session::saveAddressListAsTextFile() {
    // Button 11 is only made visible by showAddressList, so this runs only while an address list
    // has been produced.
    if (!view.fileInMemory || printing() || !view.commandVisible[11]) return;
    cancelPendingProcess();
    AddressExportRequest request;
    request.listLines = view.list1Lines;
    request.currentFileName = currentFileName;
    // The export can change the banner as it goes through this callback.
    request.showBanner = [this](const std::string &banner) { view.actionBanner = banner; };
    TextExportOutcome outcome;
    try {
        outcome = saveAddressListAsText(db, m_ui, request);
    } catch (const std::bad_alloc &) {
        // The busy cursor is cleared here because the export was cut off before it could do so.
        m_ui.setBusy(false);
        // Reset so saved is false and no earlier field survives.
        outcome = TextExportOutcome{};
        outcome.actionBanner = textSavingCancelledBanner(memoryExhausted());
        outcome.message = listSavingFailedMessage(memoryExhausted());
    }
    view.actionBanner = outcome.actionBanner;
    // The file banner is refreshed only after a successful save.
    if (outcome.saved) view.fileBanner = fileInMemoryBanner(currentFileName);
    if (outcome.message) m_ui.tell(*outcome.message);
    raiseTutor();
}

// The stored record of the number on the form, not what its boxes hold.
void Session::printInformationPage() {
    if (printing()) return;
    const int n = forms.individual.number;
    // For example, with lastIndividual 40 a form showing number 41 prints nothing; this check also
    // keeps the narrowing to int16 below in range.
    if (!forms.individual.visible || !forms.individual.printEnabled || n < 1 ||
        n > db.lastIndividual)
        return;
    if (m_ui.ask(infoPageQuestion()) != Answer::ok) return;
    BusyCursor busy(m_ui, true);
    PrinterRelease release{*this};
    if (!takePrinter()) return;
    std::optional<HeldSurface> held;
    if (options.isSet(slot::printPreview)) held.emplace(*m_printer);
    PageSurface &surface = held ? static_cast<PageSurface &>(*held) : *m_printer;
    // Kept so that a previewed page ends on the banner that was showing; a direct printout leaves
    // the banner untouched.
    const std::string bannerBefore = view.actionBanner;
    try {
        const std::optional<Failure> failure =
            kinloft::printInformationPage(surface, db, options, static_cast<std::int16_t>(n),
                                          {currentFileName, db.fileUpdatedDate, {}});
        if (failure)
            view.actionBanner = printingCancelledBanner(failure->description);
        else if (held)
            view.actionBanner = endHeldPrintout(*held, bannerBefore);
    } catch (const std::bad_alloc &) {
        if (m_printer->documentOpen()) m_printer->abortDocument();
        view.actionBanner = printingCancelledBanner(memoryExhausted());
    }
}

} // namespace kinloft
