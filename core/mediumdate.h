#pragma once
// Dates in the short "dd-Mon-yy" form used by the file header and the
// printout footers, with English month abbreviations.

#include <ctime>
#include <string>

namespace kinloft {

// The date of a calendar day, e.g. "05-Sep-26".
std::string mediumDate(int year, int month, int day);
// Today's date on this machine's clock.
std::string todayMediumDate();

} // namespace kinloft
