// The file commands: new, open, append, save, compacted save, the save
// prompt and quit.

#include "mainwindow/session.h"

#include "core/files.h"
#include "core/savefilechoice.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/loadreport.h"
#include "mainwindow/savecommand.h"
#include "mainwindow/sessionguards.h"

#include <new>

namespace kinloft {

namespace {

bool isBranchKind(SaveKind kind) {
    return kind == SaveKind::branchRenumbered || kind == SaveKind::branchKeepIds;
}

} // namespace

void Session::newFile() {
    cancelPendingProcess();
    if (dataChanged == 1 && !savePrompt()) return;
    // A request made for the old data has no meaning for the new file.
    pendingAction = actionNone;
    forgetRepeatSubjects();
    idRangeMode = 0;
    alphabeticRangeMode = 0;
    idRange = "one";

    // The tree of the old data goes with it.
    closeTraditionalTree();
    view.list1Visible = false;
    for (int button : {2, 13, 5, 8})
        view.commandVisible[static_cast<std::size_t>(button)] = false;
    view.list2Visible = false;
    view.list3Visible = false;
    // The alphabetic list of the old data goes too: the printed lists read
    // their individuals from it.
    view.list3Lines.clear();
    ++view.listRevision;
    view.text1Visible = false;
    view.picture1Visible = false;

    currentFileName = kUntitledFileName;
    m_reportedFile.clear();
    m_verifyPath.clear();
    m_verifyKeep = {};
    closeForms();
    {
        BusyCursor busy(m_ui, true);
        db.clearDatabase(0);
        m_names.clear();
        buildIdList();
    }
    view.fileInMemory = true;
    view.fileBanner = fileInMemoryBanner(currentFileName);
    options.clearRepeatValues(m_host);
    // The first individual of the new file.
    FormContext ctx = formContext();
    showNewIndividual(ctx);
    refreshForms();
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
    raiseTutor();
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
            // The data in memory are still there: so is their list.
            if (view.fileInMemory) showBackgroundListIfHidden();
            return;
        }
        chosen = *picked;
    }

    view.actionBanner = kBannerLoading;
    // The forms showed the data that are being replaced.
    if (!append) closeForms();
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
    m_names.clear();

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
                verifyFileOpened(chosen);
                // What was read is not the whole file.
                m_reportedFile = chosen;
                m_reportedSummary = result.failure->description;
            }
        }
        return;
    }

    if (!append) {
        currentFileName = result.currentFileName;
        m_reportedFile = result.report.empty() ? std::string() : chosen;
        m_reportedSummary = loadReportSummary(result.report);
        verifyFileOpened(chosen);
    } else {
        // The merged data are saved under a new name before their marks are.
        m_verifyPath.clear();
    }
    for (const Message &message : result.messages)
        m_ui.tell(message);
    view.actionBanner = result.banner;
    buildAlphabeticList();
    raiseTutor();
    view.fileInMemory = true;
    if (append) {
        currentFileName = kUntitledFileName;
        dataChanged = 1;
    }
    view.fileBanner = fileInMemoryBanner(currentFileName);
    if (!result.report.empty()) showLoadReport(result.report, result.currentFileName);
}

namespace {

// The details of a load report into a text file the user chooses.
void saveLoadReportAs(SessionUi &ui, const std::string &details, const std::string &fileName) {
    const std::optional<SaveFileChoice> choice = chooseSaveFile(
        ui, ui, plainSaveRules(kReportFileFilter, loadReportFileName(fileName), ".txt"));
    if (!choice) return;
    std::string text;
    for (char c : details) {
        if (c == '\n') text += '\r';
        text += c;
    }
    if (const std::optional<Failure> failure = replaceFileSafely(choice->path, text))
        ui.tell({"Saving was unsuccessful",
                 "Saving cancelled ... " + failure->description +
                     " ...  the details have not been saved",
                 MessageIcon::warning});
}

} // namespace

// What a load did not keep, in one message box whose details the user may
// save as a text file. The box stays open after a save, so the details can
// still be read; it is asked again until O.K. closes it.
void Session::showLoadReport(const LoadReport &report, const std::string &fileName) {
    const std::string details = loadReportDetails(report, fileName);
    const Message message = loadReportMessage(report, fileName);
    while (m_ui.tellWithDetails(message, details, kSaveReportCaption))
        saveLoadReportAs(m_ui, details, fileName);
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
    raiseTutor();
    view.actionBanner = kBannerSaving;
    if (kind == SaveKind::compacted) view.actionBanner = kBannerSavingCompacted;

    BusyCursor busy(m_ui, false);
    SaveRequest request;
    request.kind = kind;
    request.branch = isBranchKind(kind) ? &m_branch : nullptr;
    request.currentFileName = currentFileName;
    request.reportedFile = m_reportedFile;
    request.reportedSummary = m_reportedSummary;
    // The first root is the first member of the branch.
    if (isBranchKind(kind))
        request.branchFileName = branchFileName(
            db, m_branch.memberCount() >= 1 ? m_branch.memberOrder[1] : chartSubject);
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
    // The file saved over is Kinloft's own now.
    if (!m_reportedFile.empty() && namesSameFile(outcome.path, m_reportedFile)) m_reportedFile.clear();
    if (!isBranchKind(kind)) {
        currentFileName = outcome.currentFileName;
        dataChanged = 0;
        verifyFileSaved(outcome.path, kind == SaveKind::compacted);
    }
    // The date check may have rewritten dates the lists show.
    refreshListLines();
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
    view.tutorVisible = false;
    return true;
}

} // namespace kinloft
