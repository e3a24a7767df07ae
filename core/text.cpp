/*
 * Turns file bytes into UTF-8 and works on UTF-8 text by character. decodeFileText tries the
 * strict UTF-8 check and otherwise falls back to Windows-1252; both paths meet in appendUtf8. The
 * cutting and padding functions all rest on byteOffsetOfCharacter. Case mapping covers ASCII and
 * the two-byte forms of the Latin-1 letters. leadingValue and isNumericText share one decimal
 * grammar, while leadingNumber reads digits only.
 */
#include "core/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kinloft {

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        // Lead bytes C0 and C1 are refused here, since they could only start overlong forms of
        // ASCII; F5 and above are refused because they would pass U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence sits at i + extra, so it must be below n; a two-byte lead
        // as the final byte gives i + 1 == n and fails.
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong three- and four-byte forms show only in the decoded value: E0 80 80 decodes to
        // 0, which is below 0x800. Two-byte overlongs were already stopped by the C2 bound.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

namespace {

// Windows-1252 code points for the bytes 0x80..0x9F.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

void appendUtf8(std::string &out, char32_t c) {
    // Example: U+00E9 gives C3 A9, from 0xC0 | (0xE9 >> 6) and 0x80 | (0xE9 & 0x3F).
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes A0..FF equal their Latin-1 code points and are encoded directly; only 80..9F need
        // the table, indexed from 0x80.
        if (c < 0x80)
            out.push_back(ch);
        else if (c < 0xA0)
            appendUtf8(out, kHighControls[c - 0x80]);
        else
            appendUtf8(out, c);
    }
    return out;
}

std::string decodeFileText(std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        // The byte order mark is dropped only from valid UTF-8; in any other file those three
        // bytes stay as three Windows-1252 characters.
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return std::string(bytes);
    }
    // One invalid byte anywhere sends the whole file to Windows-1252, valid multi-byte sequences
    // included.
    return windows1252ToUtf8(bytes);
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuation(c)) ++count;
    return count;
}

std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index) {
    // Bytes below 0x80 are a character each: eight at a time up to `index`.
    std::size_t i = 0;
    const std::size_t asciiEnd = std::min(text.size(), index);
    // The loop stops at the first eight-byte word holding a byte of 0x80 or above, or before
    // passing index. All bytes before i are single characters, so seen starts at i. Example: index
    // 20 in plain ASCII ends this loop at i = 16, and the byte loop returns 20.
    for (std::uint64_t eight = 0; i + 8 <= asciiEnd; i += 8) {
        std::memcpy(&eight, text.data() + i, 8);
        if (eight & 0x8080808080808080ULL) break;
    }
    std::size_t seen = i;
    for (; i < text.size(); ++i) {
        if (isContinuation(text[i])) continue;
        if (seen == index) return i;
        ++seen;
    }
    return text.size();
}

std::string_view leftCharacters(std::string_view text, std::size_t count) {
    return text.substr(0, byteOffsetOfCharacter(text, count));
}

std::string_view charactersFrom(std::string_view text, std::size_t index) {
    return text.substr(byteOffsetOfCharacter(text, index));
}

std::string fitToWidth(std::string_view text, std::size_t width) {
    std::string out(leftCharacters(text, width));
    const std::size_t have = characterCount(out);
    if (have < width) out.append(width - have, ' ');
    return out;
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string upperLatin(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char &c = out[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return out;
}

std::string lowerLatin(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char &c = out[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // The mirror of upperLatin: 80..9E rise by 0x20, leaving 97, the multiplication sign,
            // and 9F, the sharp s.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

long long leadingNumber(std::string_view text, bool *digitsFound) {
    text = leftTrimmed(text);
    long long value = 0;
    bool any = false;
    for (char c : text) {
        // No sign is read: "-5" gives 0 with digitsFound false.
        if (c < '0' || c > '9') break;
        any = true;
        // Clamping at each step keeps value * 10 far inside long long: "99999999999" reads as
        // 1000000000.
        value = std::min<long long>(value * 10 + (c - '0'), 1'000'000'000LL);
    }
    if (digitsFound) *digitsFound = any;
    return value;
}

namespace {

// Length of the longest prefix of `text` that is a decimal number.
std::size_t numberPrefixLength(std::string_view text) {
    std::size_t i = 0;
    // A sign or a point without digits gives length 0, while "5." and ".5" both count in full.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent is taken only with digits after it: "3e" and "2e+x" both stop after the
    // mantissa, at length 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i;
}

double parsePrefix(std::string_view text, std::size_t length) {
    // from_chars takes no leading '+', so it is skipped, and the copy ends the input exactly at
    // the prefix. Example: "+2.5kg" gives "2.5" and so 2.5.
    std::string buffer(text.substr(text[0] == '+' ? 1 : 0, length - (text[0] == '+' ? 1 : 0)));
    double value = 0;
    const auto result = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // A magnitude too large for a double, such as "1e999", reads as 0.
    if (result.ec == std::errc::result_out_of_range) return 0;
    return std::isfinite(value) ? value : 0;
}

} // namespace

double leadingValue(std::string_view text) {
    text = leftTrimmed(text);
    const std::size_t length = numberPrefixLength(text);
    return length == 0 ? 0.0 : parsePrefix(text, length);
}

bool isNumericText(std::string_view text) {
    text = trimmed(text);
    // "  -3.5e2 " is numeric; "3e" and "." are not, since the prefix stops short of the end of the
    // text.
    return !text.empty() && numberPrefixLength(text) == text.size();
}

std::string formatNumber(double value) {
    // Negative zero also compares equal here, so it prints "0" rather than "-0"; to_chars without
    // a format gives the shortest form that reads back exactly.
    if (value == 0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF is one break. Example: "a\r\nb\n" gives "a", "b" and a last empty line, and an
        // empty text gives one empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace kinloft
