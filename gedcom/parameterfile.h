#pragma once
// The parameter file beside each GEDCOM file: the whole Options table and
// the highlight and hide-descendants tags of the individuals.

#include "core/database.h"
#include "core/files.h"
#include "core/options.h"
#include "core/outcome.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

inline constexpr const char *kParameterFileMarker = "Kinloftparameterfile";

// Message boxes of the post-load check. The two "...Tail" texts follow the
// font name taken from the file.
inline constexpr const char *kMissingPrinterFontTitle = "Missing printer font";
inline constexpr const char *kMissingPrinterFontTail =
    " font, specified in your parameter file, is not available - your printer default font "
    "will be used instead";
inline constexpr const char *kHebrewFontMissingTitle = "Hebrew font missing";
inline constexpr const char *kHebrewFontMissingText =
    "The hebrew name facility has been disabled, as the hebrew font is not installed";
inline constexpr const char *kMissingFontTitle = "Missing font";
inline constexpr const char *kMissingFontTail =
    " screen/printer font, specified in your parameter file, is not available - so the "
    "religious/foreign name option has been disabled";
inline constexpr const char *kParameterFileErrorTitle = "Parameter file error";
inline constexpr const char *kParameterFileErrorText =
    "An error was detected in your parameter file - Kinloft will use default settings";

// Told at an open whose parameter file was written with another version of
// the family file (changed since, or a save cut short between its two files).
inline constexpr const char *kOtherVersionTitle = "Parameter file of another version";
inline constexpr const char *kOtherVersionHead = "The parameter file ";
inline constexpr const char *kOtherVersionTail =
    " was written with another version of this family file (changed since, or saved only "
    "in part). Its settings are used all the same - please check the highlighted and "
    "hidden people.";

// The most a parameter file holds: its first line, 100 slot lines of at
// most kMaxSlotLineBytes and two lists of at most 32767 numbers. A longer
// file is not a parameter file.
constexpr std::size_t kMaxSlotLineBytes = 4096;
constexpr std::size_t kMaxParameterFileBytes =
    64 + 100 * (kMaxSlotLineBytes + 2) + 2 * 32767 * 16;

// The name written beside a GEDCOM file: a file name (not its folders) that
// ends in a three-letter extension has it replaced by "klp" ("smith.ged"
// gives "smith.klp"); any other name gets ".klp" added ("a.g" gives
// "a.g.klp", "smith" gives "smith.klp").
std::string parameterFileNameForWriting(const std::string &gedcomPath);
// The parameter file found beside a GEDCOM file, with "klp" in any letter
// case; the writing name when none exists.
std::string parameterFileNameForReading(const std::string &gedcomPath);

struct ParameterReadResult {
    std::string banner;            // the action banner
    std::vector<Message> messages; // message boxes to show, in order
    // The family file digest line, when the file held one.
    std::optional<std::string> familyFileDigest;
};

// The digest as the parameter file keeps it, and read back (nullopt for a
// text of another form).
std::string digestText(const FileDigest &digest);
std::optional<FileDigest> digestFromText(std::string_view text);

// Reads a parameter file's text (nullopt: the file is missing) into the
// options and the tags of individuals 1..lastIndividual, then runs the
// post-load check. Text longer than kMaxParameterFileBytes is not a
// parameter file.
ParameterReadResult readParameterText(std::optional<std::string_view> bytes, Database &db,
                                      Options &options, OptionsHost &host);
// Reads the parameter file beside the file the GEDCOM name leads to (links
// followed), no further than kMaxParameterFileBytes, and tells when it was
// written with another version of the family file.
ParameterReadResult readParameterFile(const std::string &gedcomPath, Database &db,
                                      Options &options, OptionsHost &host);

// Which individuals the parameter file lists and under which numbers.
struct ParameterListing {
    // Individuals to consider, in increasing order of the number they are
    // listed under; empty means every individual 1..lastIndividual under
    // its own number.
    std::vector<std::int16_t> members;
    // New number of each individual (indexed by old number); empty means
    // every individual keeps its number.
    std::vector<std::int16_t> renumbering;
};

// The file's text, lines ended by CR LF. Sets slots 71 and 72 to the
// counts of the two tag lists.
std::string parameterFileText(const Database &db, Options &options,
                              const ParameterListing &listing = {});
std::optional<Failure> writeParameterFile(const std::string &gedcomPath, const Database &db,
                                          Options &options, const ParameterListing &listing = {});

} // namespace kinloft
