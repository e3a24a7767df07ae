#pragma once
// The address list: everyone of the alphabetic list with address or phone
// information, two lines each in the chart list, on paper in columns
// (number, name, address, phone), and as a text file of the lines shown.

#include "charts/compactcharttext.h"
#include "charts/pageframe.h"
#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/options.h"
#include "core/outcome.h"
#include "core/userport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

// A name longer than 3 characters (printedlist.h) and the address followed
// by the phone, trimmed, longer than 3 characters.
bool qualifiesForAddressList(const Individual &ind);

// A text on one list line: each line break inside it shows as ", ".
std::string oneLineListText(std::string_view text);

// The lines of the list for the individuals of the alphabetic list, in its
// order: for each one that qualifies, "<name> [<n>]" (with "   Phone
// <phone>" when the phone has 3 characters or more) and five blanks before
// the address. Numbers that name no individual of the file are passed over.
std::vector<std::string> addressListLines(const Database &db,
                                          const std::vector<std::int16_t> &numbers);

// The text file: "Address listing for file <file>", the list's lines as
// shown, an empty line, "List produced from File <file> updated <date>",
// "This text file, <path>, saved on <today> using Kinloft v4.00".
std::vector<std::string> addressTextFileLines(const std::vector<std::string> &listLines,
                                              const std::string &currentFileName,
                                              const std::string &fileUpdatedDate,
                                              const std::string &chosenPath,
                                              const std::string &today);

struct AddressExportRequest {
    std::vector<std::string> listLines; // List1
    std::string currentFileName;
    std::string today; // empty: today's date
    // Shows the first banner at once, before the file dialog.
    std::function<void(const std::string &)> showBanner;
};

// "Save as Text File" of the address list: the save dialog proposing
// "address.txt" with the shared name rules, then the file written as UTF-8
// with CR LF line ends through the safe replacement.
TextExportOutcome saveAddressListAsText(const Database &db, SessionUi &ui,
                                        const AddressExportRequest &request);

// The address list on paper, from its heading to the end of the document,
// for the individuals of the alphabetic list in its order; `yield` runs
// before every row. A failure of the surface aborts the document and is
// returned.
std::optional<Failure> printAddressListPages(PageSurface &surface, const Database &db,
                                             const Options &options,
                                             const std::vector<std::int16_t> &numbers,
                                             const FrameTexts &texts,
                                             const std::function<void()> &yield = {});

} // namespace kinloft
