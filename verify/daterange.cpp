/*
 * Turns a genealogical date text into a span of day numbers counted from 1 Jan 1970, with open
 * ends marked by kNoEarliestDay and kNoLatestDay. dateRange folds blanks and case, drops an INT
 * phrase and splits BET/AND, FROM/TO and TO forms. It hands each part to qualifiedDate, which
 * reads a quarter, a trailing "?" or a circa, before or after word. qualifiedDate then calls
 * plainDate, which reads the calendar escape, a dual year and the day, month and year words.
 * dayNumber and civilDate convert between proleptic Gregorian dates and day numbers, and addMonths
 * and addYears shift a day on that scale.
 */
#include "verify/daterange.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

namespace kinloft {

namespace {

// Upper case because dateRange upper-cases the text before any name is matched; dayText uses the
// first three letters.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// Julian years leap every fourth year; Gregorian years skip centuries not divisible by 400, so
// 1900 is leap only in the Julian calendar.
bool isLeap(int year, bool julian) {
    return julian ? year % 4 == 0 : (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
}

// month must be 1..12, since it indexes the table directly.
int monthLength(int year, int month, bool julian) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year, julian) ? 29 : lengths[month - 1];
}

// Days since 1 Jan 1970 of a Julian calendar date, through the Julian day.
int julianDayNumber(int year, int month, int day) {
    // Counts the year from March, so February's extra day falls at a year's end: a is 1 for
    // January and February, and m is 0 for March. Example: Julian 19 Dec 1969 gives a=0, y=6769,
    // m=9 and a Julian day of 2440588, so 0 after the subtraction, the same day as Gregorian 1 Jan
    // 1970.
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    const int jdn = day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
    return jdn - 2440588;
}

// Both calendars give numbers on one scale, so a Julian and a Gregorian date compare directly.
int calendarDay(int year, int month, int day, bool julian) {
    return julian ? julianDayNumber(year, month, day) : dayNumber(year, month, day);
}

// A month named by its English name, its first three letters or "SEPT".
int monthFromName(std::string_view word) {
    // "SEPT" is the only four-letter short form; any other three-letter word must be a month's
    // first three letters, so "JUN" is 6 and "JU" is 0, which callers treat as no month.
    if (word == "SEPT") return 9;
    for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
        const std::string_view name = kMonthNames[m];
        if (word == name || (word.size() == 3 && name.substr(0, 3) == word))
            return static_cast<int>(m) + 1;
    }
    return 0;
}

// An empty word is not all digits, so an empty year word fails.
bool allDigits(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Callers pass at most four digits, so the sum stays small.
int toNumber(std::string_view digits) {
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

// Leading blanks and tabs go; trailing line feeds and carriage returns go too.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

bool startsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

// One date with no qualifier: a year, a month and year, or a day, month
// and year, in the Gregorian or (marked) Julian calendar, a dual year
// allowed.
std::optional<DateRange> plainDate(std::string_view text) {
    text = trim(text);
    bool julian = false;
    // A calendar escape such as "@#DJULIAN@ 5 MAR 1700" is cut off and only marks the calendar.
    if (startsWith(text, "@#")) {
        const std::size_t end = text.find('@', 2);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view calendar = text.substr(0, end + 1);
        if (calendar == "@#DJULIAN@")
            julian = true;
        else if (calendar != "@#DGREGORIAN@")
            return std::nullopt; // Hebrew, French republican, unknown: no span
        text = trim(text.substr(end + 1));
    }

    // A dual year: 1699/00 is the year from 25 Mar 1699 to 24 Mar 1700,
    // its January to March days in 1700.
    bool dual = false;
    // Example "10 FEB 1699/00": the text ends in "/00", the digits before it are "1699", four of
    // them, and a blank precedes them. A date like "10/11/00" has only two digits before the last
    // slash, so it is not taken as dual.
    if (text.size() >= 6 && text[text.size() - 3] == '/' && allDigits(text.substr(text.size() - 2))) {
        std::size_t start = text.size() - 3;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
        const std::string_view first = text.substr(start, text.size() - 3 - start);
        if ((first.size() == 3 || first.size() == 4) &&
            (start == 0 || text[start - 1] == ' ')) {
            // The second part must be the next year's last two digits: 1699/00 passes
            // ((1699+1)%100 is 0), 1699/01 is refused.
            if ((toNumber(first) + 1) % 100 != toNumber(text.substr(text.size() - 2)))
                return std::nullopt;
            dual = true;
            text = text.substr(0, text.size() - 3);
        }
    }

    // Words are split at blanks and at "/", "-", "," and "."; a fourth word fails at once.
    std::array<std::string_view, 3> words;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '/' || text[i] == '-' || text[i] == ',' ||
            text[i] == '.') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '/' && text[j] != '-' &&
               text[j] != ',' && text[j] != '.')
            ++j;
        if (count == words.size()) return std::nullopt; // more than day, month and year
        words[count++] = text.substr(i, j - i);
        i = j;
    }
    if (count == 0) return std::nullopt;

    // The year is the last word, 3 or 4 digits and at least 100, so "099" is refused.
    const std::string_view yearWord = words[count - 1];
    if (!allDigits(yearWord) || yearWord.size() < 3 || yearWord.size() > 4) return std::nullopt;
    int year = toNumber(yearWord);
    if (year < 100) return std::nullopt;

    int month = 0;
    int day = 0;
    // Two words must be a month name and a year: "MAR 1900" passes, "5 1900" fails.
    if (count == 2) {
        month = monthFromName(words[0]);
        if (month == 0) return std::nullopt;
    } else if (count == 3) {
        // With three words, a short number first is the day, followed by a numeric or named month,
        // so "5/3/1900" is 5 March. Otherwise the form is month name, day, year, as in "MAR 5
        // 1900". Anything else leaves month 0 and is refused below.
        if (allDigits(words[0]) && words[0].size() <= 2) {
            day = toNumber(words[0]);
            month = allDigits(words[1]) && words[1].size() <= 2 ? toNumber(words[1])
                                                                 : monthFromName(words[1]);
        } else if (allDigits(words[1]) && words[1].size() <= 2) {
            month = monthFromName(words[0]); // month day year
            day = toNumber(words[1]);
        }
        if (month < 1 || month > 12 || day < 1) return std::nullopt;
    }

    // A dual year alone spans 25 Mar of the first year to 24 Mar of the next.
    if (dual && month == 0)
        return DateRange{calendarDay(year, 3, 25, julian), calendarDay(year + 1, 3, 24, julian)};
    // A month from January to March of a dual year is taken in the second year: "10 FEB 1699/00"
    // is 10 Feb 1700.
    if (dual && month <= 3) ++year;
    if (month == 0)
        return DateRange{calendarDay(year, 1, 1, julian), calendarDay(year, 12, 31, julian)};
    // The length follows the calendar, so "29 FEB 1900" is refused as Gregorian but kept under
    // @#DJULIAN@.
    const int length = monthLength(year, month, julian);
    if (day == 0)
        return DateRange{calendarDay(year, month, 1, julian),
                         calendarDay(year, month, length, julian)};
    if (day > length) return std::nullopt;
    const int d = calendarDay(year, month, day, julian);
    return DateRange{d, d};
}

enum class Qualifier { none, circa, before, after };

// The qualifier word at the start of the text ("ABT", "Bef.", "c" and their
// kin), and the rest after it.
Qualifier leadingQualifier(std::string_view &text) {
    struct Word {
        std::string_view word;
        Qualifier qualifier;
    };
    // Matched whole against the leading capitals only, so "ABT", "ABT." and "C 1900" match but
    // "ABOUTS" does not. A month word like "MAR" leaves the text unchanged.
    static constexpr Word kWords[] = {
        {"ABT", Qualifier::circa},   {"ABOUT", Qualifier::circa},  {"CIRCA", Qualifier::circa},
        {"CIRC", Qualifier::circa},  {"CIR", Qualifier::circa},    {"CA", Qualifier::circa},
        {"C", Qualifier::circa},     {"EST", Qualifier::circa},    {"CAL", Qualifier::circa},
        {"AROUND", Qualifier::circa}, {"BEF", Qualifier::before},  {"BEFORE", Qualifier::before},
        {"PRE", Qualifier::before},  {"AFT", Qualifier::after},    {"AFTER", Qualifier::after},
        {"POST", Qualifier::after},
    };
    std::size_t letters = 0;
    while (letters < text.size() && text[letters] >= 'A' && text[letters] <= 'Z') ++letters;
    const std::string_view word = text.substr(0, letters);
    for (const Word &w : kWords) {
        if (word != w.word) continue;
        std::string_view rest = text.substr(letters);
        // One dot after the word is dropped, so "BEF. 1900" reads as before 1900.
        if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
        text = trim(rest);
        return w.qualifier;
    }
    return Qualifier::none;
}

// "1Q 1900", "2QTR 1900", "3 Q. 1900": the quarter of the year, or 0.
int leadingQuarter(std::string_view &text) {
    // The form is a digit 1 to 4, an optional blank, "Q", an optional "TR" and an optional dot,
    // then a blank or the end. "2QTR 1900" gives quarter 2 and leaves "1900".
    if (text.size() < 3 || text[0] < '1' || text[0] > '4') return 0;
    std::size_t at = 1;
    if (text[at] == ' ') ++at;
    if (at >= text.size() || text[at] != 'Q') return 0;
    ++at;
    if (startsWith(text.substr(at), "TR")) at += 2;
    if (at < text.size() && text[at] == '.') ++at;
    if (at < text.size() && text[at] != ' ') return 0;
    const int quarter = text[0] - '0';
    text = trim(text.substr(at));
    return quarter;
}

std::optional<DateRange> qualifiedDate(std::string_view text, int circaYears) {
    text = trim(text);
    if (int quarter = leadingQuarter(text)) {
        const std::optional<DateRange> year = plainDate(text);
        if (!year) return std::nullopt;
        // The check is on the Gregorian dates of the span's ends. A dual year, running 25 Mar to
        // 24 Mar, is therefore refused, and so is a Julian year whenever its 1 January falls on
        // another Gregorian day.
        const CivilDate first = civilDate(year->earliest);
        const CivilDate last = civilDate(year->latest);
        // Only a whole year has quarters.
        if (first.month != 1 || first.day != 1 || last.month != 12 || last.day != 31)
            return std::nullopt;
        // Quarter 3 gives month 7: 1 Jul to 30 Sep of that year.
        const int month = 3 * quarter - 2;
        return DateRange{dayNumber(first.year, month, 1),
                         dayNumber(first.year, month + 2, monthLength(first.year, month + 2, false))};
    }
    bool circa = false;
    // A trailing "?" widens the date like a circa word.
    if (!text.empty() && text.back() == '?') {
        circa = true;
        text = trim(text.substr(0, text.size() - 1));
    }
    Qualifier qualifier = leadingQualifier(text);
    // "c1900": the circa letter written against the year.
    if (qualifier == Qualifier::none && text.size() > 1 && text[0] == 'C' &&
        std::isdigit(static_cast<unsigned char>(text[1]))) {
        qualifier = Qualifier::circa;
        text = text.substr(1);
    }
    // The program's own quarters: "c Jan 1900" widens like any "c".
    std::optional<DateRange> range = plainDate(text);
    if (!range) return std::nullopt;
    // Both ends move by circaYears through addYears. With 5, "ABT 1900" spans 1 Jan 1895 to 31 Dec
    // 1905. The widening comes before "before" and "after", so "BEF 1900?" ends on 31 Dec 1894.
    if (circa || qualifier == Qualifier::circa)
        range = DateRange{addYears(range->earliest, -circaYears), addYears(range->latest, circaYears)};
    // "BEF 1900" is open at the start and ends 31 Dec 1899, the day before the span begins.
    if (qualifier == Qualifier::before) return DateRange{kNoEarliestDay, range->earliest - 1};
    if (qualifier == Qualifier::after) return DateRange{range->latest + 1, kNoLatestDay};
    return range;
}

} // namespace

// Example 1 Jan 1970: the year drops to 1969 because the count starts in March, so era 4, yoe 369,
// doy 306 and doe 135080. Then 4*146097+135080-719468 is 0.
int dayNumber(int year, int month, int day) {
    // Days from civil (the proleptic Gregorian calendar).
    year -= month <= 2 ? 1 : 0;
    // Rounds toward the earlier era for negative years; plain division would round toward zero.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of dayNumber, on the same March-based 400-year cycles; civilDate(dayNumber(y, m, d))
// gives y, m, d back.
CivilDate civilDate(int z) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Open ends stay open. The day of the month is clamped with Gregorian lengths: 31 Jan 1900 plus
// one month is 28 Feb 1900. The division rounds down for negative month counts.
int addMonths(int day, int months) {
    if (day == kNoEarliestDay || day == kNoLatestDay) return day;
    const CivilDate date = civilDate(day);
    const int total = date.year * 12 + (date.month - 1) + months;
    const int year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = total - year * 12 + 1;
    return dayNumber(year, month, std::min(date.day, monthLength(year, month, false)));
}

// Twelve months a year, so 29 Feb 1904 plus one year is 28 Feb 1905.
int addYears(int day, int years) {
    return addMonths(day, years * 12);
}

// Today's date in local time, on the same day scale.
int today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Example: day 0 gives "1 Jan 1970", with the month's letters after the first lower-cased.
std::string dayText(int day) {
    const CivilDate date = civilDate(day);
    std::string name(kMonthNames[static_cast<std::size_t>(date.month - 1)].substr(0, 3));
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return std::to_string(date.day) + ' ' + name + ' ' + std::to_string(date.year);
}

// The main entry point: returns no span for text it cannot read, and an open end for each side a
// qualifier leaves unbounded.
std::optional<DateRange> dateRange(std::string_view input, int circaYears) {
    std::string text;
    text.reserve(input.size());
    for (char c : trim(input)) {
        // Blanks run together, letters in upper case.
        if (c == ' ' && !text.empty() && text.back() == ' ') continue;
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string_view view = text;
    if (view.empty() || view.find('\0') != std::string_view::npos) return std::nullopt;
    // An interpreted date keeps its date; a phrase alone gives none.
    if (startsWith(view, "INT ")) {
        view = view.substr(4);
        const std::size_t open = view.find('(');
        if (open != std::string_view::npos) view = view.substr(0, open);
    }
    if (view.find('(') != std::string_view::npos) return std::nullopt;

    // The span is the union of both parts, so "BET 1910 AND 1900" still spans 1 Jan 1900 to 31 Dec
    // 1910. Either part failing fails the whole.
    const auto span = [circaYears](std::string_view from, std::string_view to)
        -> std::optional<DateRange> {
        const std::optional<DateRange> a = qualifiedDate(from, circaYears);
        const std::optional<DateRange> b = qualifiedDate(to, circaYears);
        if (!a || !b) return std::nullopt;
        return DateRange{std::min(a->earliest, b->earliest), std::max(a->latest, b->latest)};
    };
    if (startsWith(view, "BET ")) {
        const std::size_t pos = view.find(" AND ");
        if (pos == std::string_view::npos) return std::nullopt;
        return span(view.substr(4, pos - 4), view.substr(pos + 5));
    }
    // "FROM 1900" without "TO" runs from 1 Jan 1900 with no latest day.
    if (startsWith(view, "FROM ")) {
        const std::size_t pos = view.find(" TO ");
        if (pos != std::string_view::npos) return span(view.substr(5, pos - 5), view.substr(pos + 4));
        const std::optional<DateRange> from = qualifiedDate(view.substr(5), circaYears);
        if (!from) return std::nullopt;
        return DateRange{from->earliest, kNoLatestDay};
    }
    // "TO 1900" has no earliest day and ends 31 Dec 1900.
    if (startsWith(view, "TO ")) {
        const std::optional<DateRange> to = qualifiedDate(view.substr(3), circaYears);
        if (!to) return std::nullopt;
        return DateRange{kNoEarliestDay, to->latest};
    }
    return qualifiedDate(view, circaYears);
}

} // namespace kinloft
