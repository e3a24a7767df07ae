#pragma once
// Writes the Database as a GEDCOM file with its parameter file: whole
// (ordinary), without the gaps in the numbers (compacted), or one or more
// branches. Every birth, death and marriage date goes through the date
// check on the way out and is stored back normalised.

#include "core/database.h"
#include "core/files.h"
#include "core/options.h"
#include "core/outcome.h"
#include "gedcom/branchselection.h"
#include "gedcom/parameterfile.h"
#include "core/userport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kinloft {

enum class SaveKind { ordinary, compacted, branchRenumbered, branchKeepIds };

inline constexpr const char *kMakerAddress =
    "Kinloft Software, 7 Quill Lane, Hexmoor, Northumbria NE99 4KL";

// The date check of one date. Returns the text to write (empty: no date
// line); updates the stored field and, on a transfer, the notes.
using DateCheck = std::function<std::string(const std::string &kind, FixedText<kDateWidth> &field,
                                            FreeText &notes, const std::string &gedcomName)>;

// The date check with every unreadable date accepted as it stands (used
// where nobody can be asked).
DateCheck acceptingDateCheck();

// Numbers as written: new numbers by old number (0 = not written).
struct SaveNumbering {
    std::vector<std::int16_t> individual;
    std::vector<std::int16_t> family;
};

SaveNumbering compactedNumbering(const Database &db);

// Whether the writer writes this individual: sex "M" or "F", or a person
// of unknown sex who has a name, a parent family or a marriage; never an
// empty record.
bool isWrittenIndividual(const Individual &ind);

// The note lines of an individual ("1 NOTE ..." and "2 CONT ..."), pieces
// of at most 69 characters broken at blanks.
std::vector<std::string> noteLines(const Individual &ind);

struct GedcomTextRequest {
    SaveKind kind = SaveKind::ordinary;
    const BranchSelection *branch = nullptr; // for the branch kinds
    std::string fileLine;                    // value of the "1 FILE" line
    std::string date;                        // value of the "1 DATE" line
    HeaderTexts header;
    DateCheck dateCheck;
};

// The whole file text, lines ended by CR LF, written piece by piece.
// Normalised dates are stored back into the database; nothing else changes.
void writeGedcomText(Database &db, const GedcomTextRequest &request, TextSink &out);
std::string gedcomText(Database &db, const GedcomTextRequest &request);

// The parameter-file listing that goes with a save of this kind.
ParameterListing parameterListingFor(const Database &db, SaveKind kind,
                                     const BranchSelection *branch);

struct GedcomFileRequest {
    SaveKind kind = SaveKind::ordinary;
    const BranchSelection *branch = nullptr; // for the branch kinds
    std::string path;                        // the file to write
    std::string backupPath;                  // where the old file is kept; empty for none
    HeaderTexts header;                      // the submitter record's texts
    DateCheck dateCheck;                     // empty: every unreadable date accepted
    std::string today;                       // empty: today's date on this machine
};

// The failure of a save under a name ending in "bkg".
inline constexpr const char *kBackupNameRefused =
    "... a name ending in 'bkg' is kept for back-up files";

// Writes the GEDCOM file and its parameter file beside it as one
// transaction (FileTransaction): both are checked, then written, before the
// family file and then the parameter file replace their old files. A name
// whose parameter file or backup would be the file itself, or that ends in
// "bkg", is refused. Both files go beside the file the name leads to once
// symbolic links are followed. The parameter file records the size and
// CRC-32 of the family file written with it. On
// success the header texts and the update date are the database's own;
// normalised dates are stored back either way.
std::optional<Failure> writeGedcomFile(Database &db, Options &options,
                                       const GedcomFileRequest &request);


} // namespace kinloft
