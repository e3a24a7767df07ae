#pragma once
// The save command of the File menu, the compacted save and the branch
// saves: the file chosen through the shared save step, the header form, then
// the GEDCOM file and its parameter file written.

#include "core/database.h"
#include "core/options.h"
#include "core/outcome.h"
#include "core/savefilechoice.h"
#include "core/userport.h"
#include "gedcom/branchselection.h"
#include "gedcom/gedcomwriter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kinloft {

inline constexpr const char *kSaveFilter = "Gedcom files|*.ged|";
// Told when a family file is to be saved under a name ending in "bkg".
inline constexpr const char *kBackupNameTitle = "'bkg' file";
inline constexpr const char *kBackupNameText =
    "Names ending in 'bkg' are kept for back-up files - please choose a different name for "
    "your file";
inline constexpr const char *kBannerSaving = "Data is being processed for saving to file on disc";
inline constexpr const char *kBannerSavingCompacted =
    "Data is being processed for saving - renumbering to minimise file size";
inline constexpr const char *kBannerSaved =
    "Saving of Gedcom file complete ... please select from the menu or toolbar";

// The failure texts.
std::string savingCancelledBanner(const std::string &description);
Message savingFailedMessage(const std::string &description);

// The name a branch save proposes: "<forenames> <surname> branch.ged" of
// the (first) root, "branch.ged" for a root without a name.
std::string branchFileName(const Database &db, std::int16_t root);

// The dialog rules of a GEDCOM save proposing `proposedName`.
SaveFileRules gedcomSaveRules(const std::string &proposedName);
// The rules of a file written beside the family file without a backup (an
// export, a load report's details): the "untitled" refusal and the plain
// overwrite question.
SaveFileRules plainSaveRules(const std::string &filter, const std::string &proposedName,
                             const std::string &extension);

struct SaveOutcome {
    bool saved = false;
    std::string banner;              // the action banner afterwards
    std::optional<Message> message;  // the failure message to show
    std::string currentFileName;     // the saved name without folders (ordinary, compacted)
    std::string path;                // the full path written
};

struct SaveRequest {
    SaveKind kind = SaveKind::ordinary;
    const BranchSelection *branch = nullptr;
    std::string currentFileName;
    // The name proposed for a branch file (branchFileName).
    std::string branchFileName;
    DateCheck dateCheck; // empty: the date check dialog through the ui
    std::string today;   // empty: today's date on this machine
    // A file opened with things it held not kept (its full path), and the
    // summary of its load report: saving over it asks first.
    std::string reportedFile;
    std::string reportedSummary;
};

// The whole save command: choosing the file (with its questions), the
// header form, the text, the parameter file and the safe replacement.
SaveOutcome saveGedcom(Database &db, Options &options, SessionUi &ui, const SaveRequest &request);

} // namespace kinloft
