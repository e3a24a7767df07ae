/*
 * Decodes ANSEL and byte-order-marked UTF-16 into UTF-8. anselToUtf8 maps each byte through the
 * spacing and combining tables, reads unassigned high bytes as Windows-1252, and holds combining
 * marks until the next character has been written. Only when a mark was seen does it pass the
 * result through the NFC helper, which hands back its input unchanged on any ICU failure.
 * utf16ToUtf8 first checks the mark with startsWithUtf16Mark, then reads two-byte units in the
 * mark's order and joins surrogate pairs.
 */
#include "gedcom/charsets.h"

#include "core/icu.h"
#include "core/text.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kinloft {

namespace {

// The spacing characters of ANSEL, 0xA0..0xCF; 0 where ANSEL has none.
constexpr std::array<char32_t, 48> kAnselSpacing = {
    0,      0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, // A0..A7
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,      // A8..AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, // B0..B7
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0, // B8..BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF, // C0..C7
    0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF, // C8..CF
};

// The combining marks of ANSEL, 0xE0..0xFE; 0 where ANSEL has none.
constexpr std::array<char32_t, 31> kAnselCombining = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, // E0..E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310, // E8..EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326, // F0..F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,         // F8..FE
};

// The text in Unicode's composed form (NFC); the text as it is if ICU
// refuses it or cannot be loaded.
std::string composed(const std::string &text) {
    if (!icu()) return text;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *nfc = icu()->unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) return text;
    // Each UTF-16 unit takes at least one UTF-8 byte, so the byte count plus one for a terminator
    // always fits.
    std::vector<UChar> wide(text.size() + 1);
    int32_t wideLength = 0;
    icu()->u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &wideLength, text.data(),
                         static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return text;
    // If composing needs more room than this, ICU reports a failure and the check below hands back
    // the text unchanged.
    std::vector<UChar> normal(static_cast<std::size_t>(wideLength) + 1);
    const int32_t normalLength = icu()->unorm2_normalize(
        nfc, wide.data(), wideLength, normal.data(), static_cast<int32_t>(normal.size()), &status);
    if (U_FAILURE(status)) return text;
    // A UTF-16 unit becomes at most three UTF-8 bytes, and a surrogate pair only four, so three
    // times the length always fits.
    std::string out(static_cast<std::size_t>(normalLength) * 3 + 1, '\0');
    int32_t outLength = 0;
    icu()->u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &outLength, normal.data(),
                       normalLength, &status);
    if (U_FAILURE(status)) return text;
    out.resize(static_cast<std::size_t>(outLength));
    return out;
}

} // namespace

std::string anselToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // Marks wait for the letter they stand before.
    std::vector<char32_t> marks;
    bool anyMark = false;
    const auto flushMarks = [&] {
        for (char32_t mark : marks)
            appendUtf8(out, mark);
        marks.clear();
    };
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Only bytes with a table entry are held as marks; a byte in this range with a zero entry
        // falls through to Windows-1252 below.
        if (b >= 0xE0 && b <= 0xFE && kAnselCombining[b - 0xE0] != 0) {
            marks.push_back(kAnselCombining[b - 0xE0]);
            anyMark = true;
            continue;
        }
        if (b < 0x80)
            out += byte;
        else if (b >= 0xA0 && b <= 0xCF && kAnselSpacing[b - 0xA0] != 0)
            appendUtf8(out, kAnselSpacing[b - 0xA0]);
        else
            out += windows1252ToUtf8(std::string_view(&byte, 1));
        // Marks held since the previous character follow this one, so each mark ends up after the
        // letter that came after it in ANSEL.
        flushMarks();
    }
    // Marks at the end have no letter: they stay as they are.
    flushMarks();
    // Mark-free text skips ICU, since nothing in it could compose.
    return anyMark ? composed(out) : out;
}

bool startsWithUtf16Mark(std::string_view bytes) {
    return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                 (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

std::optional<std::string> utf16ToUtf8(std::string_view bytes) {
    if (!startsWithUtf16Mark(bytes)) return std::nullopt;
    // FF FE means the low byte comes first in each unit.
    const bool little = bytes[0] == '\xFF';
    const auto unit = [&](std::size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return little ? static_cast<char32_t>(a | (b << 8)) : static_cast<char32_t>((a << 8) | b);
    };
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 2;
    // The loop needs two bytes for a unit; it stops with `at` equal to the size, or one less when
    // a single byte is left over.
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t u = unit(at);
        // A high surrogate pairs only when two more bytes follow; for example D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // This skips the low unit, and the loop step moves past the high one.
                at += 2;
                continue;
            }
        }
        appendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? char32_t{0xFFFD} : u);
    }
    if (at < bytes.size()) appendUtf8(out, 0xFFFD);
    return out;
}

} // namespace kinloft
