#include "gedcom/datenormaliser.h"

#include "core/text.h"
#include "gedcom/dateparser.h"
#include "core/database.h"
#include "core/gedcomdate.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kinloft {
namespace {

struct Qualifier {
    std::string_view keyword; // matched at the start of the upper-cased text
    std::string_view prefix;
};

// Tried in this order: longer spellings before their own beginnings, and
// "/" versions for qualifiers written with a full stop.
constexpr std::array<Qualifier, 37> kQualifiers = {{
    {"CIRCA", "c "},     {"CIRC/", "c "},     {"CIRC", "c "},      {"CIR/", "c "},
    {"BEFORE", "Bef "},  {"BEF/", "Bef "},    {"BEF", "Bef "},     {"PRE/", "Bef "},
    {"AFTER", "Aft "},   {"AFT/", "Aft "},    {"AFT", "Aft "},     {"POST", "Aft "},
    {"ABOUT", "c "},     {"ABT/", "c "},      {"ABT", "c "},       {"1Q/", "c Jan "},
    {"2Q/", "c Apr "},   {"3Q/", "c Jul "},   {"4Q/", "c Oct "},   {"PRE", "Bef "},
    {"?", "c "},         {"1QTR", "c Jan "},  {"2QTR", "c Apr "},  {"3QTR", "c Jul "},
    {"4QTR", "c Oct "},  {"1 QTR", "c Jan "}, {"2 QTR", "c Apr "}, {"3 QTR", "c Jul "},
    {"4 QTR", "c Oct "}, {"1 Q", "c Jan "},   {"2 Q", "c Apr "},   {"3 Q", "c Jul "},
    {"4 Q", "c Oct "},   {"CIR", "c "},       {"C/", "c "},        {"C", "c "},
    {"AROUND", "c "},
}};

// How many characters from the end the slash rule looks at.
constexpr std::size_t kSlashSearchWidth = 5;

// The text printed in a stored form, when it reads as a date as it stands,
// as a bare year, or as a month and year once a first day is put in front.
std::optional<std::string> readAsDate(const std::string &text) {
    if (auto date = parseDate(text)) {
        // A month-and-year text reads as day 1; only a written day is kept.
        return date->dayWritten ? formatDayMonthYear(*date) : formatMonthYear(*date);
    }
    if (auto date = parseDate("1 JAN " + text)) return formatYear(*date);
    for (const char *firstDay : {"1/", "1-", "1 "}) {
        if (auto date = parseDate(firstDay + text)) return formatMonthYear(*date);
    }
    return std::nullopt;
}

// Cuts out every occurrence of a two-letter pair, in any letter case, in
// one pass from the left.
void removePair(std::string &text, std::string_view pair) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size() &&
            equalsIgnoringAsciiCase(std::string_view(text).substr(i, 2), pair)) {
            ++i;
            continue;
        }
        out += text[i];
    }
    text = std::move(out);
}

// Whether the character `fromEnd` places from the end (1 = the last) is "/".
bool slashAt(const std::string &text, std::size_t fromEnd) {
    const std::size_t count = characterCount(text);
    if (fromEnd > count) return false;
    return text[byteOffsetOfCharacter(text, count - fromEnd)] == '/';
}

// The stored forms the normaliser makes of a text, or kDateNotRecognised.
std::string ownForm(std::string_view input) {
    std::string text(trimmed(input));
    std::replace(text.begin(), text.end(), '.', '/');
    std::string prefix;

    int stage = 1;
    std::size_t nextQualifier = 0; // table row where the qualifier search goes on
    std::size_t slashSearched = 0; // positions from the end the slash rule has looked at
    for (;;) {
        if (auto date = readAsDate(text)) return prefix + *date;

        if (stage == 1) {
            const std::string upper = upperAscii(text);
            if (text == "?" || upper == "UNKNOWN" || upper == "UNK") return kDateUnknown;
            if (!text.empty() && text.back() == '?') {
                prefix = "c ";
                text.pop_back();
            }
            if (const auto x = text.find_first_of("Xx"); x != std::string::npos) {
                prefix = "c "; // a digit written as X: '187X' reads as 1875
                text[x] = '5';
            }
            // Ordinal endings go, and with them the same letters inside words.
            removePair(text, "TH");
            removePair(text, "RD");
            removePair(text, "ND");
            if (upperAscii(text).find("UST") == std::string::npos) removePair(text, "ST");
            stage = 2;
            continue;
        }

        if (stage == 2 || stage == 3) {
            const std::string upper = upperAscii(text);
            bool matched = false;
            for (; nextQualifier < kQualifiers.size(); ++nextQualifier) {
                const Qualifier &q = kQualifiers[nextQualifier];
                if (upper.starts_with(q.keyword)) {
                    prefix = q.prefix;
                    text = std::string(trimmed(std::string_view(text).substr(q.keyword.size())));
                    ++nextQualifier;
                    matched = true;
                    break;
                }
            }
            if (matched) {
                stage = 3;
                continue;
            }
            if (characterCount(text) <= 4) return kDateNotRecognised;
        }

        // Slash rule: a "/" among the last few characters ends the date, as
        // in '1875/76'. After a cut the search goes on with the next
        // position, counted from the end of the shorter text.
        bool cut = false;
        while (slashSearched < kSlashSearchWidth && !cut) {
            ++slashSearched;
            if (slashAt(text, slashSearched)) {
                prefix = "c ";
                text = std::string(leftCharacters(text, characterCount(text) - slashSearched));
                cut = true;
            }
        }
        if (!cut) return kDateNotRecognised;
        stage = 4;
    }
}

} // namespace

// A text none of the stored forms reads that is a date of GEDCOM's own
// grammar ("BET 1900 AND 1910", "EST 1900", "(phrase)") is given back in
// that grammar, keywords in capitals (core/gedcomdate.h).
std::string normalise(std::string_view input) {
    // A GEDCOM date is given back only when it fits where the text came
    // from: a date field, or the text itself when that is longer.
    const std::size_t room = std::max(kDateWidth, characterCount(trimmed(input)));
    auto fitting = [room](std::optional<std::string> date) {
        return date && characterCount(*date) <= room ? date : std::nullopt;
    };
    // A dual year after a month is GEDCOM's exact date, which the slash
    // rule would make an approximate one.
    if (hasDualYearAfterMonth(input))
        if (auto date = fitting(gedcomDate(input))) return std::move(*date);
    std::string result = ownForm(input);
    if (result != kDateNotRecognised) return result;
    // A date of GEDCOM's own grammar that the stored forms do not cover is
    // written as GEDCOM has it.
    if (auto date = fitting(gedcomDate(input))) return std::move(*date);
    return result;
}

} // namespace kinloft
