#pragma once
// What each line of a GEDCOM file fills or starts, in one table: a row names
// the records it applies to, the head of the line (level digit, blank, the
// first two letters of its tag, in upper case or all lower case), the rest
// of the tag where two rows share a head, the tags that share the head but
// are other tags, and the tag of the line above where that decides. The
// reader looks a line up here and does what the first row that fits says;
// a line no row fits is not kept (and a level-1 line ends the event before
// it all the same).

#include "gedcom/gedcomlinetext.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kinloft::gedcomline {

// The records a row applies to, as a set of bits.
using Records = std::uint8_t;
inline constexpr Records kInHeader = 1, kInIndividual = 2, kInFamily = 4, kInSource = 8,
                         kInNote = 16;
inline constexpr Records kInPerson = kInIndividual | kInFamily;
inline constexpr Records kInRecords = kInIndividual | kInFamily | kInSource | kInNote;

// The event whose date, place and source lines follow.
enum class Event : std::uint8_t { none, birth, christening, death, burial, marriage };

enum class Does : std::uint8_t {
    // The header and the submitter record.
    fileDate,
    originatorName,
    originatorAddress,
    originatorPhone,
    charset,
    // An individual.
    name,
    nameRepeated, // the parts of a name repeat what the NAME line holds
    foreignName,
    alias,
    sex,
    occupation,
    address,
    addressPart, // of an address that had no text of its own
    phone,
    residence,
    residenceAddress,
    residencePhone,
    residencePlace, // the address, when the residence has no ADDR and no date
    residenceDate,  // not kept; a dated residence is a past one
    spouseFamily,
    parentFamily,
    // A family.
    husband,
    wife,
    child,
    divorce,
    // Both.
    event, // starts the row's event
    date,
    place,
    source,
    note,
    continuation, // CONT and CONC: the line above goes on
    // A source record.
    sourceTitle,
};

struct LineRow {
    Records in;
    std::string_view head;              // "1 NA"; "NOTE", "CONT", "CONC" for lines without a level
    std::string_view word;              // the tag from its first letter, when the head is shared
    std::array<std::uint64_t, 5> except; // tags with the same head that are other tags
    std::uint64_t under;                // tag of the line one level up; 0: any
    Does does;
    Event starts = Event::none;
};

inline constexpr std::uint64_t kTagNone = 0;
inline constexpr std::array<std::uint64_t, 5> kNoExcept{};
inline constexpr std::array<std::uint64_t, 5> kNotContinuations{"CONF"_tag, "CONL"_tag, "COPR"_tag,
                                                                 "CORP"_tag};

// clang-format off
inline constexpr LineRow kLineRows[] = {
    // The header: the date of the file's last save and the originator.
    {kInHeader,     "1 DA", "",     {"DATA"_tag},                            kTagNone, Does::fileDate},
    {kInHeader,     "1 NA", "",     {"NATI"_tag, "NATU"_tag},                kTagNone, Does::originatorName},
    {kInHeader,     "1 AD", "",     {"ADOP"_tag, "ADR1"_tag, "ADR2"_tag, "ADR3"_tag}, kTagNone, Does::originatorAddress},
    {kInHeader,     "2 PH", "",     {"PHRASE"_tag},                          kTagNone, Does::originatorPhone},
    {kInHeader,     "1 CH", "CHAR", kNoExcept,                               kTagNone, Does::charset},

    // An individual's own lines.
    {kInIndividual, "1 NA", "NAME", {"NATI"_tag, "NATU"_tag},                kTagNone, Does::name},
    {kInIndividual, "1 NA", "NAMR", kNoExcept,                               kTagNone, Does::foreignName},
    {kInIndividual, "2 GI", "GIVN", kNoExcept,                               "NAME"_tag, Does::nameRepeated},
    {kInIndividual, "2 SU", "SURN", kNoExcept,                               "NAME"_tag, Does::nameRepeated},
    {kInIndividual, "1 AL", "",     kNoExcept,                               kTagNone, Does::alias},
    {kInIndividual, "1 SE", "",     kNoExcept,                               kTagNone, Does::sex},
    {kInIndividual, "1 OC", "",     kNoExcept,                               kTagNone, Does::occupation},
    {kInIndividual, "1 AD", "",     {"ADOP"_tag, "ADR1"_tag, "ADR2"_tag, "ADR3"_tag}, kTagNone, Does::address},
    {kInIndividual, "1 PH", "PHON", kNoExcept,                               kTagNone, Does::phone},
    {kInIndividual, "1 RE", "RESI", kNoExcept,                               kTagNone, Does::residence},
    {kInIndividual, "2 AD", "ADDR", kNoExcept,                               "RESI"_tag, Does::residenceAddress},
    {kInIndividual, "2 PH", "",     {"PHRASE"_tag},                          "RESI"_tag, Does::residencePhone},
    {kInIndividual, "2 PL", "",     kNoExcept,                               "RESI"_tag, Does::residencePlace},
    {kInIndividual, "2 DA", "",     {"DATA"_tag},                            "RESI"_tag, Does::residenceDate},
    {kInIndividual, "2 PH", "",     {"PHRASE"_tag},                          kTagNone, Does::phone},
    // The parts of a structured address, under the person's address or
    // under the address of a residence.
    {kInIndividual, "2 AD", "ADR",  kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "2 CI", "CITY", kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "2 ST", "STAE", kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "2 PO", "POST", kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "2 CT", "CTRY", kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "3 AD", "ADR",  kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "3 CI", "CITY", kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "3 ST", "STAE", kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "3 PO", "POST", kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "3 CT", "CTRY", kNoExcept,                               "ADDR"_tag, Does::addressPart},
    {kInIndividual, "1 FA", "FAMS", kNoExcept,                               kTagNone, Does::spouseFamily},
    {kInIndividual, "1 FA", "FAMC", kNoExcept,                               kTagNone, Does::parentFamily},

    // The events whose date, place and source lines follow. Christening
    // dates and places are not kept.
    {kInIndividual, "1 BI", "",     kNoExcept,                               kTagNone, Does::event, Event::birth},
    {kInIndividual, "1 CH", "CHR",  {"CHRA"_tag},                            kTagNone, Does::event, Event::christening},
    {kInIndividual, "1 DE", "",     {"DESC"_tag, "DESI"_tag, "DEST"_tag},    kTagNone, Does::event, Event::death},
    {kInIndividual, "1 BU", "",     kNoExcept,                               kTagNone, Does::event, Event::burial},
    {kInFamily,     "1 MA", "",     {"MARB"_tag, "MARC"_tag, "MARL"_tag, "MARS"_tag, "MAP"_tag}, kTagNone, Does::event, Event::marriage},
    {kInPerson,     "2 DA", "",     {"DATA"_tag},                            kTagNone, Does::date},
    {kInPerson,     "2 PL", "",     kNoExcept,                               kTagNone, Does::place},
    {kInPerson,     "2 SO", "",     kNoExcept,                               kTagNone, Does::source},

    // A family's own lines.
    {kInFamily,     "1 HU", "",     kNoExcept,                               kTagNone, Does::husband},
    {kInFamily,     "1 WI", "",     {"WILL"_tag},                            kTagNone, Does::wife},
    {kInFamily,     "1 CH", "CHI",  {"CHAN"_tag, "CHAR"_tag},                kTagNone, Does::child},
    {kInFamily,     "1 DI", "",     {"DIVF"_tag},                            kTagNone, Does::divorce},

    // Notes, at the levels the program's files and other programs' use
    // ("1 NO BIRT" says an event did not happen; it is no note).
    {kInPerson,     "1 NO", "",     {"NO"_tag},                              kTagNone, Does::note},
    {kInPerson,     "2 NO", "",     kNoExcept,                               kTagNone, Does::note},
    {kInPerson,     "3 NO", "",     kNoExcept,                               kTagNone, Does::note},
    {kInPerson,     "NOTE", "",     kNoExcept,                               kTagNone, Does::note},

    // A source record: its title.
    {kInSource,     "1 TI", "TITL", kNoExcept,                               kTagNone, Does::sourceTitle},

    // Continuations go on with the line above them, whatever it filled.
    {kInRecords,    "1 CO", "",     kNotContinuations,                       kTagNone, Does::continuation},
    {kInRecords,    "2 CO", "",     kNotContinuations,                       kTagNone, Does::continuation},
    {kInRecords,    "3 CO", "",     kNotContinuations,                       kTagNone, Does::continuation},
    {kInRecords,    "4 CO", "",     kNotContinuations,                       kTagNone, Does::continuation},
    {kInRecords,    "5 CO", "",     kNotContinuations,                       kTagNone, Does::continuation},
    {kInRecords,    "6 CO", "",     kNotContinuations,                       kTagNone, Does::continuation},
    {kInRecords,    "CONT", "",     kNoExcept,                               kTagNone, Does::continuation},
    {kInRecords,    "CONC", "",     kNoExcept,                               kTagNone, Does::continuation},
};
// clang-format on

inline constexpr std::size_t kLineRowCount = std::size(kLineRows);
static_assert(kLineRowCount < 255);

namespace detail {

// The heads index by level (0 for the heads without one) and two letters.
inline constexpr std::size_t kHeadSlots = 10 * 26 * 26;
inline constexpr std::uint8_t kNoRow = 255;

constexpr int letterIndex(char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' : -1;
}

// The slot of a head: the level, then the two letters, both upper case or
// both lower case; the three heads without a level use slot 0 under the
// letters they begin with. -1: no row can have this head.
constexpr int headSlot(std::string_view line) {
    if (line.size() < 4) return -1;
    int level = 0;
    std::size_t first = 0;
    if (line[0] >= '1' && line[0] <= '9' && line[1] == ' ') {
        level = line[0] - '0';
        first = 2;
    } else if (line.substr(0, 4) != "NOTE" && line.substr(0, 4) != "CONT" &&
               line.substr(0, 4) != "CONC") {
        return -1;
    }
    const char a = line[first];
    const char b = line[first + 1];
    const bool upper = a >= 'A' && a <= 'Z' && b >= 'A' && b <= 'Z';
    const bool lower = a >= 'a' && a <= 'z' && b >= 'a' && b <= 'z';
    if (!upper && !lower) return -1;
    return (level * 26 + letterIndex(a)) * 26 + letterIndex(b);
}

struct HeadIndex {
    std::array<std::uint8_t, kHeadSlots> first{};
    std::array<std::uint8_t, kLineRowCount> next{};
};

// Each slot names its first row; the rows of one head follow each other
// through `next`, in table order.
consteval HeadIndex buildHeadIndex() {
    HeadIndex index;
    for (auto &slot : index.first) slot = kNoRow;
    for (auto &n : index.next) n = kNoRow;
    for (std::size_t r = kLineRowCount; r-- > 0;) {
        const int slot = headSlot(kLineRows[r].head);
        if (slot < 0) throw "a row's head has no slot";
        index.next[r] = index.first[static_cast<std::size_t>(slot)];
        index.first[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(r);
    }
    return index;
}

inline constexpr HeadIndex kHeadIndex = buildHeadIndex();

// The tag from its first letter against a row's word, upper case or all
// lower case.
inline bool wordFits(std::string_view tagText, std::string_view word) {
    if (tagText.size() < word.size()) return false;
    bool isUpper = true;
    bool isLower = true;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char w = word[i];
        const char lowerW = w >= 'A' && w <= 'Z' ? static_cast<char>(w - 'A' + 'a') : w;
        isUpper = isUpper && tagText[i] == w;
        isLower = isLower && tagText[i] == lowerW;
    }
    return isUpper || isLower;
}

} // namespace detail

// The row for a line standing in `in`, whose tag is `tag` (as lineTag gives
// it) and whose line one level up has the tag `above`; nullptr when no row
// fits.
inline const LineRow *findLineRow(std::string_view line, LineTag tag, Records in,
                                  std::uint64_t above) {
    const int slot = detail::headSlot(line);
    if (slot < 0) return nullptr;
    const bool withLevel = slot >= 26 * 26;
    const std::string_view tagText = withLevel ? line.substr(2) : line;
    for (std::uint8_t r = detail::kHeadIndex.first[static_cast<std::size_t>(slot)];
         r != detail::kNoRow; r = detail::kHeadIndex.next[r]) {
        const LineRow &row = kLineRows[r];
        if ((row.in & in) == 0) continue;
        if (row.under != kTagNone && row.under != above) continue;
        if (!withLevel && headCode(line) != headCode(row.head)) continue;
        if (!row.word.empty() && !detail::wordFits(tagText, row.word)) continue;
        bool excepted = false;
        for (std::uint64_t other : row.except) {
            if (other == 0) break;
            if (tag.code == other) {
                excepted = tag.fits;
                break;
            }
        }
        if (excepted) continue;
        return &row;
    }
    return nullptr;
}

// The rows a reader has found, by record kind, level, tag and the tag
// above. A file repeats a few dozen kinds of line, so nearly every line is
// one look here instead of a walk along its head's rows. Only lines whose
// level digit is followed by a blank and whose tag of up to eight characters
// is written in capitals are kept: for them these four decide the row (the
// row's head, word and exceptions read nothing of the line but its tag).
template <int Bits> class BasicLineRowMemo {
public:
    // `level` as levelOf gives it for `line`.
    const LineRow *find(std::string_view line, int level, LineTag tag, Records in,
                        std::uint64_t above) {
        if (!(tag.fits & tag.asWritten) || level < 1 || line.size() < 3 || line[1] != ' ')
            return findLineRow(line, tag, in, above);
        const std::uint32_t kind = std::uint32_t{in} << 8 | static_cast<std::uint32_t>(level) | kKnown;
        const std::size_t slot =
            ((tag.code + kind) * 0x9E3779B97F4A7C15ULL ^ above) * 0xBF58476D1CE4E5B9ULL >> (64 - kBits);
        // Two places for each key, the one found last first, so that two
        // keys of one place do not keep putting each other out.
        Entry &first = m_entries[slot];
        if (first.is(tag.code, above, kind)) return first.row;
        Entry &second = m_entries[slot ^ 1];
        if (second.is(tag.code, above, kind)) return second.row;
        second = first;
        first = {tag.code, above, findLineRow(line, tag, in, above), kind};
        return first.row;
    }

private:
    static constexpr int kBits = Bits;
    static_assert(Bits >= 1 && Bits <= 16);
    static constexpr std::uint32_t kKnown = 1U << 16;
    struct Entry {
        std::uint64_t code = 0;
        std::uint64_t above = 0;
        const LineRow *row = nullptr;
        std::uint32_t kind = 0; // record kind, level, and kKnown once filled

        bool is(std::uint64_t c, std::uint64_t a, std::uint32_t k) const {
            return code == c && above == a && kind == k;
        }
    };
    std::array<Entry, std::size_t{1} << kBits> m_entries{};
};
using LineRowMemo = BasicLineRowMemo<8>;

} // namespace kinloft::gedcomline
