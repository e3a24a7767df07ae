#include "mainwindow/backgroundlists.h"

#include "core/collation.h"
#include "core/text.h"

#include <algorithm>
#include <cstdint>

namespace kinloft {

namespace {

// The code point of the first character of a UTF-8 text (a blank for an
// empty text); a byte that does not start valid UTF-8 stands for itself.
char32_t firstCodePoint(std::string_view text) {
    if (text.empty()) return U' ';
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t extra = 0;
    char32_t cp = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
    }
    if (extra == 0 || text.size() <= extra) return lead;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if ((c & 0xC0) != 0x80) return lead;
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

} // namespace

bool alphabeticLineInRange(std::string_view line, ListRange range) {
    // 'É' counts as "E": the range follows the order of the list.
    const char32_t c = baseLetter(firstCodePoint(line));
    if (range.mode == 1) {
        switch (range.range) {
        case 1:
            return c < 70;
        case 2:
            return c >= 70 && c <= 81;
        case 3:
            return c >= 82;
        default:
            return false;
        }
    }
    if (range.mode == 2) {
        switch (range.range) {
        case 1:
            return c < 65;
        case 2:
            return c >= 65 && c <= 67;
        case 3:
            return c >= 68 && c <= 72;
        case 4:
            return c >= 73 && c <= 76;
        case 5:
            return c >= 77 && c <= 81;
        case 6:
            return c >= 82 && c <= 83;
        case 7:
            return c >= 84;
        default:
            return false;
        }
    }
    return true;
}

std::pair<int, int> idRangeBounds(const Database &db, ListRange range) {
    const int last = db.lastIndividual;
    if (range.mode != 1) return {1, last};
    const int k = std::clamp(range.range, 1, 7);
    const int first = kIdRangeSize * (k - 1) + 1;
    const int upper = k == 7 ? last : kIdRangeSize * k;
    return {first, std::min(upper, last)};
}

bool idRangeOptionEnabled(const Database &db, int k) {
    if (k < 1 || k > 7) return false;
    return k == 1 || db.lastIndividual > kIdRangeSize * (k - 1);
}

std::vector<std::string> idOrderLines(const Database &db, ListRange range) {
    const auto [first, last] = idRangeBounds(db, range);
    std::vector<std::string> lines;
    if (last >= first) lines.reserve(static_cast<std::size_t>(last - first + 1));
    for (int n = first; n <= last; ++n)
        lines.push_back(idOrderLine(db, n));
    return lines;
}

std::vector<std::string> alphabeticLines(const Database &db, ListRange range) {
    // The lines share one buffer; the collation reads their name and date
    // columns once each.
    struct Entry {
        std::size_t offset;
        std::size_t length;
        std::size_t sortedLength;
    };
    const int last = db.lastIndividual;
    std::string buffer;
    std::vector<Entry> entries;
    if (last > 0) {
        buffer.reserve(static_cast<std::size_t>(last) * (kAlphabeticLineWidth + 4));
        entries.reserve(static_cast<std::size_t>(last));
    }
    for (int n = 1; n <= last; ++n) {
        const std::size_t start = buffer.size();
        const std::size_t sortedLength = appendAlphabeticLine(buffer, db, n);
        const std::string_view line = std::string_view(buffer).substr(start);
        if (!alphabeticLineInRange(line, range)) {
            buffer.resize(start);
            continue;
        }
        entries.push_back({start, line.size(), sortedLength});
    }
    // Lines are made in number order, and equal ones keep it.
    const std::string_view raw(buffer);
    std::vector<std::string_view> sorted(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k)
        sorted[k] = raw.substr(entries[k].offset, entries[k].sortedLength);
    const std::vector<std::uint32_t> order = collationOrder(sorted);
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    // The lines are read from the buffer in list order, that is all over it:
    // a line is asked for a few lines before it is copied.
    constexpr std::size_t kAhead = 8;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k + kAhead < order.size())
            __builtin_prefetch(raw.data() + entries[order[k + kAhead]].offset);
        const Entry &entry = entries[order[k]];
        lines.emplace_back(raw.substr(entry.offset, entry.length));
    }
    return lines;
}

} // namespace kinloft
