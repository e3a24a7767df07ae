/*
 * Maps each menu item, toolbar icon and button object name to the command it runs and the state it
 * needs, and works out from a MainView's flags whether a control is shown and enabled now.
 * MainView::control checks names in a fixed order: Cancel Print, the menu bar, the three process
 * buttons, the numbered Command buttons, the hidden pop-up items, and only then the table. A name
 * that none of these match is reported hidden and disabled. hintFor gives the hint line text, and
 * picks the Cancel and Complete texts by the pending action.
 */
#include "mainwindow/mainview.h"

#include <array>

namespace kinloft {

namespace {

// Looked up by linear search, so the first entry with a given name wins. The Command buttons and
// the cmdcancel, cmdundo, cmdcomp and cmdprintcancel entries are matched earlier in
// MainView::control, so their Need is never read there; they are reached only through
// controlTable(). Image25's extra command is the other mouse button, while Image22, Image26,
// Image9 and Image8 set only a double-click command.
constexpr ControlEntry kControls[] = {
    // File menu.
    {"mnuloadnewpaf", Command::newFile, Need::always},
    {"mnuloadpaf", Command::openFile, Need::always},
    {"mnuloadpafapp", Command::appendFile, Need::file},
    {"mnuloadsavepaf", Command::saveFile, Need::file},
    {"mnuloadsavecomp", Command::saveCompacted, Need::file},
    {"mnuloadsavebr", Command::menu, Need::file},
    {"mnuloadsavebrret", Command::saveBranchKeepIds, Need::file},
    {"mnuloadsavebrone", Command::saveBranchRenumber, Need::file},
    {"mnuloadsavemultbr", Command::menu, Need::file},
    {"mnuloadsavemultbrret", Command::saveBranchesKeepIds, Need::file},
    {"mnuloadsavemultbrone", Command::saveBranchesRenumber, Need::file},
    {"mnuloadexport", Command::exportGedcom, Need::file},
    {"mnuloadpreview", Command::printPreview, Need::always},
    {"mnufilequit", Command::quit, Need::always},
    // Actions menu.
    {"mnupaf", Command::menu, Need::file},
    {"mnupafidord", Command::idList, Need::file},
    {"mnupafalphord", Command::alphabeticList, Need::file},
    {"mnupaftree", Command::menu, Need::file},
    {"mnupaftreescreen", Command::showTree, Need::file},
    {"mnupaftreeprint", Command::printTree, Need::file},
    {"mnupafdescscreen", Command::showDescendants, Need::file},
    {"mnupafdescprint", Command::printDescendants, Need::file},
    {"mnupafasc", Command::menu, Need::file},
    {"mnupafascscreen", Command::showAncestry, Need::file},
    {"mnupafascprint", Command::printAncestry, Need::file},
    {"mnupafadd", Command::addIndividual, Need::file},
    {"mnupafgroup", Command::familyGroup, Need::file},
    {"mnupafrel", Command::findRelationship, Need::file},
    {"mnupaffind", Command::findPerson, Need::file},
    {"mnupafclosescreen", Command::closeDisplay, Need::display},
    {"mnupafprintlist", Command::printIndexList, Need::file},
    {"mnupafaddr", Command::menu, Need::file},
    {"mnupafaddrscreen", Command::showAddresses, Need::file},
    {"mnupafaddrprint", Command::printAddresses, Need::file},
    {"mnupafverify", Command::verifyFile, Need::file},
    // Settings menu.
    {"mnuloadprinter", Command::printerSetup, Need::always},
    {"mnusetpage", Command::pageSetup, Need::always},
    {"mnusettree", Command::treeOptions, Need::always},
    {"mnusetreset", Command::resetSettings, Need::always},
    {"mnusethebrew", Command::foreignNameOption, Need::always},
    {"mnusetremhigh", Command::removeHighlights, Need::always},
    {"mnusetremhide", Command::removeHides, Need::always},
    // RididUvuvi and Help menus.
    {"mnuquick1", Command::tutorSession1, Need::always},
    {"mnuquick2", Command::tutorSession2, Need::always},
    {"mnuquick3", Command::tutorSession3, Need::always},
    {"mnuhelpintr", Command::help, Need::always},
    {"mnuhelpgetstart", Command::help, Need::always},
    {"mnuhelpnewpaf", Command::help, Need::always},
    {"mnuhelphebnam", Command::help, Need::always},
    {"mnuhelplink", Command::help, Need::always},
    {"mnuhelpprint", Command::help, Need::always},
    {"mnuhelptoolbar", Command::help, Need::always},
    {"mnuhelpsearch", Command::help, Need::always},
    {"mnuhelpload", Command::help, Need::always},
    {"mnuhelpdates", Command::help, Need::always},
    {"mnuhelpabout", Command::help, Need::always},
    // The individual pop-up menu.
    {"mnuindidetail", Command::popupDetails, Need::always},
    {"mnuinditrad", Command::popupTraditionalTree, Need::always},
    {"mnuindidesc", Command::popupDescendantsChart, Need::always},
    {"mnuindiancest", Command::popupAncestryChart, Need::always},
    {"mnuindifind", Command::popupFindRelationship, Need::always},
    {"mnuindihigh", Command::popupHighlight, Need::always},
    {"mnuindihide", Command::popupHideDescendants, Need::always},
    // Toolbar icons, left to right. The file icons first end a family
    // group or multiple branch save in progress, as Cancel does.
    {"Image16", Command::help, Need::always},
    {"Image2", Command::newFile, Need::always},
    {"Image3", Command::openFile, Need::always},
    {"Image24", Command::appendFile, Need::file},
    {"Image4", Command::saveFile, Need::file},
    {"Image25", Command::saveBranchRenumber, Need::file, Command::none,
     Command::saveBranchesRenumber},
    {"Image1", Command::quit, Need::always},
    {"Image17", Command::addIndividual, Need::file},
    {"Image21", Command::familyGroup, Need::fileShown},
    {"Image6", Command::idList, Need::file},
    {"Image7", Command::alphabeticList, Need::fileShown},
    {"Image18", Command::printIndexList, Need::file},
    {"Image22", Command::findRelationship, Need::fileShown, Command::repeatRelationship},
    {"Image26", Command::showTree, Need::file, Command::repeatTree},
    {"Image9", Command::showDescendants, Need::file, Command::repeatDescendants},
    {"Image8", Command::showAncestry, Need::fileShown, Command::repeatAncestry},
    {"Image11", Command::showAddresses, Need::fileShown},
    {"Image12", Command::treeOptions, Need::fileShown},
    {"Image23", Command::foreignNameOption, Need::fileShown},
    {"Image5", Command::printerSetup, Need::always},
    {"Image10", Command::pageSetup, Need::always},
    // Buttons of the panel; they are shown by the state of the display or
    // of the process running (see MainView::control).
    {"Command2", Command::closeDisplay, Need::always},
    {"Command5", Command::printDescendants, Need::always},
    {"Command8", Command::saveChartText, Need::always},
    {"Command13", Command::refreshDisplay, Need::always},
    {"Command4", Command::closeTree, Need::always},
    {"Command6", Command::printTree, Need::always},
    {"Command1", Command::closeDisplay, Need::always},
    {"Command7", Command::printAncestry, Need::always},
    {"Command10", Command::saveAncestryBitmap, Need::always},
    {"Command3", Command::closeDisplay, Need::always},
    {"Command11", Command::saveAddressText, Need::always},
    {"Command12", Command::printAddresses, Need::always},
    {"cmdcancel", Command::cancelProcess, Need::always},
    {"cmdundo", Command::undoProcess, Need::always},
    {"cmdcomp", Command::completeProcess, Need::always},
    {"cmdprintcancel", Command::cancelPrint, Need::always},
};

// These names are in no kControls entry, so MainView::control must reject them by name before the
// table lookup.
constexpr const char *kHiddenPopupItems[] = {"mnuindiedit", "mnuindirefresh", "mnuindibranch"};

} // namespace

// The span views a namespace-scope array with static storage, so it stays valid for the whole run.
std::span<const ControlEntry> controlTable() {
    return kControls;
}

// The span views a static array, as controlTable() does.
std::span<const char *const> hiddenPopupItems() {
    return kHiddenPopupItems;
}

// The order of the checks below matters: a button name must be handled before the table, which
// also lists it.
ControlState MainView::control(std::string_view objectName) const {
    // While a printout runs only Cancel Print works.
    if (objectName == "cmdprintcancel") return {printCancelVisible, true};
    // The bar itself stays visible while printing and only greys out. Menu items are left enabled
    // because greying the bar covers them.
    if (objectName == "menubar") return {true, !printing};
    const bool idle = !printing;
    // Each process button's visibility is its own flag in MainView, and it is enabled only while
    // no printout runs.
    if (objectName == "cmdcancel") return {cancelVisible, idle};
    if (objectName == "cmdundo") return {undoVisible, idle};
    if (objectName == "cmdcomp") return {completeVisible, idle};
    // For example, "Command13" reads as 13 and gives commandVisible[13]. "Command1_0" stops at '_'
    // and is reported hidden and disabled. A bare "Command" fails the length test and falls
    // through to the table.
    if (objectName.size() > 7 && objectName.substr(0, 7) == "Command") {
        int number = 0;
        for (char c : objectName.substr(7)) {
            if (c < '0' || c > '9') return {false, false};
            number = number * 10 + (c - '0');
        }
        // This keeps the index inside commandVisible, which has 14 slots with slot 0 unused.
        // "Command0" and "Command14" are both rejected here.
        if (number < 1 || number > 13) return {false, false};
        return {commandVisible[static_cast<std::size_t>(number)], idle};
    }
    for (const char *hidden : kHiddenPopupItems)
        if (objectName == hidden) return {false, false};
    for (const ControlEntry &entry : kControls) {
        if (objectName != entry.name) continue;
        ControlState state;
        // Only fileShown hides a control. The other needs leave it visible and affect only whether
        // it is enabled.
        state.visible = entry.need != Need::fileShown || fileInMemory;
        switch (entry.need) {
        case Need::always:
            state.enabled = true;
            break;
        case Need::file:
        case Need::fileShown:
            state.enabled = fileInMemory;
            break;
        // Need::display follows closeDisplayEnabled alone; it does not look at fileInMemory.
        case Need::display:
            state.enabled = closeDisplayEnabled;
            break;
        }
        // Menu items are greyed with the whole menu bar; icons one by one.
        const bool isIcon = objectName.substr(0, 5) == "Image";
        // Icons are greyed one by one during a printout. For example, with a file loaded and
        // printing set, "Image7" is visible but disabled, while "mnupafalphord" stays enabled
        // under a greyed menu bar.
        state.enabled = state.enabled && entry.command != Command::none && (!isIcon || idle);
        return state;
    }
    // Names found nowhere above, including the Command-prefixed names with a bad number, end here.
    return {false, false};
}

// Only cmdcancel and cmdcomp depend on pendingAction. Every other control gets a fixed text from
// kHints, or an empty string.
std::string hintFor(const std::string &controlName, std::int16_t pendingAction) {
    struct Hint {
        const char *control;
        const char *text;
    };
    static constexpr Hint kHints[] = {
        {"Image2", "Start Data Input for a New File"},
        {"Image3", "Open existing GEDCOM file"},
        {"Image24", "Open existing file and append to data already in memory"},
        {"Image4", "Save data (and option selections) to GEDCOM file on disk"},
        {"Image25", "Save data on a family branch to file on disk - you will be prompted for name "
                    "of 'root' person"},
        {"Image1", "Quit program (with opportunity to save data if it has changed)"},
        {"Image17", "Add details of a new individual to database"},
        {"Image21", "Link individuals to form a new family group"},
        {"Image6", "Display individuals in numeric order"},
        {"Image7", "Display individuals in alphabetic order"},
        {"Image18", "Print list of individuals in the database on the selected printer"},
        {"Image22", "Search for relationship between individuals (Double click to search from "
                    "same first person as last search)"},
        {"Image26", "Display traditional family tree - you will be prompted for subject's name  "
                    "(Double click to re-display last tree)"},
        {"Image9", "Display compact descendants chart - you will be prompted for subject's name  "
                   "(Double click to re-display last tree)"},
        {"Image8", "Display ancestry chart - you will be prompted for subject's name (Double "
                   "click to re-display last chart)"},
        {"Image11", "Display list of addresses and phone numbers"},
        {"Image12", "Select items/options to be included on charts and trees"},
        {"Image23", "Select/Activate Foreign/Religious Name option"},
        {"Image5", "Printer setup - Choose Printer, Paper Size and Orientation"},
        {"Image10", "Page Setup - Select Margins, Font, Font Sizes and Colours for printed output"},
        {"Image16", "Help about the toolbar icons"},
        {"Image27", "Print traditional family tree  (double click to re-print last tree)"},
        {"Image14", "Print compact descendants chart (double click to re-print last chart)"},
        {"Image13", "Print ancestry chart  (double click to re-print last chart)"},
        {"Image19", "Print list of addresses and phone numbers"},
        {"Command1", "Hide ancestry chart and show background list"},
        {"Command2", "Hide tree/chart display and show background list"},
        {"Command3", "Hide address list and show background list"},
        {"Command4", "Hide traditional family tree and show background list"},
        {"Command5", "Print compact descendants chart on selected printer"},
        {"Command6", "Print traditional family tree on selected printer"},
        {"Command7", "Print ancestry chart on selected printer"},
        {"Command8", "Save displayed chart as a text file (.txt) on disk"},
        {"Command10", "Save displayed chart as a bitmap file (.bmp) on disk"},
        {"Command11", "Save address list as a text file (.txt) on disk"},
        {"Command12", "Print address list on selected printer"},
        {"cmdprintcancel", "Cancel current print job .... you will be asked to confirm"},
        {"cmdundo", "cancel the last name and try again"},
    };
    // Codes up to 20 give the family group text and codes above 30 give the branch save text.
    // Codes 21 to 30 give no hint: 25, for example, returns an empty string.
    if (controlName == "cmdcancel") {
        if (pendingAction <= 20) return "Cancel all enties for this grouping";
        if (pendingAction > 30) return "Cancel multiple branch save";
        return {};
    }
    // This uses the same split as cmdcancel: up to 20, above 30, and empty for 21 to 30.
    if (controlName == "cmdcomp") {
        if (pendingAction <= 20)
            return "All names are now entered - display Family form for the new group";
        if (pendingAction > 30)
            return "All root names are now entered - process data and save branch file";
        return {};
    }
    // The first match wins. Hint names such as Image27 need not appear in kControls.
    for (const Hint &hint : kHints)
        if (controlName == hint.control) return hint.text;
    return {};
}

} // namespace kinloft
