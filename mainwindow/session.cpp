// The session: the state of the run, the commands' dispatcher, the process
// buttons, closing the display and what a click on a name does. Each
// feature's commands live in a file of their own (sessionfile.cpp,
// sessionlists.cpp, sessioncharts.cpp, sessionancestry.cpp, sessionrelations.cpp,
// sessionbranch.cpp, sessionforms.cpp, sessiontree.cpp, sessiontags.cpp,
// sessionoptions.cpp); the entry steps the charts share are in sessionchartentry.cpp.

#include "mainwindow/session.h"

#include "gedcom/gedcomreader.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/nameselection.h"
#include "mainwindow/savecommand.h"
#include "mainwindow/sessionguards.h"

#include <algorithm>
#include <new>

namespace kinloft {

namespace {

// The chart buttons that closing the display hides (Command4 belongs to the
// tree's own close step).
constexpr int kChartButtons[] = {1, 13, 2, 5, 8, 7, 10, 3, 11, 12, 6, 9};

} // namespace

std::string fileInMemoryBanner(const std::string &fileName) {
    return "Gedcom format file " + fileName + " now in memory";
}

std::string processCancelledBanner(const std::string &description) {
    return "Process Cancelled " + description + kMenuOrToolbarTail;
}

// `forms` is declared before m_sessionHost, so forms.individual exists when the session host takes
// it. m_host is declared after m_sessionHost and binds to it through its default initialiser, so
// options go through the session host rather than straight to `host`.
Session::Session(SessionUi &ui, OptionsHost &host)
    : m_ui(ui), m_sessionHost(host, forms.individual) {}

// Defaults go through m_host, which is the session host. Unlike resetSettings, this neither
// refreshes the forms nor raises the tutor window.
void Session::startUp() {
    options.resetToDefaults(m_host);
    view.actionBanner = kStartBanner;
}

// The shown forms read the reset options again, and the RididUvuvi window is brought forward if a
// session of it runs.
void Session::resetSettings() {
    options.resetToDefaults(m_host);
    refreshForms();
    raiseTutor();
}

// Zeroing the remembered subjects leaves the toolbar double-click repeats with no subject, so none
// of them can name a person of the data being dropped. relationFirst and relationSecond are left
// as they are. The check's window is closed here as well.
void Session::forgetRepeatSubjects() {
    lastRelationFirst = 0;
    // The connection window shows people of the data that go.
    m_connection = {};
    m_ui.closeConnection();
    closeVerify();
    lastTreeShown = 0;
    lastAncestryShown = 0;
    lastPrintedTree = 0;
    lastPrintedAncestry = 0;
}

// The command is handled in two passes. The first pass only cancels a showing process, and only
// for the icons of new, open, append, save and the two renumbering branch saves. The compacted
// save and the keep-ids branch saves do not cancel from the icon. For example, the Open icon
// clicked during a family group with Cancel showing clears the group's selection, then opens.
bool Session::command(Command command, bool fromIcon) {
    switch (command) {
    case Command::newFile:
    case Command::openFile:
    case Command::appendFile:
    case Command::saveFile:
    case Command::saveBranchRenumber:
    case Command::saveBranchesRenumber:
        if (fromIcon) cancelPendingProcess();
        break;
    default:
        break;
    }
    switch (command) {
    case Command::newFile: newFile(); return true;
    case Command::openFile: openFile(); return true;
    case Command::appendFile: appendFile(); return true;
    case Command::saveFile: saveFile(); return true;
    case Command::saveCompacted: saveCompacted(); return true;
    case Command::saveBranchKeepIds: startBranchSave(actionSaveBranchKeepIds); return true;
    case Command::saveBranchRenumber: startBranchSave(actionSaveBranchRenumber); return true;
    case Command::saveBranchesKeepIds: startBranchSave(actionSaveBranchesKeepIds); return true;
    case Command::saveBranchesRenumber: startBranchSave(actionSaveBranchesRenumber); return true;
    case Command::exportGedcom: exportForOtherPrograms(); return true;
    case Command::idList: showIdList(); return true;
    case Command::alphabeticList: showAlphabeticList(); return true;
    case Command::closeDisplay: closeDisplay(); return true;
    case Command::findRelationship: startRelationSearch(); return true;
    case Command::findPerson: openFind(); return true;
    case Command::repeatRelationship: repeatRelationSearch(); return true;
    case Command::showDescendants: showDescendantsChart(); return true;
    case Command::repeatDescendants: repeatDescendantsChart(); return true;
    case Command::printDescendants: printDescendants(); return true;
    case Command::saveChartText: saveChartAsTextFile(); return true;
    case Command::showAncestry: showAncestryChart(); return true;
    case Command::repeatAncestry: repeatAncestryChart(); return true;
    case Command::printAncestry: printAncestry(); return true;
    case Command::saveAncestryBitmap: saveAncestryBitmap(); return true;
    case Command::showAddresses: showAddressList(); return true;
    case Command::printAddresses: printAddressList(); return true;
    case Command::saveAddressText: saveAddressListAsTextFile(); return true;
    case Command::printIndexList: printIndexList(); return true;
    case Command::refreshDisplay: refreshDisplay(); return true;
    case Command::addIndividual: addNewIndividual(); return true;
    case Command::familyGroup: makeFamilyGroup(); return true;
    case Command::cancelProcess: cancelProcess(); return true;
    case Command::undoProcess: undoProcess(); return true;
    case Command::completeProcess: completeProcess(); return true;
    case Command::cancelPrint: cancelPrint(); return true;
    case Command::resetSettings: resetSettings(); return true;
    case Command::treeOptions: treeOptions(); return true;
    case Command::pageSetup: pageSetup(); return true;
    case Command::foreignNameOption: foreignNameOption(); return true;
    case Command::printPreview: togglePrintPreview(); return true;
    case Command::popupDetails: popupCommand(PopupItem::details); return true;
    case Command::popupTraditionalTree: popupCommand(PopupItem::traditionalTree); return true;
    case Command::popupDescendantsChart: popupCommand(PopupItem::descendantsChart); return true;
    case Command::popupAncestryChart: popupCommand(PopupItem::ancestryChart); return true;
    case Command::popupFindRelationship: popupCommand(PopupItem::findRelationship); return true;
    case Command::popupHighlight: popupCommand(PopupItem::highlight); return true;
    case Command::popupHideDescendants: popupCommand(PopupItem::hideDescendants); return true;
    case Command::showTree: showTree(fromIcon); return true;
    case Command::repeatTree: repeatTree(); return true;
    case Command::printTree: printTree(); return true;
    case Command::closeTree: closeTree(); return true;
    case Command::removeHighlights: removeAllHighlights(); return true;
    case Command::removeHides: removeAllHides(); return true;
    case Command::verifyFile: verifyFamilyFile(); return true;
    case Command::tutorSession1: startTutor(1); return true;
    case Command::tutorSession2: startTutor(2); return true;
    case Command::tutorSession3: startTutor(3); return true;
    // The window runs these itself. The return after the switch covers a value outside the
    // enumerators.
    case Command::quit:
    case Command::printerSetup:
    case Command::help: // named by its control: showHelp
    case Command::menu:
    case Command::none:
        return false;
    }
    return false;
}

// Nothing happens unless a tutor session is active. tutorRaises counts every raise, so the view
// can tell a new raise from an earlier one with the same move. The tutorToFront callback is
// optional.
void Session::raiseTutor(TutorMove move) {
    if (!tutorActive) return;
    ++view.tutorRaises;
    view.tutorMove = move;
    if (tutorToFront) tutorToFront(move);
}

// ---------------------------------------------------------- process buttons

void Session::cancelPendingProcess() {
    // The Cancel button being visible stands for a process in progress. With it hidden, this does
    // nothing.
    if (view.cancelVisible) cancelProcess();
}

void Session::cancelProcess() {
    view.hint.clear();
    // Codes above 20 are the branch saves (31 to 36). Every code of 20 or below, including
    // actionNone and actionSaveCompacted (-1), takes the family-group path, which empties the
    // group's selection.
    if (pendingAction > 20) {
        pendingAction = actionNone;
        view.actionBanner = kBannerMultipleBranchCancelled;
    } else {
        pendingAction = actionNone;
        forms.group.selection.fill(0);
        view.actionBanner = kBannerFamilyGroupCancelled;
    }
    view.undoVisible = false;
    view.completeVisible = false;
    view.cancelVisible = false;
    raiseTutor();
}

void Session::completeProcess() {
    // Codes of 20 or below finish the family group. Above that, only the "Next" codes 35 and 36,
    // reached once a root is taken, can complete. Codes 33 and 34 stay pending with a banner.
    if (pendingAction <= 20) {
        familyGroupComplete();
        return;
    }
    // Complete before any root was taken has nothing to save; the save
    // stays open for its first root.
    if (pendingAction != actionSaveBranchesRenumberNext &&
        pendingAction != actionSaveBranchesKeepIdsNext) {
        view.actionBanner = kBannerNoRootsYet;
        return;
    }
    // A "Next" code is mapped to its single-branch code, 35 to 31 (renumbered) and 36 to 32 (keep
    // ids). The three buttons are hidden before runSave gets the matching SaveKind.
    pendingAction = pendingAction == actionSaveBranchesRenumberNext ? actionSaveBranchRenumber
                                                                    : actionSaveBranchKeepIds;
    view.actionBanner = kBannerBranchesProcessing;
    view.undoVisible = false;
    view.cancelVisible = false;
    view.completeVisible = false;
    runSave(pendingAction == actionSaveBranchRenumber ? SaveKind::branchRenumbered
                                                      : SaveKind::branchKeepIds);
}

// ------------------------------------------------------------ chart display

void Session::closeDisplay() {
    // The pending code decides what survives the close. While a descendants chart is pending (26),
    // List1 is emptied but stays visible, and listRevision is bumped so the window redraws it. Any
    // other code hides List1.
    if (pendingAction == actionShowDescendants) {
        view.list1Lines.clear();
        ++view.listRevision;
    } else {
        view.list1Visible = false;
    }
    if (pendingAction != actionShowAncestry) view.picture1Visible = false;
    // The chart area is cleared and its labels hidden.
    view.ancestryChartShown = false;
    ++view.pictureRevision;
    for (int button : kChartButtons)
        view.commandVisible[static_cast<std::size_t>(button)] = false;
    if (pendingAction != actionShowTree) closeTraditionalTree();
    // For any code other than 25, 26 and 29, a background list comes back if neither shows: List2
    // when lastListShown is 2, otherwise List3. A lastListShown of 0 therefore shows List3.
    if (pendingAction != actionShowAncestry && pendingAction != actionShowDescendants &&
        pendingAction != actionShowTree) {
        if (!view.list2Visible && !view.list3Visible) {
            if (lastListShown == 2)
                view.list2Visible = true;
            else
                view.list3Visible = true;
        }
        view.actionBanner = kBannerDataLoaded;
    }
    view.closeDisplayEnabled = false;
    raiseTutor();
}

// ----------------------------------------------------------- name selection

PopupMenu Session::popupFor(std::int16_t individual) const {
    // A number with no slot counts as having no tags, so its captions are those of an untagged
    // person. Only the two captions are set; hideVisible and the separator keep their defaults of
    // true.
    const std::int16_t tags =
        db.hasIndividualSlot(individual) ? db.individual(individual).printTags : 0;
    PopupMenu menu;
    menu.highlightCaption = highlightCaption(tags);
    menu.hideCaption = hideCaption(tags);
    return menu;
}

// Only lists 2 and 3 are taken, and an index outside the list's lines returns no menu. The
// individual's number is read from the line in the format of its list.
std::optional<PopupMenu> Session::clickListLine(int list, int index) {
    if (list != 2 && list != 3) return std::nullopt;
    const std::vector<std::string> &lines = list == 2 ? view.list2Lines : view.list3Lines;
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return std::nullopt;
    const std::string line = lines[static_cast<std::size_t>(index)];
    currentIndividual = list == 2 ? numberFromIdOrderLine(line) : numberFromAlphabeticLine(line);
    // While a process waits for a name, the click is handed to that process and no menu opens.
    // Otherwise the line's source, index and text are recorded so the pop-up's items can find the
    // line again.
    if (pendingAction != actionNone) {
        dispatch();
        return std::nullopt;
    }
    popupSource = list == 2 ? popupIdList : popupAlphabeticList;
    // popupLineIndex is 16-bit, so indices above kMaxNumber are stored as kMaxNumber.
    popupLineIndex = static_cast<std::int16_t>(std::min(index, int{kMaxNumber}));
    popupLineText = line;
    return popupFor(currentIndividual);
}

// Ignores any pending action and always opens the Individual Form for the number read from the
// line.
void Session::openListLine(int list, int index) {
    if (list != 2 && list != 3) return;
    const std::vector<std::string> &lines = list == 2 ? view.list2Lines : view.list3Lines;
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return;
    const std::string &line = lines[static_cast<std::size_t>(index)];
    currentIndividual =
        list == 2 ? numberFromIdOrderLine(line) : numberFromAlphabeticLine(line);
    showIndividualDetails(currentIndividual);
}

// During a printout, the return comes before raiseTutor. clickStepFor picks the step from the
// pending code and from whether the click came from an ancestry label; ClickStep::none does
// nothing, but the tutor is still raised.
void Session::dispatch(bool fromAncestryLabel) {
    // A printout uses the walk and the data until it ends.
    if (printing()) return;
    switch (clickStepFor(pendingAction, fromAncestryLabel)) {
    case ClickStep::descendantsChart:
        descendantsChartStep();
        break;
    case ClickStep::ancestryChart:
        ancestryChartStep();
        break;
    case ClickStep::branchRoot:
        branchRootStep();
        break;
    case ClickStep::relationFirst:
        relationFirstStep();
        break;
    case ClickStep::relationSecond:
        relationSecondStep();
        break;
    case ClickStep::familyGroup:
        familyGroupStep();
        break;
    case ClickStep::traditionalTree:
        treeStep();
        break;
    case ClickStep::none:
        break;
    }
    raiseTutor();
}

void Session::popupCommand(PopupItem item) {
    switch (item) {
    case PopupItem::findRelationship:
        relationSearchFromPopup();
        break;
    case PopupItem::descendantsChart:
        descendantsChartFromPopup();
        break;
    case PopupItem::ancestryChart:
        ancestryChartFromPopup();
        break;
    // popupIdList and popupAlphabeticList equal 2 and 3, the list numbers openListLine takes, so
    // popupSource passes straight through. Every source other than the chart list and these two
    // opens the form of currentIndividual.
    case PopupItem::details:
        // From a list: what a double click on its line does.
        if (popupSource == popupChartList)
            openChartLine(popupLineIndex);
        else if (popupSource == popupIdList || popupSource == popupAlphabeticList)
            openListLine(popupSource, popupLineIndex);
        else
            showIndividualDetails(currentIndividual);
        break;
    case PopupItem::traditionalTree:
        treeFromPopup();
        break;
    case PopupItem::highlight:
        toggleHighlight();
        break;
    case PopupItem::hideDescendants:
        toggleHideDescendants();
        break;
    }
}

// ---------------------------------------------------------------- hint line

void Session::hover(const std::string &controlName) {
    // The hint depends on pendingAction as well as on the control, so one control can hint
    // differently while a process waits for a name.
    view.hint = hintFor(controlName, pendingAction);
}

} // namespace kinloft
