#pragma once
// One store for the texts of a database. A text is a handle of eight bytes:
// where its bytes start and how many there are. The bytes live in blocks that
// never move (large ones in huge pages, core/tableallocator), so a view of a
// text stays valid until that text is replaced or the pool is cleared. The
// place of a replaced text is given back, and a new text takes the smallest
// free place it fits in (what it leaves over stays free). Free places next
// to each other are joined, long ones at once, short ones whenever they have
// come to hold many bytes, so editing the same fields again and again does
// not grow the pool.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace kinloft {

// Where a text lives. Besides the length, the handle keeps the number of the
// record field it belongs to (0: a text on its own), which the field uses to
// find its pool; the pool never changes that number.
struct TextHandle {
    static constexpr unsigned kLengthBits = 27;
    static constexpr std::uint32_t kLengthMask = (std::uint32_t(1) << kLengthBits) - 1;
    // A length field of all ones: the length is kept in the pool in front of
    // the text.
    static constexpr std::uint32_t kLongLength = kLengthMask;

    std::uint32_t position = 0;
    std::uint32_t meta = 0; // length in the low bits, field number above

    std::uint32_t lengthField() const { return meta & kLengthMask; }
    unsigned fieldNumber() const { return meta >> kLengthBits; }
    void setFieldNumber(unsigned n) { meta = (meta & kLengthMask) | (n << kLengthBits); }
    bool empty() const { return lengthField() == 0; }
};

class TextPool {
public:
    TextPool() = default;
    // A copy keeps every text at the same position, so copied handles read
    // the same texts from it.
    TextPool(const TextPool &other);
    TextPool &operator=(const TextPool &) = delete;
    ~TextPool();

    // The pool of texts that belong to no database (fields and records made
    // on their own). It lives as long as the program.
    static TextPool &standalone();

    std::string_view view(TextHandle handle) const {
        if (handle.empty()) return {};
        const char *at = address(handle.position);
        if (handle.lengthField() != TextHandle::kLongLength) return {at, handle.lengthField()};
        return {at, longLength(at)};
    }

    // Puts `text` into the handle's place, or a new one when it does not
    // fit; `text` may be a view of a text of this pool.
    void assign(TextHandle &handle, std::string_view text) {
        const std::size_t size = text.size();
        // A new short text at the end of the block while no place of its
        // size is free: nearly every text of a load.
        if (handle.empty() && size - 1 < kShort && (m_shortMask >> (size - 1)) == 0 &&
            m_freeBySize.empty() && m_end - m_next >= size) {
            const auto position = static_cast<std::uint32_t>(m_next);
            std::memcpy(address(position), text.data(), size);
            m_next += size;
            m_used += size;
            m_footprint += size;
            handle.position = position;
            handle.meta |= static_cast<std::uint32_t>(size);
            return;
        }
        assignElsewhere(handle, text);
    }
    // Gives the handle's place back for reuse; the handle becomes empty.
    void release(TextHandle &handle);

    // Makes room for `bytes` more bytes of text in one block, so a whole
    // file's texts go into one allocation.
    void reserve(std::size_t bytes);
    // Drops every text; handles given out before must not be read again.
    void clear();

    // While set, release() does nothing: the owner is about to clear the
    // pool and drop every record at once.
    void setDiscarding(bool discarding) { m_discarding = discarding; }
    bool discarding() const { return m_discarding; }

    // Bytes of text in use (with the length kept in front of long texts).
    std::size_t usedBytes() const { return m_used; }
    // Bytes handed out of the blocks: what is in use, the free places, and
    // the ends of blocks too short for a text that came later.
    std::size_t footprint() const { return m_footprint; }
    // Number of free places (after joining neighbours).
    std::size_t freePlaces() const;

private:
    static constexpr unsigned kUnitBits = 16; // positions map to blocks in 64 KiB units
    static constexpr std::size_t kUnit = std::size_t(1) << kUnitBits;
    static constexpr std::size_t kFirstBlock = kUnit;
    static constexpr std::size_t kLongPrefix = 8;
    // Places up to this size are kept by exact size.
    static constexpr std::size_t kShort = 64;

    struct Block {
        char *memory;
        std::size_t bytes;
        std::uint32_t first; // position of its first byte
    };

    char *address(std::uint32_t position) const {
        return reinterpret_cast<char *>(m_unitBias[position >> kUnitBits] + position);
    }
    static std::size_t longLength(const char *at);
    void assignElsewhere(TextHandle &handle, std::string_view text);
    // A place of `bytes` bytes: the smallest free one that holds it (the
    // rest stays free), else new room at the end of the block.
    std::uint32_t take(std::size_t bytes);
    // Gives a place back, joined with free neighbours in the same block.
    void giveBack(std::uint32_t start, std::size_t bytes);
    void addFree(std::uint32_t start, std::size_t bytes);
    // Joins every run of free places into one.
    void joinFreePlaces();
    void removeFree(std::uint32_t start, std::size_t bytes);
    bool startsBlock(std::uint64_t position) const;
    void newBlock(std::size_t atLeast);
    void freeBlocks();

    // For each unit of positions: the address of its block minus the
    // position of the block's first byte.
    std::vector<std::uintptr_t> m_unitBias;
    std::vector<Block> m_blocks;
    // Free short places by size; free longer places by position (to join
    // neighbours) and by size.
    std::array<std::vector<std::uint32_t>, kShort + 1> m_shortFree;
    std::uint64_t m_shortMask = 0; // bit n - 1: a free place of n bytes
    std::size_t m_shortFreeBytes = 0;
    std::size_t m_joinAt = 0; // short free bytes that call for joining
    std::map<std::uint32_t, std::uint64_t> m_freeByPosition;
    std::set<std::pair<std::uint64_t, std::uint32_t>> m_freeBySize;
    std::uint64_t m_next = 0; // next position of the current block
    std::uint64_t m_end = 0;  // end of the current block
    std::size_t m_used = 0;
    std::size_t m_footprint = 0;
    bool m_discarding = false;
};

} // namespace kinloft
