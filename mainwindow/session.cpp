#include "mainwindow/session.h"

#include "gedcom/branchsave.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"
#include "mainwindow/savecommand.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/nameselection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace kinloft {

namespace {

// Shows the busy cursor (when asked) and restores the normal cursor however
// the command ends.
class BusyCursor {
public:
    BusyCursor(SessionUi &ui, bool busyNow) : m_ui(ui) {
        if (busyNow) m_ui.setBusy(true);
    }
    ~BusyCursor() { m_ui.setBusy(false); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    SessionUi &m_ui;
};

// Sets pendingAction back to none however the command ends.
class EndPendingAction {
public:
    explicit EndPendingAction(std::int16_t *pending) : m_pending(pending) {}
    ~EndPendingAction() {
        if (m_pending) *m_pending = actionNone;
    }
    EndPendingAction(const EndPendingAction &) = delete;
    EndPendingAction &operator=(const EndPendingAction &) = delete;

private:
    std::int16_t *m_pending;
};

std::string memoryExhausted() {
    return std::strerror(ENOMEM);
}

// The range names of the range dialogs, option 1 first.
constexpr std::array<const char *, 7> kSevenRanges = {"one",  "two", "three", "four",
                                                      "five", "six", "seven"};
constexpr std::array<const char *, 3> kThreeRanges = {"first", "middle", "last"};

// 1-based position of `name` among `names`, 0 when it is none of them.
template <std::size_t N>
int rangeIndex(const std::array<const char *, N> &names, const std::string &name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i) + 1;
    return 0;
}

// The chart buttons that closing the display hides (Command4 belongs to the
// tree's own close step).
constexpr int kChartButtons[] = {1, 13, 2, 5, 8, 7, 10, 3, 11, 12, 6, 9};

// The failure path of the commands that start a relationship search.
void relationStartFailed(Session &session) {
    session.cancelPendingProcess();
    session.pendingAction = actionNone;
    session.view.actionBanner = relationProcessCancelledBanner(memoryExhausted());
}

bool isBranchKind(SaveKind kind) {
    return kind == SaveKind::branchRenumbered || kind == SaveKind::branchKeepIds;
}

} // namespace

std::string fileInMemoryBanner(const std::string &fileName) {
    return "Gedcom format file " + fileName + " now in memory";
}

std::string processCancelledBanner(const std::string &description) {
    return "Process Cancelled " + description + kMenuOrToolbarTail;
}

Session::Session(SessionUi &ui, OptionsHost &host) : m_ui(ui), m_host(host) {}

void Session::startUp() {
    options.resetToDefaults(m_host);
    view.actionBanner = kStartBanner;
}

void Session::resetSettings() {
    options.resetToDefaults(m_host);
    if (tutorActive) bringTutorToFront();
}

void Session::forgetRepeatSubjects() {
    lastRelationFirst = 0;
    lastTreeShown = 0;
    lastAncestryShown = 0;
    lastPrintedTree = 0;
    lastPrintedAncestry = 0;
}

// ---------------------------------------------------------------- file menu

void Session::newFile() {
    cancelPendingProcess();
    if (dataChanged == 1 && !savePrompt()) return;
    // A request made for the old data has no meaning for the new file.
    pendingAction = actionNone;
    forgetRepeatSubjects();
    idRangeMode = 0;
    alphabeticRangeMode = 0;
    idRange = "one";

    view.list1Visible = false;
    for (int button : {2, 13, 5, 8})
        view.commandVisible[static_cast<std::size_t>(button)] = false;
    view.list2Visible = false;
    view.list3Visible = false;
    view.text1Visible = false;
    view.picture1Visible = false;

    currentFileName = kUntitledFileName;
    {
        BusyCursor busy(m_ui, true);
        db.clearDatabase(0);
        buildIdList();
    }
    view.fileInMemory = true;
    view.fileBanner = fileInMemoryBanner(currentFileName);
    options.clearRepeatValues(m_host);
    openNewIndividualForm();
}

void Session::openFile() {
    load(std::nullopt, false);
}

void Session::openFilePath(const std::string &path) {
    load(path, false);
}

void Session::appendFile() {
    if (!view.fileInMemory) return;
    load(std::nullopt, true);
}

void Session::load(const std::optional<std::string> &path, bool append) {
    // The append request is made after the cancellation, so it survives it,
    // and it ends with the command whatever happens.
    cancelPendingProcess();
    if (append) pendingAction = actionAppend;
    EndPendingAction endAppend(append ? &pendingAction : nullptr);

    if (dataChanged == 1 && !savePrompt()) return;
    if (tutorActive) bringTutorToFront();
    m_ui.yieldToUi();

    closeDisplay();
    view.actionBanner = append ? kBannerSelectForAppend : kBannerSelectForLoad;
    view.list1Visible = false;
    view.list2Visible = false;
    view.list3Visible = false;
    view.text1Visible = false;
    view.picture1Visible = false;
    for (int button : {2, 13, 5, 8})
        view.commandVisible[static_cast<std::size_t>(button)] = false;

    std::string chosen;
    if (path) {
        chosen = *path;
    } else {
        const std::optional<std::string> picked = m_ui.openFileDialog(kOpenFilter);
        if (!picked || picked->empty()) {
            view.actionBanner = loadCancelledBanner(kNoFileChosen);
            return;
        }
        chosen = *picked;
    }

    view.actionBanner = kBannerLoading;
    forgetRepeatSubjects();
    alphabeticRangeMode = 0;
    idRangeMode = 0;
    idRange = "one";
    if (!append) pendingAction = actionNone;

    BusyCursor busy(m_ui, true);
    LoadResult result;
    try {
        result =
            loadGedcomFile(db, options, m_host, chosen, append ? LoadMode::append : LoadMode::open);
    } catch (const std::bad_alloc &) {
        result.failure = Failure{ENOMEM, memoryExhausted(), 0};
        result.banner = loadCancelledBanner(result.failure->description);
    }

    if (!result.ok()) {
        // The menus and lists stay as they were; the database keeps what was
        // read up to the failure.
        view.actionBanner = result.banner;
        if (!result.currentFileName.empty()) {
            if (append) {
                // Part of the file is merged into the data: like a finished
                // append, it is a new unsaved file, never to be saved
                // silently under either file's name.
                currentFileName = kUntitledFileName;
                dataChanged = 1;
                view.fileBanner = fileInMemoryBanner(currentFileName);
            } else {
                currentFileName = result.currentFileName;
            }
        }
        return;
    }

    if (!append) currentFileName = result.currentFileName;
    for (const Message &message : result.messages)
        m_ui.tell(message);
    view.actionBanner = result.banner;
    buildAlphabeticList();
    if (tutorActive) bringTutorToFront();
    view.fileInMemory = true;
    if (append) {
        currentFileName = kUntitledFileName;
        dataChanged = 1;
    }
    view.fileBanner = fileInMemoryBanner(currentFileName);
}

void Session::saveFile() {
    if (!view.fileInMemory) return;
    runSave(SaveKind::ordinary);
}

void Session::saveCompacted() {
    if (!view.fileInMemory) return;
    // Cancelling first: the Cancel step reads the pending code, so the
    // compacted code is set only after it.
    cancelPendingProcess();
    pendingAction = actionSaveCompacted;
    EndPendingAction end(&pendingAction);
    runSave(SaveKind::compacted);
}

void Session::runSave(SaveKind kind) {
    cancelPendingProcess();
    if (tutorActive) bringTutorToFront();
    view.actionBanner = kBannerSaving;
    if (kind == SaveKind::compacted) view.actionBanner = kBannerSavingCompacted;

    BusyCursor busy(m_ui, false);
    SaveRequest request;
    request.kind = kind;
    request.branch = isBranchKind(kind) ? &m_branch : nullptr;
    request.currentFileName = currentFileName;
    SaveOutcome outcome;
    try {
        outcome = saveGedcom(db, options, m_ui, request);
    } catch (const std::bad_alloc &) {
        outcome = SaveOutcome{};
        outcome.banner = savingCancelledBanner(memoryExhausted());
        outcome.message = savingFailedMessage(memoryExhausted());
    }

    view.actionBanner = outcome.banner;
    if (!outcome.saved) {
        pendingAction = actionNone;
        if (outcome.message) m_ui.tell(*outcome.message);
        return;
    }
    if (!isBranchKind(kind)) {
        currentFileName = outcome.currentFileName;
        dataChanged = 0;
    }
    view.fileBanner = fileInMemoryBanner(currentFileName);
    if (kind != SaveKind::ordinary) pendingAction = actionNone;
}

bool Session::savePrompt() {
    view.actionBanner = kBannerLastChance;
    const Answer answer =
        m_ui.ask({kSaveNowTitle, kSaveNowText, MessageIcon::warning, Buttons::yesNo, Answer::yes});
    bool dataSafe = true;
    if (answer == Answer::yes) {
        runSave(SaveKind::ordinary);
        dataSafe = dataChanged == 0;
    } else {
        dataChanged = 0;
    }
    view.actionBanner = kBannerAfterSavePrompt;
    return dataSafe;
}

bool Session::quit() {
    if (dataChanged == 1) savePrompt();
    const Answer answer =
        m_ui.ask({kQuitTitle, kQuitText, MessageIcon::question, Buttons::yesNo, Answer::no});
    if (answer != Answer::yes) return false;
    closeTutor();
    return true;
}

void Session::startBranchSave(std::int16_t code) {
    if (!view.fileInMemory || code < actionSaveBranchRenumber || code > actionSaveBranchesKeepIds ||
        printing())
        return;
    cancelPendingProcess();
    m_walk.reset(db);
    switch (code) {
    case actionSaveBranchesRenumber:
        view.actionBanner = kBannerBranchesSaveRenumber;
        break;
    case actionSaveBranchesKeepIds:
        view.actionBanner = kBannerBranchesSaveKeepIds;
        break;
    default:
        view.actionBanner = kBannerBranchSave;
        break;
    }
    if (tutorActive) bringTutorToFront();
    pendingAction = code;
    if (code >= actionSaveBranchesRenumber) {
        view.cancelVisible = true;
        view.completeVisible = true;
    }
}

// ---------------------------------------------------------- process buttons

void Session::cancelPendingProcess() {
    if (view.cancelVisible) cancelProcess();
}

void Session::cancelProcess() {
    view.hint.clear();
    if (pendingAction > 20) {
        pendingAction = actionNone;
        view.actionBanner = kBannerMultipleBranchCancelled;
    } else {
        pendingAction = actionNone;
        clearFamilyGroup();
        view.actionBanner = kBannerFamilyGroupCancelled;
    }
    view.undoVisible = false;
    view.completeVisible = false;
    view.cancelVisible = false;
    if (tutorActive) bringTutorToFront();
}

void Session::completeProcess() {
    if (pendingAction <= 20) {
        completeFamilyGroup();
        return;
    }
    // Complete before any root was taken has nothing to save; the save
    // stays open for its first root.
    if (pendingAction != actionSaveBranchesRenumberNext &&
        pendingAction != actionSaveBranchesKeepIdsNext) {
        view.actionBanner = kBannerNoRootsYet;
        return;
    }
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

void Session::closeTraditionalTree() {
    view.commandVisible[4] = false;
}

void Session::closeDisplay() {
    if (pendingAction == actionShowDescendants) {
        view.list1Lines.clear();
        ++view.listRevision;
    } else {
        view.list1Visible = false;
    }
    if (pendingAction != actionShowAncestry) view.picture1Visible = false;
    for (int button : kChartButtons)
        view.commandVisible[static_cast<std::size_t>(button)] = false;
    if (pendingAction != actionShowTree) closeTraditionalTree();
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
    if (tutorActive) bringTutorToFront();
}

// --------------------------------------------------------- background lists

void Session::showIdList() {
    if (!view.fileInMemory) return;
    view.actionBanner = kBannerListIds;
    closeDisplay();
    buildIdList();
    if (tutorActive) bringTutorToFront();
}

void Session::showAlphabeticList() {
    if (!view.fileInMemory) return;
    view.actionBanner = kBannerListIds;
    closeDisplay();
    view.actionBanner = kBannerClickIndividual;
    buildAlphabeticList();
    if (tutorActive) bringTutorToFront();
}

// A list is full when it is to hold more lines than listCapacity. A full
// list switches its range mode on and asks for a range; a range that is
// itself too large for the list shows the lines that fit, in list order.
void Session::buildIdList() {
    view.actionBanner = kBannerClickIndividual;
    view.picture1Visible = false;
    view.text1Visible = false;
    BusyCursor busy(m_ui, true);
    view.list2Lines.clear();
    view.list2Visible = true;
    view.list3Visible = false;
    ++view.listRevision;

    std::vector<std::string> lines;
    for (;;) {
        ListRange range;
        if (idRangeMode == 1) {
            std::array<bool, 7> enabled{};
            for (int k = 1; k <= 7; ++k)
                enabled[static_cast<std::size_t>(k - 1)] = idRangeOptionEnabled(db, k);
            m_ui.setBusy(false);
            const std::string chosen =
                m_ui.chooseListRange(RangeForm::veryLargeIdFile, idRange, enabled);
            m_ui.setBusy(true);
            if (rangeIndex(kSevenRanges, chosen) != 0) idRange = chosen;
            range = {1, std::max(rangeIndex(kSevenRanges, idRange), 1)};
        }
        try {
            lines = idOrderLines(db, range);
        } catch (const std::bad_alloc &) {
            lines.clear(); // ends silently with what the list holds
            break;
        }
        if (lines.size() > listCapacity) {
            if (idRangeMode != 1) {
                idRangeMode = 1;
                continue;
            }
            lines.resize(listCapacity);
        }
        break;
    }
    view.list2Lines = std::move(lines);
    ++view.listRevision;
    view.focusList = 2;
    lastListShown = 2;
}

void Session::buildAlphabeticList() {
    view.picture1Visible = false;
    view.text1Visible = false;
    BusyCursor busy(m_ui, true);
    view.list3Lines.clear();
    view.list2Visible = false;
    view.list3Visible = true;
    ++view.listRevision;

    std::vector<std::string> lines;
    for (;;) {
        ListRange range;
        if (alphabeticRangeMode == 1) {
            const std::string current =
                rangeIndex(kThreeRanges, alphabeticRange) != 0 ? alphabeticRange : "first";
            m_ui.setBusy(false);
            const std::string chosen =
                m_ui.chooseListRange(RangeForm::largeFile, current, {true, true, true});
            m_ui.setBusy(true);
            alphabeticRange = rangeIndex(kThreeRanges, chosen) != 0 ? chosen : current;
            range = {1, rangeIndex(kThreeRanges, alphabeticRange)};
        } else if (alphabeticRangeMode >= 2) {
            alphabeticRangeMode = 2;
            const std::string current =
                rangeIndex(kSevenRanges, alphabeticRange) != 0 ? alphabeticRange : "two";
            std::array<bool, 7> enabled{};
            enabled.fill(true);
            m_ui.setBusy(false);
            const std::string chosen =
                m_ui.chooseListRange(RangeForm::veryLargeFile, current, enabled);
            m_ui.setBusy(true);
            alphabeticRange = rangeIndex(kSevenRanges, chosen) != 0 ? chosen : current;
            range = {2, rangeIndex(kSevenRanges, alphabeticRange)};
        }
        try {
            lines = alphabeticLines(db, range);
        } catch (const std::bad_alloc &) {
            view.actionBanner = processCancelledBanner(memoryExhausted());
            return;
        }
        if (lines.size() > listCapacity) {
            if (alphabeticRangeMode < 2) {
                alphabeticRangeMode = alphabeticRangeMode == 0 ? 1 : 2;
                continue;
            }
            lines.resize(listCapacity);
        }
        break;
    }
    view.list3Lines = std::move(lines);
    ++view.listRevision;
    view.focusList = 3;
    lastListShown = 3;
}

// ----------------------------------------------------------- name selection

PopupMenu Session::popupFor(std::int16_t individual) const {
    const std::int16_t tags =
        db.hasIndividualSlot(individual) ? db.individual(individual).printTags : 0;
    PopupMenu menu;
    menu.highlightCaption = highlightCaption(tags);
    menu.hideCaption = hideCaption(tags);
    return menu;
}

std::optional<PopupMenu> Session::clickListLine(int list, int index) {
    if (list != 2 && list != 3) return std::nullopt;
    const std::vector<std::string> &lines = list == 2 ? view.list2Lines : view.list3Lines;
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return std::nullopt;
    const std::string line = lines[static_cast<std::size_t>(index)];
    currentIndividual = list == 2 ? numberFromIdOrderLine(line) : numberFromAlphabeticLine(line);
    if (pendingAction != actionNone) {
        dispatch();
        return std::nullopt;
    }
    popupSource = list == 2 ? popupIdList : popupAlphabeticList;
    popupLineIndex = static_cast<std::int16_t>(std::min(index, int{kMaxNumber}));
    popupLineText = line;
    return popupFor(currentIndividual);
}

void Session::openListLine(int list, int index) {
    if (list != 2 && list != 3) return;
    const std::vector<std::string> &lines = list == 2 ? view.list2Lines : view.list3Lines;
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return;
    const std::string &line = lines[static_cast<std::size_t>(index)];
    openIndividualForm(list == 2 ? numberFromIdOrderLine(line) : numberFromAlphabeticLine(line));
}

void Session::dispatch(bool fromAncestryLabel) {
    // A printout uses the walk and the data until it ends.
    if (printing()) return;
    switch (clickStepFor(pendingAction, fromAncestryLabel)) {
    case ClickStep::ancestryChart:
        ancestryChartStep();
        break;
    case ClickStep::descendantsChart:
        descendantsChartStep();
        break;
    case ClickStep::traditionalTree:
        traditionalTreeStep();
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
        if (currentIndividual >= 1) familyGroupStep();
        break;
    case ClickStep::none:
        break;
    }
    if (tutorActive) bringTutorToFront();
}

void Session::branchRootStep() {
    const std::int16_t root = currentIndividual;
    const bool firstRoot =
        pendingAction >= actionSaveBranchRenumber && pendingAction <= actionSaveBranchesKeepIds;
    const bool multipleRoots = pendingAction > actionSaveBranchKeepIds;
    {
        BusyCursor busy(m_ui, firstRoot);
        try {
            view.actionBanner =
                processBranchRoot(db, m_walk, m_branch, root, firstRoot, multipleRoots);
        } catch (const std::bad_alloc &) {
            m_ui.tell({kInsufficientMemoryTitle, kInsufficientMemoryText, MessageIcon::warning});
            pendingAction = actionNone;
            view.closeDisplayEnabled = true;
            return;
        }
        chartSubject = root;
    }
    switch (pendingAction) {
    case actionSaveBranchesRenumber:
        pendingAction = actionSaveBranchesRenumberNext;
        break;
    case actionSaveBranchesKeepIds:
        pendingAction = actionSaveBranchesKeepIdsNext;
        break;
    case actionSaveBranchRenumber:
        runSave(SaveKind::branchRenumbered);
        break;
    case actionSaveBranchKeepIds:
        runSave(SaveKind::branchKeepIds);
        break;
    default:
        break; // a further root of a multiple-branch save
    }
}

void Session::popupCommand(PopupItem item) {
    switch (item) {
    case PopupItem::details:
        openIndividualForm(currentIndividual);
        break;
    case PopupItem::findRelationship:
        // The individual under the menu is the first person at once.
        try {
            cancelPendingProcess();
            if (popupSource == popupIdList || popupSource == popupAlphabeticList) closeDisplay();
            pendingAction = actionFindRelationFirst;
            if (currentIndividual > 0) relationFirstStep();
        } catch (const std::bad_alloc &) {
            relationStartFailed(*this);
        }
        break;
    case PopupItem::descendantsChart:
        descendantsChartFromPopup();
        break;
    // The other charts and the two tags come with their own parts of the
    // program.
    case PopupItem::traditionalTree:
    case PopupItem::ancestryChart:
    case PopupItem::highlight:
    case PopupItem::hideDescendants:
        break;
    }
}

// ------------------------------------------------------ relationship search

void Session::startRelationSearch() {
    if (!view.fileInMemory) return;
    try {
        cancelPendingProcess();
        BusyCursor busy(m_ui, true);
        if (!view.list2Visible && !view.list3Visible) {
            if (lastListShown == 2)
                view.list2Visible = true;
            else
                view.list3Visible = true;
        }
        pendingAction = actionFindRelationFirst;
        view.actionBanner = kBannerRelationStart;
    } catch (const std::bad_alloc &) {
        relationStartFailed(*this);
    }
    if (tutorActive) bringTutorToFront();
}

void Session::repeatRelationSearch() {
    if (!view.fileInMemory) return;
    if (pendingAction != actionFindRelationFirst) startRelationSearch();
    // Before any first person was picked this is a single click.
    if (lastRelationFirst <= 0 || pendingAction != actionFindRelationFirst) return;
    currentIndividual = lastRelationFirst;
    relationFirstStep();
}

void Session::relationFirstStep() {
    if (currentIndividual <= 0) return;
    pendingAction = actionFindRelationSecond;
    relationFirst = currentIndividual;
    lastRelationFirst = currentIndividual;
    view.actionBanner = relationFirstPickedBanner(relationName(db, relationFirst));
}

void Session::relationSecondStep() {
    // A click that names nobody, or a search without its first person,
    // leaves the search waiting.
    if (relationFirst <= 0 || currentIndividual <= 0) return;
    relationSecond = currentIndividual;
    BusyCursor busy(m_ui, false);
    RelationResult result;
    try {
        result = m_relations.search(db, relationFirst, relationSecond);
    } catch (const std::bad_alloc &) {
        relationStartFailed(*this);
        return;
    }
    relationFirst = result.first;
    relationSecond = result.second;
    pendingAction = actionNone;
    if (!result.searchBanner.empty()) view.actionBanner = result.searchBanner;
    if (result.busy) m_ui.setBusy(true);
    for (const Message &message : result.messages)
        m_ui.tell(message);
    m_ui.setBusy(false);
    view.actionBanner = result.banner;
}

// ---------------------------------------------------------------- hint line

void Session::hover(const std::string &controlName) {
    view.hint = hintFor(controlName, pendingAction);
}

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
    if (controlName == "cmdcancel") {
        if (pendingAction <= 20) return "Cancel all enties for this grouping";
        if (pendingAction > 30) return "Cancel multiple branch save";
        return {};
    }
    if (controlName == "cmdcomp") {
        if (pendingAction <= 20)
            return "All names are now entered - display Family form for the new group";
        if (pendingAction > 30)
            return "All root names are now entered - process data and save branch file";
        return {};
    }
    for (const Hint &hint : kHints)
        if (controlName == hint.control) return hint.text;
    return {};
}

} // namespace kinloft
