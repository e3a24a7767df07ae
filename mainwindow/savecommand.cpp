/*
 * Works out the texts, the dialog rules and the steps of a GEDCOM save, and runs the save.
 * saveGedcom first picks the name to propose, then gets the path through chooseSaveFile under
 * gedcomSaveRules. It then asks the header form and writes with writeGedcomFile while the ui shows
 * busy. A cancelled dialog or a failed write comes back as banner text in the SaveOutcome, a
 * failure also with a message, rather than as an error. plainSaveRules gives the same untitled
 * refusal and a plain overwrite question for files written with no backup.
 */
#include "mainwindow/savecommand.h"

#include "core/files.h"
#include "core/text.h"
#include "gedcom/datecheck.h"
#include "gedcom/loadreport.h"

namespace kinloft {

std::string savingCancelledBanner(const std::string &description) {
    return "Saving cancelled " + description + kMenuOrToolbarTail;
}

Message savingFailedMessage(const std::string &description) {
    return {"Saving was unsuccessful",
            "Saving cancelled ... " + description + " ...  your file has not been saved",
            MessageIcon::warning};
}

// Forenames and surname are trimmed and joined by one blank only when both are non-empty. A number
// with no slot, or one whose two parts are both blank, gives plain "branch.ged". For example,
// forenames " Ann " and surname "Lee" give "Ann Lee branch.ged".
std::string branchFileName(const Database &db, std::int16_t root) {
    std::string name;
    if (db.hasIndividualSlot(root)) {
        const Individual &ind = db.individual(root);
        name = std::string(trimmed(ind.forenames.str()));
        const std::string surname(trimmed(ind.surname.str()));
        if (!name.empty() && !surname.empty()) name += ' ';
        name += surname;
    }
    // Characters a file name cannot hold become blanks.
    for (char &c : name)
        if (c == '/' || c == '\\') c = ' ';
    return name.empty() ? "branch.ged" : name + " branch.ged";
}

SaveFileRules plainSaveRules(const std::string &filter, const std::string &proposedName,
                             const std::string &extension) {
    SaveFileRules rules;
    rules.filter = filter;
    rules.proposedName = proposedName;
    rules.extension = extension;
    rules.untitledMessage = {"'untitled' file", "Please choose a different name for your file",
                             MessageIcon::warning};
    rules.overwriteQuestion = {"Overwrite Warning", "File already exists, OK to overwrite?",
                               MessageIcon::question, Buttons::yesNo, Answer::no};
    return rules;
}

SaveFileRules gedcomSaveRules(const std::string &proposedName) {
    SaveFileRules rules;
    rules.filter = kSaveFilter;
    rules.proposedName = proposedName;
    rules.extension = ".ged";
    rules.untitledMessage = {"'untitled' file", "Please choose a different name for your file",
                             MessageIcon::warning};
    rules.overwriteQuestion = {"Overwrite Warning",
                               "File already exists, OK to overwrite? (existing file will be "
                               "converted to a back-up 'bkg' file)",
                               MessageIcon::question, Buttons::yesNo, Answer::no};
    // The overwrite question above promises that the existing file becomes a 'bkg' backup, and
    // this flag asks for that. plainSaveRules never sets it.
    rules.keepBackup = true;
    // A family file under a backup name would be overwritten by the next
    // save of the file whose backup that name is.
    rules.refusedName = [](const std::string &path) -> std::optional<Message> {
        if (!isBackupFileName(path)) return std::nullopt;
        return Message{kBackupNameTitle, kBackupNameText, MessageIcon::warning};
    };
    return rules;
}

SaveOutcome saveGedcom(Database &db, Options &options, SessionUi &ui, const SaveRequest &request) {
    SaveOutcome outcome;
    const bool isBranch =
        request.kind == SaveKind::branchRenumbered || request.kind == SaveKind::branchKeepIds;
    // A branch save proposes the request's branchFileName, or "branch.ged" when that is empty.
    // Every other kind proposes the current file name with its last three characters handed to
    // withLastThreeReplaced with "ged".
    const std::string proposed =
        isBranch ? (request.branchFileName.empty() ? std::string("branch.ged")
                                                   : request.branchFileName)
                 : withLastThreeReplaced(request.currentFileName, "ged");
    SaveFileRules rules = gedcomSaveRules(proposed);
    // Only when the request names a reported file, the overwrite question for that one path
    // becomes the question carrying the load report's summary; other paths keep the rules'
    // question. The lambda holds `request` by reference, which stays valid because chooseSaveFile
    // runs inside this call.
    if (!request.reportedFile.empty())
        rules.overwriteQuestionFor = [&request](const std::string &path) -> std::optional<Question> {
            if (!namesSameFile(path, request.reportedFile)) return std::nullopt;
            return saveOverQuestion(request.reportedSummary);
        };
    const std::optional<SaveFileChoice> choice = chooseSaveFile(ui, ui, rules);
    if (!choice) {
        // Cancelling the dialog writes nothing and says so.
        outcome.banner = savingCancelledBanner("... no file was chosen");
        return outcome;
    }

    GedcomFileRequest file;
    file.kind = request.kind;
    file.branch = request.branch;
    file.path = choice->path;
    file.backupPath = choice->backupPath;
    // The header form starts from the originator name, address and phone held in the database.
    file.header = ui.headerForm({db.originatorName, db.originatorAddress, db.originatorPhone});
    file.today = request.today;
    file.dateCheck = request.dateCheck;
    // With no check supplied, each date is checked through the ui's date check dialog. A check the
    // caller supplies replaces the dialog.
    if (!file.dateCheck)
        file.dateCheck = [&ui](const std::string &kind, FixedText<kDateWidth> &field,
                               FreeText &notes, const std::string &name) {
            return checkDate(kind, field, notes, name, ui);
        };

    ui.setBusy(true);
    const std::optional<Failure> failure = writeGedcomFile(db, options, file);
    ui.setBusy(false);
    // On failure `saved` stays false, and the banner and the message both carry the failure's
    // description.
    if (failure) {
        outcome.banner = savingCancelledBanner(failure->description);
        outcome.message = savingFailedMessage(failure->description);
        return outcome;
    }
    // `path` keeps the full path written, while currentFileName keeps only the name without
    // folders.
    outcome.saved = true;
    outcome.path = choice->path;
    outcome.currentFileName = fileNameOf(choice->path);
    outcome.banner = kBannerSaved;
    return outcome;
}

} // namespace kinloft
