#pragma once
// The calendar-date reader behind the date normaliser: it decides whether a
// text is a date and which, and prints a date in the three stored forms.
//
// A date is made of parts separated by blanks, or by one "/", "-" or ","
// with blanks around it allowed. A month is a number, a full English name,
// its three-letter abbreviation or "Sept", in any letter case. Accepted
// orders:
//   day month year        12/3/1900, 12 Mar 1900, 12-march-1900
//   month day year        Mar 12 1900, March 12, 1900 (the month as a name)
//   month year            Mar 1900, March, 1900 (the month as a name)
// Numeric dates are always day first. Two numbers alone are never a date,
// and a missing year is never assumed.
// A year has three or four digits (100 to 9999): a shorter one could be of
// any century, so a text with it is no date. The day must exist in its
// month (Gregorian leap years).

#include <optional>
#include <string>
#include <string_view>

namespace kinloft {

struct CalendarDate {
    int day = 1;
    int month = 1;
    int year = 1900;
    // False for the month-and-year form, whose day reads as 1.
    bool dayWritten = false;
    bool operator==(const CalendarDate &) const = default;
};

std::optional<CalendarDate> parseDate(std::string_view text);

// "Jan" to "Dec" for months 1 to 12.
std::string_view monthAbbreviation(int month);

// '12 Mar 1900': the day without a leading zero.
std::string formatDayMonthYear(const CalendarDate &date);
// 'Mar 1900'.
std::string formatMonthYear(const CalendarDate &date);
// "1900".
std::string formatYear(const CalendarDate &date);

} // namespace kinloft
