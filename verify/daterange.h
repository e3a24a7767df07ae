#pragma once
// A stored date read as the span of days it allows: its earliest and its
// latest day. Days are counted from 1 Jan 1970 in the Gregorian calendar
// (earlier days are negative). Every form the program stores or reads is
// understood: '12 Mar 1900', 'Mar 1900', "1900", the qualifiers "c ",
// "Bef ", "Aft " and the quarters ("c Jan 1900"), what people type before
// the normaliser has seen it ('12/3/1900', 'abt 1900'), and GEDCOM's own
// forms: BET .. AND .., FROM .. TO .., ABT, EST, CAL, BEF, AFT, INT, dual
// years ('1699/00') and the Julian calendar (@#DJULIAN@). A text that gives
// no span (a phrase, another calendar, "?") gives none: never a guess.

#include <climits>
#include <optional>
#include <string>
#include <string_view>

namespace kinloft {

// The open ends of "Bef" and "Aft".
inline constexpr int kNoEarliestDay = INT_MIN;
inline constexpr int kNoLatestDay = INT_MAX;

struct DateRange {
    int earliest = kNoEarliestDay;
    int latest = kNoLatestDay;
    bool operator==(const DateRange &) const = default;
};

// The span of a stored date; `circaYears` is how far "c", ABT, EST and CAL
// reach either side of the date they qualify.
std::optional<DateRange> dateRange(std::string_view text, int circaYears = 5);

// Day numbers and calendar dates (proleptic Gregorian).
int dayNumber(int year, int month, int day);
struct CivilDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CivilDate &) const = default;
};
CivilDate civilDate(int dayNumber);
// The day `years` calendar years (and `months` months) after the day; a
// 29 Feb that does not exist becomes the last day of the month. The open
// ends stay open.
int addYears(int day, int years);
int addMonths(int day, int months);
// Today on this machine.
int today();
// '12 Mar 1900' for a day number.
std::string dayText(int dayNumber);

} // namespace kinloft
