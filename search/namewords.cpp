/*
 * Splits name text into words by decoding UTF-8 one character at a time and classing each
 * character as a word character, an apostrophe or a separator. The bytes of word characters are
 * copied unchanged, and an invalid byte, read as U+FFFD, acts as a separator.
 */
#include "search/namewords.h"

#include "core/icu.h"


#include <unicode/uchar.h>

namespace kinloft {

// Overlong forms are refused: leads 0xC0 and 0xC1 fall to the else branch, and three- and
// four-byte results below 0x800 or 0x10000 are caught afterwards. "é" as C3 A9 gives (0x03 << 6) |
// 0x29 = 0xE9.
char32_t nextCharacter(std::string_view text, std::size_t &i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    if (i + extra > text.size()) return 0xFFFD;
    for (std::size_t k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return 0xFFFD;
    i += extra;
    return c;
}

namespace {

bool isApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019' || c == U'\u02BC' || c == U'`';
}

// Letters, digits and the marks that go with them (Hebrew points too).
bool isWordCharacter(char32_t c) {
    // ASCII letters are folded with | 0x20, so one range test covers both cases.
    if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    if (c == 0xFFFD) return false;
    const auto cp = static_cast<UChar32>(c);
    // Without the ICU libraries every letter outside ASCII counts as one.
    const IcuFunctions *functions = icu();
    if (!functions) return true;
    return functions->u_isalnum(cp) || functions->u_getCombiningClass(cp) != 0 ||
           functions->u_charType(cp) == U_NON_SPACING_MARK;
}

} // namespace

void appendNameWords(std::string_view text, std::vector<std::string> &words) {
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = nextCharacter(text, i);
        if (isWordCharacter(c)) {
            word.append(text.substr(start, i - start));
        } else if (!(isApostrophe(c) && !word.empty())) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
}

} // namespace kinloft
