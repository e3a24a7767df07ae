#pragma once
// Reads a GEDCOM file into the Database, in place of the data in memory
// (open) or on top of it (append, numbers shifted above those in use).

#include "core/database.h"
#include "core/options.h"
#include "core/outcome.h"
#include "gedcom/loadreport.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

enum class LoadMode { open, append };

// Banners of a load.
inline constexpr const char *kBannerDataLoaded =
    "Data now loaded ... Click on an individual or ... select from the menu or toolbar";
inline constexpr const char *kBannerSourceErrors =
    "Data now loaded (source translation errors)... Click on an individual or ... select from "
    "the menu or toolbar";
inline constexpr const char *kBannerDataAndParametersLoaded =
    "Data and option parameters now loaded ... Click on an individual or ... select from the "
    "menu or toolbar";

// "Load cancelled ... " + description + " ... please select from the menu or toolbar".
std::string loadCancelledBanner(const std::string &description);

struct LoadResult {
    std::optional<Failure> failure; // set when the load stopped
    std::string banner;             // the action banner after the load
    std::vector<Message> messages;  // message boxes of the parameter file, in order
    std::string currentFileName;    // the file name without its folders
    LoadReport report;              // what the load did not keep of the file
    bool ok() const { return !failure; }
};

// Reads one file's bytes into the database. Open clears it first
// (clearDatabase(1)); append adds the numbers above those in use. Source
// and shared note pointers are resolved at the end. On failure the
// database keeps what was read up to the failing line. What was not kept
// goes into `report` when one is given.
std::optional<Failure> readGedcomText(Database &db, std::string_view bytes, LoadMode mode,
                                      LoadReport *report = nullptr);

// The same reading from an open file, read in pieces of `pieceSize` bytes,
// so the whole file is never held in memory (a UTF-16 file, decoded first,
// is). A file whose record identifiers do not all read as numbers is read
// twice more: once for its identifiers, once with their numbers. Line ends
// and characters that a piece boundary cuts read as they do from the whole
// text.
inline constexpr std::size_t kPieceSize = 65536;
std::optional<Failure> readGedcomStream(Database &db, std::FILE *file, LoadMode mode,
                                        std::size_t pieceSize = kPieceSize,
                                        LoadReport *report = nullptr);

// The description of the failure to load something that is not a regular
// file (a device, a FIFO): "<path> is not a regular file".
std::string notRegularFileText(const std::string &path);

// The whole load of a file: the reading above, then, for an open, the
// repeat values cleared and the parameter file beside it read. The file is
// opened without waiting and refused unless it is a regular file.
LoadResult loadGedcomFile(Database &db, Options &options, OptionsHost &host,
                          const std::string &path, LoadMode mode);

} // namespace kinloft
