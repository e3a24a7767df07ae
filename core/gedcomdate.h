#pragma once
// Dates in GEDCOM's own grammar: a calendar date ("12 MAR 1900", "MAR 1900",
// "1900", a dual year "12 MAR 1741/42", "500 B.C.", a calendar escape such
// as "@#DJULIAN@" in front), a period ("FROM .. TO .."), a range ("BEF",
// "AFT", "BET .. AND .."), an approximation ("ABT", "CAL", "EST"), an
// interpreted date "INT .. (phrase)" and a date phrase "(phrase)".
//
// Keywords, months and calendar escapes are read in any letter case and
// written in capitals, one blank between the parts; a phrase keeps its text.
// A year has three or four digits (any number of digits up to four before
// "B.C."), a day must exist in its month.

#include <optional>
#include <string>
#include <string_view>

namespace kinloft {

// The date as GEDCOM writes it, or nothing when the text is no GEDCOM date.
std::optional<std::string> gedcomDate(std::string_view text);

// Whether the text is a GEDCOM date holding a dual year after a month
// ("12 MAR 1741/42", "BEF MAR 1741/42").
bool hasDualYearAfterMonth(std::string_view text);

} // namespace kinloft
