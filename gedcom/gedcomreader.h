#pragma once
// Reads a GEDCOM file into the Database, in place of the data in memory
// (open) or on top of it (append, numbers shifted above those in use).

#include "core/database.h"
#include "core/options.h"
#include "core/outcome.h"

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
    bool ok() const { return !failure; }
};

// Reads one file's bytes into the database. Open clears it first
// (clearDatabase(1)); append adds the numbers above those in use. Source
// pointers are resolved at the end. On failure the database keeps what was
// read up to the failing line.
std::optional<Failure> readGedcomText(Database &db, std::string_view bytes, LoadMode mode);

// The same reading from an open file, read twice in pieces of `pieceSize`
// bytes (first to choose the character set, then line by line), so the
// whole file is never held in memory. Line ends and characters that a piece
// boundary cuts read as they do from the whole text.
inline constexpr std::size_t kPieceSize = 65536;
std::optional<Failure> readGedcomStream(Database &db, std::FILE *file, LoadMode mode,
                                        std::size_t pieceSize = kPieceSize);

// The whole load of a file: the reading above, then, for an open, the
// repeat values cleared and the parameter file beside it read.
LoadResult loadGedcomFile(Database &db, Options &options, OptionsHost &host,
                          const std::string &path, LoadMode mode);

} // namespace kinloft
