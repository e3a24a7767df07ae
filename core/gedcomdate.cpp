/*
 * Checks free text against GEDCOM's date grammar and rewrites it in canonical form. partsOf splits
 * the trimmed text into words, calendar escapes and a closing parenthesised phrase. A Reader then
 * walks those parts by their leading keyword, calling date() for each calendar date and appending
 * normalised parts to its output with one blank between them. gedcomDate returns that output, and
 * hasDualYearAfterMonth runs the same reading and reports a flag that date() sets. A Reader reads
 * its parts only once, so each public function builds a fresh one.
 */
#include "core/gedcomdate.h"

#include "core/text.h"

#include <array>
#include <vector>

namespace kinloft {
namespace {

enum class Calendar { gregorian, julian, hebrew, french };

struct Escape {
    std::string_view text;
    Calendar calendar;
};

// Escapes are compared after upperAscii, so these entries must be in capitals. "@#DFRENCH R@"
// holds a blank, which partsOf keeps because it reads an escape up to its closing "@".
constexpr std::array<Escape, 4> kEscapes = {{
    {"@#DGREGORIAN@", Calendar::gregorian},
    {"@#DJULIAN@", Calendar::julian},
    {"@#DHEBREW@", Calendar::hebrew},
    {"@#DFRENCH R@", Calendar::french},
}};

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// A month's number is its index plus one; for Hebrew and French the number only shows that the
// month exists, since their days are limited to 30 regardless of month.
constexpr std::array<std::string_view, 13> kHebrewMonths = {
    "TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr std::array<std::string_view, 13> kFrenchMonths = {
    "VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
    "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

bool isBlankChar(char c) { return c == ' ' || c == '\t'; }

bool allDigits(std::string_view text) {
    // Empty text counts as no digits, so an empty day or year part is refused.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Every caller checks the length first (at most four digits), so the sum stays small.
int numberOf(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

// The parts of the text: words split at blanks, a calendar escape (which
// may hold a blank) and a phrase in parentheses to the end of the text.
std::optional<std::vector<std::string>> partsOf(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlankChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        // A "(" ends the reading: the rest must be at least three characters and end in ")", so
        // "INT 1900 (guess)" gives the parts INT, 1900 and "(guess)".
        if (text[i] == '(') {
            // A phrase runs to the closing parenthesis that ends the text.
            const std::string_view rest = rightTrimmed(text.substr(i));
            if (rest.size() < 3 || rest.back() != ')') return std::nullopt;
            parts.emplace_back(rest);
            return parts;
        }
        // An escape runs to the next "@" after its first one; an escape with no closing "@" makes
        // the whole text unreadable.
        if (text.substr(i, 3) == "@#D" || text.substr(i, 3) == "@#d") {
            end = text.find('@', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            ++end;
        } else {
            while (end < text.size() && !isBlankChar(text[end]) && text[end] != '(') ++end;
        }
        parts.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return parts;
}

bool isLeap(int year, Calendar calendar) {
    // Julian makes every fourth year leap; Gregorian drops century years not divisible by 400, so
    // 1900 is leap only in Julian and 2000 is leap in both.
    if (calendar == Calendar::julian) return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int month, int year, Calendar calendar) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeap(year, calendar)) return 29;
    // The month is 1 to 12 here, because date() calls this only after monthNumber has found the
    // month.
    return kDays[static_cast<std::size_t>(month - 1)];
}

// Reads GEDCOM's grammar over the parts, writing the canonical text.
class Reader {
public:
    explicit Reader(std::vector<std::string> parts) : m_parts(std::move(parts)) {}

    std::optional<std::string> value() {
        if (m_parts.empty()) return std::nullopt;
        // Each part holds at least one character, so front() has one to read; a lone phrase is
        // returned as given, keeping its letter case.
        const std::string first = upperAscii(m_parts[0]);
        if (m_parts.size() == 1 && first.front() == '(') return m_parts[0];
        if (first == "INT") {
            next();
            if (!date()) return std::nullopt;
            // After INT the phrase is optional and is written unchanged.
            if (!atEnd() && peek().front() == '(') write(take());
        } else if (first == "FROM") {
            keyword();
            if (!date()) return std::nullopt;
            if (!atEnd() && upperAscii(peek()) == "TO") {
                keyword();
                if (!date()) return std::nullopt;
            }
        } else if (first == "TO" || first == "BEF" || first == "AFT" || first == "ABT" ||
                   first == "CAL" || first == "EST") {
            keyword();
            if (!date()) return std::nullopt;
        } else if (first == "BET") {
            keyword();
            if (!date() || atEnd() || upperAscii(peek()) != "AND") return std::nullopt;
            keyword();
            if (!date()) return std::nullopt;
        } else if (!date()) {
            return std::nullopt;
        }
        // Any part left over, such as a second date or a stray word, rejects the whole text.
        if (!atEnd()) return std::nullopt;
        return m_out;
    }

    // Meaningful only after value() has returned a date; any date of a range can set it, as in
    // "BET 1740 AND MAR 1741/42".
    bool dualYearAfterMonth() const { return m_dualAfterMonth; }

private:
    bool atEnd() const { return m_at >= m_parts.size(); }
    const std::string &peek() const { return m_parts[m_at]; }
    std::string take() { return m_parts[m_at++]; }
    void next() { write(upperAscii(take())); }
    void keyword() { next(); }
    void write(const std::string &part) {
        if (!m_out.empty()) m_out += ' ';
        m_out += part;
    }

    // [escape] [[day] month] year [B.C.]
    bool date() {
        if (atEnd()) return false;
        Calendar calendar = Calendar::gregorian;
        const std::string escape = upperAscii(peek());
        if (escape.starts_with("@#D")) {
            bool known = false;
            for (const Escape &e : kEscapes)
                if (escape == e.text) {
                    calendar = e.calendar;
                    known = true;
                }
            if (!known) return false;
            next();
        }
        // Up to three parts before a possible "B.C.", the last a year.
        std::vector<std::string> parts;
        // Stopping at AND and TO leaves a range's second half for the caller: "BET 1 JAN 1900 AND
        // 1901" takes 1, JAN and 1900 here.
        while (!atEnd() && parts.size() < 3) {
            const std::string upper = upperAscii(peek());
            if (upper == "AND" || upper == "TO" || upper == "B.C." || upper.front() == '(') break;
            parts.push_back(take());
        }
        bool beforeChrist = false;
        if (!atEnd() && upperAscii(peek()) == "B.C.") {
            if (calendar != Calendar::gregorian && calendar != Calendar::julian) return false;
            beforeChrist = true;
            take();
        }
        if (parts.empty()) return false;

        int month = 0;
        int day = 0;
        // With two parts the month comes first, with three it comes second; parts[size - 2] covers
        // both cases.
        if (parts.size() >= 2) {
            month = monthNumber(upperAscii(parts[parts.size() - 2]), calendar);
            if (month == 0) return false;
        }
        if (parts.size() == 3) {
            // "01" is accepted and written as "1" by to_string.
            if (!allDigits(parts[0]) || parts[0].size() > 2) return false;
            day = numberOf(parts[0]);
            if (day < 1) return false;
        }

        // The year, with a dual year after it in the Gregorian calendar.
        std::string year = parts.back();
        std::string dual;
        // "1741/42" splits into 1741 and 42, and the check below needs (1741 + 1) % 100 == 42;
        // "1799/00" passes because 1800 % 100 is 0.
        if (const std::size_t slash = year.find('/'); slash != std::string::npos) {
            dual = year.substr(slash + 1);
            year.resize(slash);
            if (calendar != Calendar::gregorian || beforeChrist || dual.size() != 2 ||
                !allDigits(dual))
                return false;
        }
        if (!allDigits(year) || year.size() > 4) return false;
        const bool shortYearAllowed =
            beforeChrist || calendar == Calendar::hebrew || calendar == Calendar::french;
        // "12" is refused as a Gregorian year, but "12 B.C." and a Hebrew "12" are accepted.
        if (year.size() < 3 && !shortYearAllowed) return false;
        const int y = numberOf(year);
        if (y == 0) return false;
        if (!dual.empty() && numberOf(dual) != (y + 1) % 100) return false;
        if (day != 0) {
            const bool monthly = calendar == Calendar::gregorian || calendar == Calendar::julian;
            // "29 FEB 1900" fails in Gregorian (28 days) but passes in Julian, where 1900 % 4 ==
            // 0.
            const int limit = monthly ? daysIn(month, y, calendar) : 30;
            if (day > limit) return false;
        }

        // The output order is fixed (day, month in capitals, year, B.C.); any escape was already
        // written by next().
        if (day != 0) write(std::to_string(day));
        if (month != 0) write(upperAscii(parts[parts.size() - 2]));
        write(dual.empty() ? year : year + "/" + dual);
        if (beforeChrist) write("B.C.");
        // Set only when a month precedes the dual year; "1741/42" on its own leaves the flag
        // false.
        if (!dual.empty() && month != 0) m_dualAfterMonth = true;
        return true;
    }

    static int monthNumber(const std::string &upper, Calendar calendar) {
        auto find = [&upper](const auto &months) {
            for (std::size_t m = 0; m < months.size(); ++m)
                if (upper == months[m]) return static_cast<int>(m) + 1;
            return 0;
        };
        switch (calendar) {
        case Calendar::gregorian:
        case Calendar::julian:
            return find(kMonths);
        case Calendar::hebrew:
            return find(kHebrewMonths);
        case Calendar::french:
            return find(kFrenchMonths);
        }
        return 0;
    }

    std::vector<std::string> m_parts;
    std::size_t m_at = 0;
    std::string m_out;
    bool m_dualAfterMonth = false;
};

} // namespace

std::optional<std::string> gedcomDate(std::string_view text) {
    auto parts = partsOf(trimmed(text));
    if (!parts) return std::nullopt;
    Reader reader(std::move(*parts));
    return reader.value();
}

bool hasDualYearAfterMonth(std::string_view text) {
    // A dual year is written with a slash; most dates have none.
    if (text.find('/') == std::string_view::npos) return false;
    auto parts = partsOf(trimmed(text));
    if (!parts) return false;
    Reader reader(std::move(*parts));
    return reader.value().has_value() && reader.dualYearAfterMonth();
}

} // namespace kinloft
