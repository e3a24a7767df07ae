#pragma once
// The lines of a GEDCOM file as UTF-8 text, split in one pass over its
// bytes. Each line is decided on its own: a line that is valid UTF-8 is
// UTF-8 (a leading byte order mark is dropped), any other line is
// Windows-1252, so one stray byte garbles one line, not the file. Once the
// file says it is ANSEL, lines that are not valid UTF-8 are ANSEL instead.

#include "core/outcome.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kinloft {

enum class Charset { utf8, ansel };

// The first CR or LF in [p, end), or end.
inline const char *findLineEnd(const char *p, const char *end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (found != 0) return p + std::countr_zero(static_cast<unsigned>(found));
        p += 16;
    }
#else
    // Eight bytes at a time: a byte equal to CR or LF becomes a zero byte.
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    while (end - p >= 8 && std::endian::native == std::endian::little) {
        std::uint64_t eight;
        std::memcpy(&eight, p, 8);
        const std::uint64_t crs = eight ^ (ones * '\r');
        const std::uint64_t lfs = eight ^ (ones * '\n');
        const std::uint64_t found = ((crs - ones) & ~crs & highs) | ((lfs - ones) & ~lfs & highs);
        if (found != 0) return p + std::countr_zero(found) / 8;
        p += 8;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Splits bytes into lines: CR LF, a lone CR and a lone LF each end a line,
// and a last line without an ending counts too. Line ends and characters
// that a piece boundary cuts read as they do from the whole text.
class GedcomLines {
public:
    enum class Status { line, end, failed };

    // Reads the next piece of a file into the buffer: the number of bytes
    // read, 0 at the end, -1 on a failure (errno set).
    using ReadPiece = std::function<long(char *buffer, std::size_t size)>;
    // Goes back to the first byte of the file; false on a failure (errno set).
    using Rewind = std::function<bool()>;

    // The lines of bytes in memory.
    explicit GedcomLines(std::string_view bytes);
    // The lines of a file read in pieces of `pieceSize` bytes (a line
    // longer than the buffer grows it).
    GedcomLines(ReadPiece read, Rewind rewind, std::size_t pieceSize);

    // Goes to the first line, reading UTF-8; false on a failure.
    bool start();
    // Reads the lines not read yet as `charset`.
    void setCharset(Charset charset) { m_charset = charset; }
    // Whether the last line was not valid UTF-8 and so read as
    // Windows-1252 (never in ANSEL).
    bool lastLineWasWindows1252() const { return m_windows1252Line; }
    // The next line, as UTF-8, valid until the next call.
    Status next(std::string_view &line) {
        const char *end = m_base + m_end;
        const char *found = findLineEnd(m_base + m_scan, end);
        // The usual case: a line end with a byte after it, in text already
        // checked.
        if (end - found >= 2) {
            const auto stop = static_cast<std::size_t>(found - m_base);
            if (stop <= m_checked) {
                m_windows1252Line = false;
                line = std::string_view(m_base + m_begin, stop - m_begin);
                m_begin = m_scan = stop + 1 + (found[0] == '\r' && found[1] == '\n' ? 1 : 0);
                return Status::line;
            }
        }
        return nextFrom(found, line);
    }
    std::optional<Failure> failure() const { return m_failure; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Status nextFrom(const char *found, std::string_view &line);
    bool checkAhead(std::size_t stop);
    Status hand(std::string_view &line, std::size_t stop, std::size_t next);
    bool refill();
    bool fail();

    ReadPiece m_read;
    Rewind m_rewind;
    std::string_view m_memory;
    bool m_fromMemory = false;
    std::size_t m_pieceSize = 0;
    std::vector<char> m_buffer;

    const char *m_base = nullptr; // the bytes: the memory, or the buffer
    std::size_t m_begin = 0;      // start of the line being looked for
    std::size_t m_scan = 0;       // where the search for its end goes on
    std::size_t m_end = 0;        // end of the bytes at hand
    std::size_t m_checked = 0;    // the bytes before it are valid UTF-8 or decided
    bool m_atEnd = false;         // no bytes follow m_end
    Charset m_charset = Charset::utf8;
    bool m_windows1252Line = false;
    std::string m_decoded;
    std::optional<Failure> m_failure;
};

// How many bytes at the start are valid UTF-8 (all of them: the size),
// passing over ASCII sixteen bytes at a time.
std::size_t validUtf8Prefix(std::string_view bytes);

// Whether the bytes are valid UTF-8.
inline bool isUtf8Text(std::string_view bytes) {
    return validUtf8Prefix(bytes) == bytes.size();
}

} // namespace kinloft
