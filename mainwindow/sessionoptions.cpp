// The option dialogs of the main window: the tree definition and page
// setup dialogs with the Refresh Display button they show, the
// religious/foreign name option, and the print preview that holds a
// finished printout back until it has been looked at.

#include "mainwindow/session.h"

#include "charts/charttexts.h"
#include "charts/heldsurface.h"
#include "charts/pagesetupform.h"
#include "charts/treeoptionsform.h"
#include "mainwindow/sessionguards.h"

namespace kinloft {

std::unique_ptr<PageSurface> Session::measuringPrinter() {
    if (!printerFactory) return nullptr;
    try {
        return printerFactory(m_ui, printerFontName());
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void Session::treeOptions() {
    if (printing()) return;
    std::unique_ptr<PageSurface> printer;
    std::optional<TreeOptionsForm> form;
    {
        BusyCursor busy(m_ui, true);
        printer = measuringPrinter();
        form.emplace(options, printer.get());
    }
    raiseTutor();
    if (!m_ui.treeOptionsDialog(*form)) return;

    BusyCursor busy(m_ui, true);
    const ChangedDisplays changed = form->store(options);
    // Refresh Display is offered where a display on screen shows what changed.
    const bool treeShown = view.grid2.visible;
    if ((view.picture1Visible && changed.ancestryChart) || (treeShown && changed.familyTree) ||
        (view.list1Visible && !view.list1Lines.empty() && changed.descendantsChart))
        view.commandVisible[13] = true;
}

void Session::pageSetup() {
    if (printing()) return;
    for (;;) {
        std::unique_ptr<PageSurface> printer;
        std::optional<PageSetupForm> form;
        {
            BusyCursor busy(m_ui, true);
            printer = measuringPrinter();
            form.emplace(options, printerFontName(), printer.get());
        }
        raiseTutor();
        switch (m_ui.pageSetupDialog(*form)) {
        case PageSetupEnd::cancel:
            return;
        case PageSetupEnd::printerSetup:
            // The dialog opens again for the printer now chosen: its page,
            // and its fonts.
            m_ui.printerSetupDialog();
            raiseTutor();
            continue;
        case PageSetupEnd::ok:
            break;
        }
        BusyCursor busy(m_ui, true);
        const bool fontChanged = form->store(options, m_host);
        const bool displayShown = (view.list1Visible && !view.list1Lines.empty()) ||
                                  view.picture1Visible || view.grid2.visible;
        if (fontChanged && displayShown) view.commandVisible[13] = true;
        view.actionBanner = kBannerAfterPageSetup;
        return;
    }
}

void Session::foreignNameOption() {
    if (printing()) return;
    {
        BusyCursor busy(m_ui, true);
        if (!m_foreignNameForm) m_foreignNameForm.emplace(m_host);
        m_foreignNameForm->open(options);
    }
    raiseTutor();
    m_ui.foreignNameDialog(*m_foreignNameForm);
    // The Individual Form on show takes the layout put into force.
    refreshForms();
}

void Session::printerChanged() {
    m_foreignNameForm.reset();
}

void Session::togglePrintPreview() {
    if (printing()) return;
    options.setNumber(slot::printPreview, options.isSet(slot::printPreview) ? 0 : 1);
}

std::string Session::endHeldPrintout(HeldSurface &held, const std::string &printedBanner) {
    if (!held.holding()) return printedBanner;
    view.printCancelVisible = false;
    view.actionBanner = kBannerPrintPreview;
    m_ui.setBusy(false);
    if (!m_ui.previewPrintout(held.printer())) {
        held.discard();
        return kBannerPrintCancelled;
    }
    BusyCursor busy(m_ui, true);
    if (!held.release()) return printingCancelledBanner(held.failure()->description);
    return printedBanner;
}

} // namespace kinloft
