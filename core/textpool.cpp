/*
 * Keeps texts in blocks reached by 32-bit positions that run on from one block to the next; each
 * unit of positions holds its block's address minus that block's first position. take finds room
 * in the smallest fitting short free place, then the best-fitting long one, then fresh room at
 * m_next, adding a block when needed. giveBack joins a long place with its neighbours at once and
 * leaves short places to batched joins. assignElsewhere and release size each handle's place, with
 * a length prefix for long texts, and keep its field number.
 */
#include "core/textpool.h"

#include "core/tableallocator.h"

#include <algorithm>
#include <bit>
#include <new>

namespace kinloft {

namespace {
constexpr std::uint64_t kPositions = std::uint64_t(1) << 32;
} // namespace

// Positions are the same in the copy, so the free lists and counters are copied as they stand;
// only the memory, and with it the biases, are new.
TextPool::TextPool(const TextPool &other)
    : m_unitBias(other.m_unitBias.size(), 0), m_shortFree(other.m_shortFree),
      m_shortMask(other.m_shortMask), m_shortFreeBytes(other.m_shortFreeBytes),
      m_joinAt(other.m_joinAt), m_freeByPosition(other.m_freeByPosition),
      m_freeBySize(other.m_freeBySize), m_next(other.m_next), m_end(other.m_end),
      m_used(other.m_used), m_footprint(other.m_footprint) {
    m_blocks.reserve(other.m_blocks.size());
    for (const Block &block : other.m_blocks) {
        char *memory = static_cast<char *>(allocateTable(block.bytes));
        m_blocks.push_back({memory, block.bytes, block.first});
        // Up to the end of what was handed out of the block.
        const std::uint64_t written = std::min<std::uint64_t>(
            block.bytes, std::max<std::uint64_t>(m_next, block.first) - block.first);
        std::memcpy(memory, block.memory, written);
        const std::uintptr_t bias = reinterpret_cast<std::uintptr_t>(memory) - block.first;
        for (std::size_t u = block.first >> kUnitBits; u < (block.first + block.bytes) >> kUnitBits;
             ++u)
            m_unitBias[u] = bias;
    }
}

TextPool::~TextPool() {
    freeBlocks();
}

TextPool &TextPool::standalone() {
    // Never freed: records made on their own may outlive any other object.
    static TextPool *const pool = new TextPool;
    return *pool;
}

std::size_t TextPool::longLength(const char *at) {
    // A long text's length sits kLongPrefix bytes before its characters, where assignElsewhere
    // writes it.
    std::uint64_t length;
    std::memcpy(&length, at - kLongPrefix, sizeof length);
    return static_cast<std::size_t>(length);
}

void TextPool::freeBlocks() {
    for (const Block &block : m_blocks)
        freeTable(block.memory, block.bytes);
    m_blocks.clear();
}

void TextPool::clear() {
    freeBlocks();
    m_unitBias.clear();
    for (auto &sizes : m_shortFree)
        std::vector<std::uint32_t>().swap(sizes);
    m_shortMask = 0;
    m_shortFreeBytes = m_joinAt = 0;
    m_freeByPosition.clear();
    m_freeBySize.clear();
    m_next = m_end = 0;
    m_used = m_footprint = 0;
    m_discarding = false;
}

void TextPool::newBlock(std::size_t atLeast) {
    // Blocks double with the pool, so a growing pool takes few of them.
    std::size_t bytes = std::max({atLeast, kFirstBlock, static_cast<std::size_t>(m_end)});
    bytes = (bytes + kUnit - 1) / kUnit * kUnit;
    if (m_end + bytes > kPositions) {
        bytes = (atLeast + kUnit - 1) / kUnit * kUnit;
        if (m_end + bytes > kPositions) throw std::bad_alloc();
    }
    char *memory = static_cast<char *>(allocateTable(bytes));
    // The end of the old block is given back as a free place.
    if (m_next < m_end) {
        const auto start = static_cast<std::uint32_t>(m_next);
        const auto rest = static_cast<std::size_t>(m_end - m_next);
        m_footprint += rest;
        m_next = m_end;
        addFree(start, rest);
    }
    const auto first = static_cast<std::uint32_t>(m_end);
    m_blocks.push_back({memory, bytes, first});
    m_unitBias.resize((m_end + bytes) >> kUnitBits,
                      reinterpret_cast<std::uintptr_t>(memory) - first);
    m_next = m_end;
    m_end += bytes;
}

void TextPool::reserve(std::size_t bytes) {
    if (m_end - m_next < bytes) newBlock(bytes);
}

// Positions run on across a block start but memory does not, so joins stop there. Blocks are kept
// in rising order of first, which the binary search needs.
bool TextPool::startsBlock(std::uint64_t position) const {
    const auto it =
        std::lower_bound(m_blocks.begin(), m_blocks.end(), position,
                         [](const Block &block, std::uint64_t p) { return block.first < p; });
    return it != m_blocks.end() && it->first == position;
}

std::size_t TextPool::freePlaces() const {
    std::size_t count = m_freeBySize.size();
    for (const auto &sizes : m_shortFree)
        count += sizes.size();
    return count;
}

void TextPool::addFree(std::uint32_t start, std::size_t bytes) {
    // Bit size - 1 of m_shortMask marks a non-empty stack, so a 5-byte place sets bit 4. Short
    // places never enter m_freeByPosition, so giveBack's joins never see them; only joinFreePlaces
    // gathers them.
    if (bytes <= kShort) {
        m_shortFree[bytes].push_back(start);
        m_shortMask |= std::uint64_t(1) << (bytes - 1);
        m_shortFreeBytes += bytes;
        return;
    }
    m_freeByPosition.emplace(start, bytes);
    m_freeBySize.emplace(bytes, start);
}

void TextPool::removeFree(std::uint32_t start, std::size_t bytes) {
    m_freeByPosition.erase(start);
    m_freeBySize.erase({bytes, start});
}

std::uint32_t TextPool::take(std::size_t bytes) {
    m_used += bytes;
    // After the shift, bit k marks free places of bytes + k, so the lowest set bit gives the
    // smallest fit. Example: 3 bytes with sizes 5 and 9 free (bits 4 and 8) shifts to bits 2 and
    // 6, takes the 5-byte place and frees the other 2 bytes.
    if (bytes <= kShort && (m_shortMask >> (bytes - 1)) != 0) {
        // The smallest short place that holds it.
        const std::size_t size = bytes + std::countr_zero(m_shortMask >> (bytes - 1));
        std::vector<std::uint32_t> &sizes = m_shortFree[size];
        const std::uint32_t start = sizes.back();
        sizes.pop_back();
        if (sizes.empty()) m_shortMask &= ~(std::uint64_t(1) << (size - 1));
        m_shortFreeBytes -= size;
        if (size > bytes) addFree(static_cast<std::uint32_t>(start + bytes), size - bytes);
        return start;
    }
    // The smallest long place of at least bytes, at the lowest position among equal sizes; short
    // texts come here too when no short place fits.
    const auto fit = m_freeBySize.lower_bound({bytes, 0});
    if (fit != m_freeBySize.end()) {
        const auto [size, start] = *fit;
        removeFree(start, size);
        if (size > bytes) addFree(static_cast<std::uint32_t>(start + bytes), size - bytes);
        return start;
    }
    if (m_end - m_next < bytes) newBlock(bytes);
    const auto position = static_cast<std::uint32_t>(m_next);
    m_next += bytes;
    m_footprint += bytes;
    return position;
}

void TextPool::giveBack(std::uint32_t start, std::size_t bytes) {
    m_used -= bytes;
    std::uint64_t from = start;
    std::uint64_t to = from + bytes;
    // A short place that ends at m_next goes the long way, so its room can return to m_next.
    if (bytes <= kShort && to != m_next) {
        addFree(start, bytes);
        // Joined whenever a further eighth of the text has been given back
        // in short places.
        if (m_shortFreeBytes > m_joinAt) joinFreePlaces();
        return;
    }
    // Join the free place after it and the one before it, within the block.
    const auto after = m_freeByPosition.find(static_cast<std::uint32_t>(to));
    // to may equal 2^32, which as a 32-bit key would wrap to 0.
    if (to < kPositions && after != m_freeByPosition.end() && !startsBlock(to)) {
        to += after->second;
        removeFree(after->first, after->second);
    }
    auto before = m_freeByPosition.lower_bound(static_cast<std::uint32_t>(from));
    if (before != m_freeByPosition.begin() && !startsBlock(from)) {
        --before;
        if (before->first + before->second == from) {
            from = before->first;
            removeFree(before->first, before->second);
        }
    }
    // A free place that ends where new room is taken becomes that room again.
    if (to == m_next && from >= m_blocks.back().first) {
        m_footprint -= static_cast<std::size_t>(to - from);
        m_next = from;
        return;
    }
    addFree(static_cast<std::uint32_t>(from), static_cast<std::size_t>(to - from));
}

void TextPool::joinFreePlaces() {
    std::vector<std::pair<std::uint32_t, std::uint64_t>> places(m_freeByPosition.begin(),
                                                                m_freeByPosition.end());
    for (std::size_t bytes = 1; bytes <= kShort; ++bytes) {
        for (std::uint32_t start : m_shortFree[bytes])
            places.emplace_back(start, bytes);
        std::vector<std::uint32_t>().swap(m_shortFree[bytes]);
    }
    m_shortMask = 0;
    m_shortFreeBytes = 0;
    m_freeByPosition.clear();
    m_freeBySize.clear();
    std::sort(places.begin(), places.end());
    for (std::size_t i = 0; i < places.size();) {
        std::uint64_t from = places[i].first;
        std::uint64_t to = from + places[i].second;
        for (++i; i < places.size() && places[i].first == to && !startsBlock(to); ++i)
            to += places[i].second;
        if (to == m_next && from >= m_blocks.back().first) {
            m_footprint -= static_cast<std::size_t>(to - from);
            m_next = from;
        } else {
            addFree(static_cast<std::uint32_t>(from), static_cast<std::size_t>(to - from));
        }
    }
    // The next join waits for a further m_used / 32 bytes of short places, at least 4096: with
    // 1,000,000 bytes in use, that is 31,250.
    m_joinAt = m_shortFreeBytes + std::max<std::size_t>(m_used / 32, 4 * 1024);
}

void TextPool::assignElsewhere(TextHandle &handle, std::string_view text) {
    const unsigned field = handle.fieldNumber();
    const bool isLong = text.size() >= TextHandle::kLongLength;
    const std::size_t place = text.empty() ? 0 : text.size() + (isLong ? kLongPrefix : 0);
    // A place past 2^32 positions fails before the handle or the pool changes.
    if (place >= kPositions) throw std::bad_alloc();
    const bool wasLong = handle.lengthField() == TextHandle::kLongLength;
    const std::size_t oldPlace =
        handle.empty() ? 0 : view(handle).size() + (wasLong ? kLongPrefix : 0);
    const std::uint32_t oldStart =
        handle.empty() ? 0 : handle.position - (wasLong ? kLongPrefix : 0);
    // A text no longer than the old one stays in its place, which gives
    // back what it no longer needs; a longer one takes a new place.
    const bool inPlace = place != 0 && place <= oldPlace;
    const std::uint32_t start = place == 0 ? 0 : inPlace ? oldStart : take(place);
    if (place != 0) {
        // `text` may be a part of the old text in the same place.
        char *at = address(start);
        if (isLong) {
            const std::uint64_t length = text.size();
            std::memmove(at + kLongPrefix, text.data(), text.size());
            std::memcpy(at, &length, sizeof length);
        } else {
            std::memmove(at, text.data(), text.size());
        }
    }
    if (inPlace) {
        if (place < oldPlace) giveBack(static_cast<std::uint32_t>(start + place), oldPlace - place);
    } else if (oldPlace != 0) {
        giveBack(oldStart, oldPlace);
    }
    // A long text's handle points past its length prefix, and the field number rides above
    // kLengthBits in meta.
    handle.position = place == 0 ? 0 : start + (isLong ? kLongPrefix : 0);
    handle.meta = (isLong ? TextHandle::kLongLength : static_cast<std::uint32_t>(text.size())) |
                  (field << TextHandle::kLengthBits);
}

void TextPool::release(TextHandle &handle) {
    if (handle.empty()) return;
    const unsigned field = handle.fieldNumber();
    // While discarding, nothing is given back; the handle is only emptied, and it keeps its field
    // number.
    if (!m_discarding) {
        const bool isLong = handle.lengthField() == TextHandle::kLongLength;
        const std::size_t length =
            isLong ? longLength(address(handle.position)) : handle.lengthField();
        giveBack(handle.position - (isLong ? kLongPrefix : 0), length + (isLong ? kLongPrefix : 0));
    }
    handle = {};
    handle.setFieldNumber(field);
}

} // namespace kinloft
