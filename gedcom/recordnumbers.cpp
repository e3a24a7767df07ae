/*
 * Gives the individual and family records of a file their numbers. addRecord and addLink collect
 * records and links in file order, and assign runs assignTable on each kind's table with that
 * kind's own offset. The three lookups only read the entries that pass leaves, so before assign
 * they give 0 and false. An individual and a family may hold the same number, as their tables are
 * separate.
 */
#include "gedcom/recordnumbers.h"

#include "core/database.h"

#include <algorithm>

namespace kinloft {

long identifierNumber(std::string_view id, RecordKindLetter letter) {
    const char upper = static_cast<char>(letter);
    const char lower = static_cast<char>(upper - 'A' + 'a');
    if (id.size() < 2 || (id[0] != upper && id[0] != lower)) return -1;
    long value = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return -1;
        // Clamping at each digit keeps long digit runs from overflowing: "I40000" goes 4, 40, 400,
        // 4000 and then stays at kMaxNumber + 1, which is above kMaxNumber. Leading zeros are read
        // through, so "I007" gives 7.
        value = std::min<long>(value * 10 + (id[i] - '0'), kMaxNumber + 1);
    }
    return value;
}

bool isPlainIdentifier(std::string_view id, RecordKindLetter letter, int offset) {
    const long n = identifierNumber(id, letter);
    // n >= 1 needs a digit, so id[1] exists; the test turns away "I07", which identifierNumber
    // reads as 7.
    return n >= 1 && n + offset <= kMaxNumber && id[1] != '0';
}

// A loop beats a library search on the few bytes before an identifier.
std::optional<std::string_view> identifierOf(std::string_view text) {
    std::size_t open = 0;
    while (open < text.size() && text[open] != '@')
        ++open;
    std::size_t close = open + 1;
    while (close < text.size() && text[close] != '@')
        ++close;
    if (close >= text.size()) return std::nullopt;
    return text.substr(open + 1, close - open - 1);
}

void RecordNumbers::addRecord(RecordKindLetter kind, std::string_view id, long line) {
    // "#<line>" has no record letter, so such a record is always renumbered, and two of them on
    // different lines stay apart.
    table(kind).order.emplace_back(id.empty() ? "#" + std::to_string(line) : std::string(id), line);
}

void RecordNumbers::addLink(RecordKindLetter kind, std::string_view id) {
    const long n = identifierNumber(id, kind);
    if (n >= 1 && n <= kMaxNumber) table(kind).linked.push_back(n);
}

void RecordNumbers::assignTable(Table &table, RecordKindLetter kind, int offset) {
    table.numbers.clear();
    std::vector<bool> claimed(kMaxNumber + 1, false);
    int highest = offset;
    // Identifiers that fit keep their numbers; a record named twice is one.
    for (const auto &[id, line] : table.order) {
        if (table.numbers.count(id) != 0) continue;
        const long n = identifierNumber(id, kind);
        // A second identifier reading a number already kept, such as "i5" after "I5", is left for
        // renumbering below.
        if (n < 1 || n + offset > kMaxNumber || claimed[static_cast<std::size_t>(n + offset)])
            continue;
        claimed[static_cast<std::size_t>(n + offset)] = true;
        table.numbers.emplace(id, Entry{static_cast<std::int16_t>(n + offset), false, false});
        highest = std::max(highest, static_cast<int>(n + offset));
    }
    // Links are marked after the fitting records, so they never take a number from a record that
    // fits; they only keep it from renumbered ones.
    for (long n : table.linked)
        if (n + offset <= kMaxNumber) claimed[static_cast<std::size_t>(n + offset)] = true;
    // The free numbers above the highest first, then those below it.
    int next = highest;
    bool wrapped = false;
    // Gives the first unclaimed number above highest, then, after one wrap to offset, those from
    // offset + 1 up; a second run past kMaxNumber gives 0. With offset 0, records "I3" and
    // "PERSON1" and a link reading 4, PERSON1 gets 5.
    const auto freeNumber = [&]() -> int {
        for (;;) {
            if (next >= kMaxNumber) {
                if (wrapped || offset >= kMaxNumber) return 0;
                wrapped = true;
                next = offset;
            }
            ++next;
            if (!claimed[static_cast<std::size_t>(next)]) return next;
        }
    };
    for (const auto &[id, line] : table.order) {
        if (table.numbers.count(id) != 0) continue;
        const int n = freeNumber();
        if (n == 0) {
            table.numbers.emplace(id, Entry{0, false, true});
            continue;
        }
        claimed[static_cast<std::size_t>(n)] = true;
        table.numbers.emplace(id, Entry{static_cast<std::int16_t>(n), true, false});
    }
}

void RecordNumbers::assign(int individualOffset, int familyOffset) {
    assignTable(m_individuals, RecordKindLetter::individual, individualOffset);
    assignTable(m_families, RecordKindLetter::family, familyOffset);
}

std::int16_t RecordNumbers::numberOf(RecordKindLetter kind, std::string_view id) const {
    const Table &t = table(kind);
    const auto found = t.numbers.find(id);
    return found == t.numbers.end() ? std::int16_t{0} : found->second.number;
}

bool RecordNumbers::isRenumbered(RecordKindLetter kind, std::string_view id) const {
    const Table &t = table(kind);
    const auto found = t.numbers.find(id);
    return found != t.numbers.end() && found->second.renumbered;
}

} // namespace kinloft

namespace kinloft {

bool RecordNumbers::isBeyondNumbers(RecordKindLetter kind, std::string_view id) const {
    const Table &t = table(kind);
    const auto found = t.numbers.find(id);
    return found != t.numbers.end() && found->second.beyond;
}

} // namespace kinloft
