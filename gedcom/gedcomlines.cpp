#include "gedcom/gedcomlines.h"

#include "core/text.h"
#include "gedcom/charsets.h"

#include <algorithm>
#include <cerrno>

namespace kinloft {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// UTF-8 is checked this far ahead of the lines handed out.
constexpr std::size_t kCheckAhead = 65536;

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

std::size_t validUtf8Prefix(std::string_view bytes) {
    const auto *begin = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *p = begin;
    const auto *end = p + bytes.size();
    const auto valid = [&] { return static_cast<std::size_t>(p - begin); };
    while (p < end) {
#if defined(__SSE2__)
        while (end - p >= 16 &&
               _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))) == 0)
            p += 16;
#endif
        if (p == end) break;
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // A lead byte, its continuation count and the range of the first
        // continuation byte (which refuses overlong forms, surrogates and
        // code points above U+10FFFF), as isValidUtf8 decides.
        std::size_t extra;
        unsigned low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return valid();
        }
        if (static_cast<std::size_t>(end - p) <= extra) return valid();
        if (p[1] < low || p[1] > high) return valid();
        for (std::size_t k = 2; k <= extra; ++k)
            if ((p[k] & 0xC0) != 0x80) return valid();
        p += extra + 1;
    }
    return valid();
}

GedcomLines::GedcomLines(std::string_view bytes) : m_memory(bytes), m_fromMemory(true) {}

GedcomLines::GedcomLines(ReadPiece read, Rewind rewind, std::size_t pieceSize)
    : m_read(std::move(read)), m_rewind(std::move(rewind)),
      m_pieceSize(std::max<std::size_t>(pieceSize, 1)) {}

bool GedcomLines::fail() {
    const int code = errno ? errno : EIO;
    m_failure = Failure{code, std::strerror(code), 0};
    return false;
}

bool GedcomLines::start() {
    m_charset = Charset::utf8;
    m_windows1252Line = false;
    m_failure.reset();
    m_begin = 0;
    m_atEnd = m_fromMemory;
    if (m_fromMemory) {
        m_base = m_memory.data();
        m_end = m_memory.size();
    } else {
        errno = 0;
        if (!m_rewind()) return fail();
        m_buffer.resize(std::max(m_buffer.size(), m_pieceSize));
        m_base = m_buffer.data();
        m_end = 0;
        m_scan = 0;
        // Enough bytes to see a byte order mark.
        while (m_end < kByteOrderMark.size() && !m_atEnd)
            if (!refill()) return false;
    }
    if (std::string_view(m_base, m_end).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        m_begin = kByteOrderMark.size();
    m_scan = m_checked = m_begin;
    return true;
}

GedcomLines::Status GedcomLines::nextFrom(const char *found, std::string_view &line) {
    for (;;) {
        const auto stop = static_cast<std::size_t>(found - m_base);
        if (stop < m_end) {
            if (*found == '\n') return hand(line, stop, stop + 1);
            if (stop + 1 < m_end)
                return hand(line, stop, stop + (m_base[stop + 1] == '\n' ? 2 : 1));
            // A CR that ends the bytes at hand may be the first half of CR LF.
            if (m_atEnd) return hand(line, stop, stop + 1);
        }
        m_scan = stop;
        if (m_atEnd) {
            if (m_begin == m_end) return Status::end;
            return hand(line, m_end, m_end);
        }
        if (!refill()) return Status::failed;
        found = findLineEnd(m_base + m_scan, m_base + m_end);
    }
}

// Checks the bytes from m_checked up to a line end at or after `stop`, in
// large runs: a run ends after a line end, so no character is cut. After a
// byte that is not UTF-8 the lines that end before it count as checked.
// True when the line that ends at `stop` is valid UTF-8.
bool GedcomLines::checkAhead(std::size_t stop) {
    std::size_t limit = std::max(stop, std::min(m_end, m_checked + kCheckAhead));
    // The bytes at hand may end inside a character unless the file ends there.
    if (limit < m_end || !m_atEnd)
        while (limit > stop && !isLineEnd(m_base[limit - 1]))
            --limit;
    const std::size_t valid = validUtf8Prefix(std::string_view(m_base + m_checked, limit - m_checked));
    if (m_checked + valid == limit) {
        m_checked = limit;
        return true;
    }
    std::size_t end = m_checked + valid;
    while (end > m_checked && !isLineEnd(m_base[end - 1]))
        --end;
    m_checked = end;
    return stop <= m_checked;
}

GedcomLines::Status GedcomLines::hand(std::string_view &line, std::size_t stop, std::size_t after) {
    const std::string_view raw(m_base + m_begin, stop - m_begin);
    m_begin = m_scan = after;
    m_windows1252Line = false;
    if (stop <= m_checked || checkAhead(stop)) {
        line = raw;
        return Status::line;
    }
    // The line is not UTF-8; the next check starts after it.
    m_checked = stop;
    if (m_charset == Charset::ansel) {
        m_decoded = anselToUtf8(raw);
    } else {
        m_decoded = windows1252ToUtf8(raw);
        m_windows1252Line = true;
    }
    line = m_decoded;
    return Status::line;
}

// Moves the unread part to the front and reads more behind it.
bool GedcomLines::refill() {
    const std::size_t kept = m_end - m_begin;
    if (m_begin > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_begin, kept);
    m_scan -= m_begin;
    m_checked -= std::min(m_checked, m_begin);
    m_begin = 0;
    m_end = kept;
    if (m_end == m_buffer.size()) m_buffer.resize(m_buffer.size() * 2);
    m_base = m_buffer.data();
    errno = 0;
    const long got = m_read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got < 0) return fail();
    if (got == 0) m_atEnd = true;
    m_end += static_cast<std::size_t>(got);
    return true;
}

} // namespace kinloft
