#include "gedcom/dateparser.h"

#include "core/text.h"

#include <array>
#include <vector>

namespace kinloft {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Longest number read as one part; longer digit runs are no date.
constexpr std::size_t kMaxDigits = 4;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isPunctuation(char c) {
    return c == '/' || c == '-' || c == ',';
}

struct Part {
    bool isNumber = false;
    int value = 0; // the number, or the month 1..12 of a name
};

// Month 1..12 for a full English name, its three-letter abbreviation or
// "Sept", else 0.
int monthFromName(std::string_view word) {
    if (word.size() < 3) return 0;
    if (equalsIgnoringAsciiCase(word, "SEPT")) return 9;
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        const std::string_view name = kMonthNames[i];
        if (word.size() != 3 && word.size() != name.size()) continue;
        if (equalsIgnoringAsciiCase(word, name.substr(0, word.size())))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// The parts of a date text, or nothing when the text has anything else in
// it: a word that is not a month, a letter run straight into a digit, two
// punctuation marks in one gap, or punctuation at either end.
// No date has more than three parts, so a fourth ends the reading.
struct Parts {
    std::array<Part, 3> items{};
    std::size_t count = 0;
    std::size_t size() const { return count; }
    const Part &operator[](std::size_t i) const { return items[i]; }
    bool push_back(const Part &part) {
        if (count == items.size()) return false;
        items[count++] = part;
        return true;
    }
};

std::optional<Parts> splitParts(std::string_view text) {
    Parts parts;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        if (isDigit(text[i])) {
            while (i < text.size() && isDigit(text[i]))
                ++i;
            if (i - start > kMaxDigits) return std::nullopt;
            Part part{true, 0};
            for (std::size_t k = start; k < i; ++k)
                part.value = part.value * 10 + (text[k] - '0');
            if (!parts.push_back(part)) return std::nullopt;
        } else if (isLetter(text[i])) {
            while (i < text.size() && isLetter(text[i]))
                ++i;
            const int month = monthFromName(text.substr(start, i - start));
            if (month == 0) return std::nullopt;
            if (!parts.push_back(Part{false, month})) return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (i == text.size()) break;
        int punctuation = 0;
        const std::size_t gapStart = i;
        while (i < text.size() && (isBlank(text[i]) || isPunctuation(text[i]))) {
            if (isPunctuation(text[i])) ++punctuation;
            ++i;
        }
        if (i == gapStart || punctuation > 1 || i == text.size()) return std::nullopt;
    }
    return parts;
}

// Years under 100 could be of any century, so they are no year at all.
constexpr int kFirstYear = 100;

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[static_cast<std::size_t>(month - 1)];
}

std::optional<CalendarDate> makeDate(int day, int month, int year, bool dayWritten) {
    if (month < 1 || month > 12) return std::nullopt;
    if (year < kFirstYear) return std::nullopt;
    if (day < 1 || day > daysInMonth(month, year)) return std::nullopt;
    return CalendarDate{day, month, year, dayWritten};
}

} // namespace

std::optional<CalendarDate> parseDate(std::string_view text) {
    const std::string_view body = trimmed(text);
    if (body.empty()) return std::nullopt;
    const auto parts = splitParts(body);
    if (!parts) return std::nullopt;
    const Parts &p = *parts;

    if (p.size() == 2) {
        if (!p[0].isNumber && p[1].isNumber) return makeDate(1, p[0].value, p[1].value, false);
        return std::nullopt;
    }
    if (p.size() != 3 || !p[2].isNumber) return std::nullopt;
    // Day first, the month as a number or a name; or a month name first.
    if (p[0].isNumber) return makeDate(p[0].value, p[1].value, p[2].value, true);
    if (p[1].isNumber) return makeDate(p[1].value, p[0].value, p[2].value, true);
    return std::nullopt;
}

std::string_view monthAbbreviation(int month) {
    if (month < 1 || month > 12) return {};
    return kMonthAbbreviations[static_cast<std::size_t>(month - 1)];
}

std::string formatDayMonthYear(const CalendarDate &date) {
    return std::to_string(date.day) + " " + formatMonthYear(date);
}

std::string formatMonthYear(const CalendarDate &date) {
    return std::string(monthAbbreviation(date.month)) + " " + formatYear(date);
}

std::string formatYear(const CalendarDate &date) {
    return std::to_string(date.year);
}

} // namespace kinloft
