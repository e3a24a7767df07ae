// The File menu's export for other programs: the file chosen through the
// shared save step, then the GEDCOM 5.5.1 text written in one safe
// replacement. The family in memory is not changed.

#include "mainwindow/session.h"

#include "core/files.h"
#include "core/savefilechoice.h"
#include "core/text.h"
#include "export/gedcomexport.h"
#include "gedcom/datenormaliser.h"
#include "mainwindow/savecommand.h"
#include "mainwindow/sessionguards.h"

#include <new>

namespace kinloft {

namespace {

// "family.ged" proposes "family export.ged".
std::string exportFileName(const std::string &currentFileName) {
    // The extension is cut only at a dot after the first character. ".ged" keeps its whole name
    // and proposes ".ged export.ged", and an empty stem becomes "family export.ged".
    std::string stem = fileNameOf(currentFileName);
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0)
        stem.resize(dot);
    return (stem.empty() ? std::string("family") : stem) + " export.ged";
}

} // namespace

void Session::exportForOtherPrograms() {
    if (!view.fileInMemory || printing()) return;
    cancelPendingProcess();
    raiseTutor();

    // No choice means the dialog was cancelled, and nothing is written.
    const std::optional<SaveFileChoice> choice = chooseSaveFile(
        m_ui, m_ui, plainSaveRules(kSaveFilter, exportFileName(currentFileName), ".ged"));
    if (!choice) {
        view.actionBanner = exportCancelledBanner("... no file was chosen");
        return;
    }

    BusyCursor busy(m_ui, true);
    view.actionBanner = kBannerExporting;
    std::optional<Failure> failure;
    try {
        ExportRequest request;
        request.fileLine = fileNameOf(choice->path);
        request.header = {db.originatorName, db.originatorAddress, db.originatorPhone};
        // Foreign-name mode 2 is the one that asks for Hebrew foreign names in the export.
        request.hebrewForeignNames = options.number(slot::foreignNameMode) == 2;
        request.readDate = [](std::string_view date) { return normalise(date); };
        // The whole GEDCOM text is built before the file is replaced, so an allocation failure
        // while building it leaves the chosen file untouched.
        failure = replaceFileSafely(choice->path, exportedGedcomText(db, request));
    } catch (const std::bad_alloc &) {
        failure = Failure{ENOMEM, memoryExhausted(), 0};
    }
    if (failure) {
        view.actionBanner = exportCancelledBanner(failure->description);
        // The busy cursor is cleared before the failure message is shown, so the box is not
        // answered under a busy cursor.
        m_ui.setBusy(false);
        m_ui.tell(exportFailedMessage(failure->description));
        return;
    }
    view.actionBanner = kBannerExported;
}

} // namespace kinloft
