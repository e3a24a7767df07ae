#pragma once
// The anatomy of a GEDCOM line as the reader sees it: the head (its first
// four characters), the level, the tag, the value, the identifier of a
// record line and what kind of record a level-0 line begins. Tags and heads
// compare as numbers, so a test is one comparison.

#include "core/text.h"
#include "gedcom/recordnumbers.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kinloft::gedcomline {

// The first four bytes of a line as one number (missing bytes as 0), so a
// head test is one comparison. Heads are plain ASCII, so comparing bytes
// compares characters.
constexpr std::uint32_t headCode(std::string_view text) {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little &&
        text.size() >= 4) {
        std::uint32_t code;
        std::memcpy(&code, text.data(), 4);
        return code;
    }
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4 && i < text.size(); ++i)
        code |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return code;
}

// A head the tables name, in upper case or all lower case.
struct Head {
    std::uint32_t upper;
    std::uint32_t lower;
    bool operator==(std::uint32_t code) const { return code == upper || code == lower; }
};

consteval Head head(const char (&text)[5]) {
    char lower[4] = {};
    for (int i = 0; i < 4; ++i)
        lower[i] =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    return {headCode(std::string_view(text, 4)), headCode(std::string_view(lower, 4))};
}

constexpr Head k0I = head("0 @I"), k0F = head("0 @F"), k0S = head("0 @S");
constexpr Head k1NA = head("1 NA"), k1AL = head("1 AL"), k1SE = head("1 SE"), k1OC = head("1 OC"),
               k1AD = head("1 AD"), k1NO = head("1 NO"), k1CO = head("1 CO"), k1DI = head("1 DI"),
               k1BI = head("1 BI"), k1CH = head("1 CH"), k1DE = head("1 DE"), k1BU = head("1 BU"),
               k1FA = head("1 FA"), k1HU = head("1 HU"), k1WI = head("1 WI"), k1MA = head("1 MA"),
               k1DA = head("1 DA"), k1TI = head("1 TI"), k1PH = head("1 PH"), k1RE = head("1 RE");
constexpr Head k2PH = head("2 PH"), k2NO = head("2 NO"), k2CO = head("2 CO"), k2DA = head("2 DA"),
               k2PL = head("2 PL"), k2SO = head("2 SO");
constexpr Head k3NO = head("3 NO"), k3CO = head("3 CO");
// Heads without a level, upper case only.
constexpr std::uint32_t kNote = headCode("NOTE"), kCont = headCode("CONT"),
                        kConc = headCode("CONC");

// Bytes `from`.. of the line against a word in upper or lower case.
template <std::size_t N>
[[gnu::always_inline]] inline bool wordAt(std::string_view line, std::size_t from,
                                          const char (&upper)[N], const char (&lower)[N]) {
    constexpr std::size_t size = N - 1;
    if (line.size() < from + size) return false;
    bool isUpper = true;
    bool isLower = true;
    for (std::size_t i = 0; i < size; ++i) {
        isUpper = isUpper && line[from + i] == upper[i];
        isLower = isLower && line[from + i] == lower[i];
    }
    return isUpper || isLower;
}

// Where a byte first stands in a short text (npos: nowhere); a loop beats a
// library call on the few bytes of a line.
inline std::size_t findByte(std::string_view text, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == c) return i;
    return std::string_view::npos;
}

// The leading decimal number of a text after blanks, as leadingNumber
// reads it.
inline long long numberAt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1'000'000'000LL);
    return value;
}

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The line without blanks around it; nearly every line has none.
[[gnu::always_inline]] inline std::string_view trimmedLine(std::string_view raw) {
    if (!raw.empty() && !isBlank(raw.front()) && !isBlank(raw.back())) return raw;
    return trimmed(raw);
}

// The tag of a line whose level is one character: from its third character
// up to the next blank.
inline std::string_view tagOf(std::string_view line) {
    if (line.size() <= 2) return {};
    std::size_t end = 2;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    return line.substr(2, end - 2);
}

// A tag of up to eight characters as one number, so tags compare in one step.
consteval std::uint64_t operator""_tag(const char *text, std::size_t size) {
    std::uint64_t code = 0;
    for (std::size_t i = 0; i < size && i < 8; ++i)
        code |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return code;
}

// Whether the line's tag, in any letter case, is one of the given GEDCOM
// tags. The reader tests a tag by two letters; these are the other tags that
// share those letters and must not be read as the tag they resemble.
inline bool tagIsOneOf(std::string_view line, std::initializer_list<std::uint64_t> tags) {
    std::uint64_t code = 0;
    std::size_t i = 2;
    for (; i < line.size() && !isBlank(line[i]); ++i) {
        if (i == 10) return false; // longer than any tag named
        const auto c = static_cast<unsigned char>(line[i]);
        const unsigned upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        code |= static_cast<std::uint64_t>(upper) << (8 * (i - 2));
    }
    if (i == 2) return false;
    for (std::uint64_t t : tags)
        if (code == t) return true;
    return false;
}

// The text from character `index` (0-based): a byte offset when the bytes
// before it are all ASCII, as they nearly always are.
[[gnu::always_inline]] inline std::string_view fromCharacter(std::string_view line,
                                                             std::size_t index) {
    const std::size_t n = std::min(index, line.size());
    if (n <= 8 && line.size() >= 8) {
        // The first eight bytes at once; only the first n count.
        std::uint64_t eight;
        std::memcpy(&eight, line.data(), 8);
        const std::uint64_t highs = 0x8080808080808080ULL;
        const std::uint64_t high = eight & highs;
        const std::uint64_t counted =
            std::endian::native == std::endian::little ? (n == 8 ? ~0ULL : (1ULL << (8 * n)) - 1)
                                                       : (n == 8 ? ~0ULL : ~(~0ULL >> (8 * n)));
        if ((high & counted) == 0) return {line.data() + n, line.size() - n};
        return charactersFrom(line, index);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(line[i]) >= 0x80) return charactersFrom(line, index);
    return line.substr(n);
}

// The value of a line: the text from its 8th character.
[[gnu::always_inline]] inline std::string_view valueOf(std::string_view line) {
    return fromCharacter(line, 7);
}
// The text from the 7th character, which a note line and a continuation use.
[[gnu::always_inline]] inline std::string_view noteTextOf(std::string_view line) {
    return trimmed(fromCharacter(line, 6));
}

inline bool containsDiv(std::string_view notes) {
    for (std::size_t i = 0; i + 3 <= notes.size(); ++i)
        if (equalsIgnoringAsciiCase(notes.substr(i, 3), "DIV")) return true;
    return false;
}


// A tag of up to eight characters, upper-cased, as one number (longer tags
// keep their first eight).
inline std::uint64_t tagCodeOf(std::string_view tag) {
    std::uint64_t code = 0;
    for (std::size_t i = 0; i < tag.size() && i < 8; ++i) {
        const auto c = static_cast<unsigned char>(tag[i]);
        const unsigned upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        code |= static_cast<std::uint64_t>(upper) << (8 * i);
    }
    return code;
}

inline std::string tagText(std::uint64_t code) {
    std::string out;
    for (; code != 0; code >>= 8)
        out += static_cast<char>(code & 0xFF);
    return out;
}

// The tag code of a line whose level is one character, as tagCodeOf of its
// tag gives it, and whether the tag has at most eight characters: on
// little-endian machines eight bytes at a time, cut at the first blank or
// tab, then a..z upper-cased.
struct LineTag {
    std::uint64_t code = 0;
    bool fits = false;
    bool asWritten = false; // no letter was upper-cased: the code is the tag's own bytes
    // As tagIsOneOf(line, tags) of the line it was taken from.
    [[gnu::always_inline]] bool isOneOf(std::initializer_list<std::uint64_t> tags) const {
        bool found = false;
        for (std::uint64_t t : tags)
            found = found || code == t;
        return found && fits;
    }
};

[[gnu::always_inline]] inline LineTag lineTag(std::string_view line) {
    if constexpr (std::endian::native == std::endian::little) {
        if (line.size() < 3) return {};
        // Most tags have four characters: four bytes, then a blank or the end.
        if (line.size() == 6 || (line.size() > 6 && isBlank(line[6]))) {
            constexpr std::uint32_t ones4 = 0x01010101U, highs4 = 0x80808080U;
            std::uint32_t w;
            std::memcpy(&w, line.data() + 2, 4);
            const auto zeroBytes4 = [](std::uint32_t x) { return (x - ones4) & ~x & highs4; };
            if ((zeroBytes4(w ^ (ones4 * ' ')) | zeroBytes4(w ^ (ones4 * '\t'))) == 0) {
                const std::uint32_t low7 = w & ~highs4;
                const std::uint32_t atLeastA = low7 + ones4 * (0x80 - 'a');
                const std::uint32_t aboveZ = low7 + ones4 * (0x80 - 'z' - 1);
                const std::uint32_t lower = atLeastA & ~aboveZ & ~w & highs4;
                return {static_cast<std::uint64_t>(w - (lower >> 2)), true, lower == 0};
            }
        }
        constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
        std::uint64_t v = 0;
        if (line.size() >= 10)
            std::memcpy(&v, line.data() + 2, 8);
        else
            for (std::size_t i = 2; i < line.size(); ++i)
                v |= static_cast<std::uint64_t>(static_cast<unsigned char>(line[i])) << (8 * (i - 2));
        const auto zeroBytes = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
        const std::uint64_t stop = zeroBytes(v ^ (ones * ' ')) | zeroBytes(v ^ (ones * '\t'));
        bool fits = true;
        if (stop != 0) {
            const int keep = std::countr_zero(stop) / 8;
            v = keep == 0 ? 0 : v & (~0ULL >> (64 - 8 * keep));
        } else if (line.size() > 10) {
            fits = isBlank(line[10]);
        }
        const std::uint64_t low7 = v & ~highs;
        const std::uint64_t atLeastA = low7 + ones * (0x80 - 'a');
        const std::uint64_t aboveZ = low7 + ones * (0x80 - 'z' - 1);
        const std::uint64_t lower = atLeastA & ~aboveZ & ~v & highs;
        return {v - (lower >> 2), fits, lower == 0};
    }
    std::uint64_t code = 0;
    bool asWritten = true;
    const std::size_t end = std::min<std::size_t>(line.size(), 10);
    std::size_t i = 2;
    for (; i < end; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == ' ' || c == '\t') break;
        const unsigned upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        asWritten = asWritten && upper == c;
        code |= static_cast<std::uint64_t>(upper) << (8 * (i - 2));
    }
    return {code, i < end || line.size() <= 10 || isBlank(line[10]), asWritten};
}

// The tag code alone.
inline std::uint64_t lineTagCode(std::string_view line) {
    return lineTag(line).code;
}

// The number of an identifier written "@" + `letter` (either case) +
// digits without a leading zero + "@" at the start of `text`, when it is 1
// to 32767 less `offset`; else -1. The program's own files write every
// identifier so.
inline long plainIdentifierAt(std::string_view text, char letter, int offset) {
    if (text.size() < 4 || text[0] != '@' || (text[1] != letter && text[1] != letter - 'A' + 'a') ||
        text[2] < '1' || text[2] > '9')
        return -1;
    long value = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '@') return value + offset <= 32767 ? value : -1;
        if (c < '0' || c > '9' || i > 7) return -1;
        value = value * 10 + (c - '0');
    }
    return -1;
}

// The level of a line: its first character when that is a digit followed by
// a blank or nothing; -1 otherwise.
inline int levelOf(std::string_view line) {
    if (line.empty() || line[0] < '0' || line[0] > '9') return -1;
    if (line.size() > 1 && !isBlank(line[1])) return -1;
    return line[0] - '0';
}

// The text after a line's tag, trimmed.
inline std::string_view afterTag(std::string_view line) {
    const std::size_t start = std::min(line.size(), 2 + tagOf(line).size());
    return trimmed(line.substr(start));
}

inline bool isPointer(std::string_view text) {
    return text.size() >= 3 && text.front() == '@' && text.back() == '@' &&
           text.find('@', 1) == text.size() - 1 && text.find(' ') == std::string_view::npos;
}

// What a level-0 line begins.
enum class RecordClass { header, individual, family, source, note, skipped };

// The tag of a level-0 line: the word after its identifier, if any.
inline std::string_view recordTag(std::string_view line) {
    std::string_view rest = line.substr(1);
    rest = leftTrimmed(rest);
    if (!rest.empty() && rest[0] == '@') {
        const std::size_t close = findByte(rest, '@', 1);
        rest = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
    }
    rest = leftTrimmed(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end]))
        ++end;
    return rest.substr(0, end);
}

// A record is known by its tag; a line whose tag says nothing the reader
// uses is known by its identifier's first letter, as the program's own
// files have always been read. A submitter record is read with the header
// whatever its identifier ("0 @S1@ SUBM", "0 @U1@ SUBM") and wherever it
// stands.
inline RecordClass classifyRecord(std::string_view line) {
    // The lines the program writes itself, "0 @I12@ INDI" and "0 @F3@ FAM",
    // are known without taking the tag apart.
    if (line.size() > 3 && line[1] == ' ' && line[2] == '@') {
        const std::size_t close = findByte(line, '@', 3);
        if (close != std::string_view::npos) {
            const std::string_view after = line.substr(close + 1);
            if (after.size() == 5 && std::memcmp(after.data(), " INDI", 5) == 0)
                return RecordClass::individual;
            if (after.size() == 4 && std::memcmp(after.data(), " FAM", 4) == 0)
                return RecordClass::family;
        }
    }
    const std::string_view tag = recordTag(line);
    if (tag == "INDI") return RecordClass::individual;
    if (tag == "FAM") return RecordClass::family;
    const auto is = [&tag](std::string_view word) { return equalsIgnoringAsciiCase(tag, word); };
    if (tag.size() == 4 && (is("SUBM") || is("HEAD"))) return RecordClass::header;
    if (tag.size() == 4 && is("INDI")) return RecordClass::individual;
    if (tag.size() == 3 && is("FAM")) return RecordClass::family;
    if (tag.size() == 4 && is("SOUR")) return RecordClass::source;
    if (tag.size() == 4 && is("NOTE"))
        return line.find('@') != std::string_view::npos ? RecordClass::note : RecordClass::skipped;
    // By its identifier's first letter only when there is an identifier.
    if (!identifierOf(line.substr(1))) return RecordClass::skipped;
    const std::uint32_t code = headCode(line);
    if (k0I == code) return RecordClass::individual;
    if (k0F == code) return RecordClass::family;
    if (k0S == code && !wordAt(line, 3, "SU", "su")) return RecordClass::source;
    return RecordClass::skipped;
}

// The identifier of an individual or family record line; one without an
// identifier is named by its line.
inline std::string recordKey(std::string_view line, long lineNumber) {
    const std::optional<std::string_view> id = identifierOf(line.substr(1));
    if (!id || id->empty()) return "#" + std::to_string(lineNumber);
    return std::string(*id);
}

constexpr std::uint64_t kTagResi = "RESI"_tag, kTagAddr = "ADDR"_tag, kTagName = "NAME"_tag;

inline bool isContinuationTag(std::uint64_t tag) {
    return tag == "CONT"_tag || tag == "CONC"_tag;
}

// The parts of a structured address, which repeat its text.
inline bool isAddressPart(std::uint64_t tag) {
    return tag == "ADR1"_tag || tag == "ADR2"_tag || tag == "ADR3"_tag || tag == "CITY"_tag ||
           tag == "STAE"_tag || tag == "POST"_tag || tag == "CTRY"_tag;
}

// "John /Smith/" as an alias: the name without its slashes, blanks single.
inline std::string nameWithoutSlashes(std::string_view value) {
    std::string out;
    bool blank = false;
    for (char c : value) {
        if (c == '/') c = ' ';
        if (isBlank(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace kinloft::gedcomline
