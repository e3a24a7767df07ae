#pragma once
// The GEDCOM 5.5.1 file for other programs: every field Kinloft holds, in
// the forms GEDCOM defines, so that another program imports the file
// without a warning. The family file itself is written by the ordinary
// save; this file is a copy for others and changes nothing in memory.
//
// What differs from the ordinary save: a 5.5.1 header (GEDC VERS 5.5.1 FORM
// LINEAGE-LINKED, CHAR UTF-8, a SUBM record); dates in GEDCOM's grammar
// ("c 1886" as "ABT 1886", months in capitals, any other text as a date
// phrase "(...)"); surnames as typed; the alias and the religious/foreign
// name as further NAMEs ("2 TYPE aka", "2 TYPE religious"), a Hebrew name
// typed in the Hebrew mode as Unicode Hebrew letters; address and phone
// under "1 RESI"; a note split only at its own line breaks (CONT) and
// inside words of long lines (CONC); sources as SOUR records.

#include "core/database.h"
#include "core/outcome.h"
#include "core/userport.h"

#include <functional>
#include <string>
#include <string_view>

namespace kinloft {

inline constexpr const char *kBannerExporting =
    "Data is being processed for export to other programs";
inline constexpr const char *kBannerExported =
    "Export of Gedcom file for other programs complete ... please select from the menu or toolbar";

std::string exportCancelledBanner(const std::string &description);
Message exportFailedMessage(const std::string &description);

// Reads a stored date into one of the stored forms ('12 Mar 1900', 'c 1900',
// "Bef ", "Aft ", a GEDCOM date ...) or into a text that is none: the date
// normaliser.
using StoredDateReader = std::function<std::string(std::string_view)>;

struct ExportRequest {
    std::string fileLine;  // value of the "1 FILE" line
    std::string date;      // value of the "1 DATE" line, e.g. "13 DEC 2026"
    HeaderTexts header;    // the submitter record
    bool hebrewForeignNames = false; // foreign names hold the Hebrew keyboard's codes
    StoredDateReader readDate;       // empty: only GEDCOM dates are read as dates
};

// The whole file text, lines ended by CR LF.
std::string exportedGedcomText(const Database &db, const ExportRequest &request);

// A stored date in GEDCOM's grammar; empty for an empty field.
std::string exportedDate(std::string_view stored, const StoredDateReader &readDate);

// A name typed with the Hebrew keyboard (its codes, last letter typed
// first) as Unicode Hebrew in the order it was typed: each code as the
// letter the font "Alefbet" draws for it. Other characters are kept.
std::string hebrewFromKeyCodes(std::string_view stored);

// Today's date as GEDCOM writes it ("13 DEC 2026").
std::string gedcomToday();

} // namespace kinloft
