/*
 * Upper-cases UTF-8 text one character at a time: ASCII letters by arithmetic, other characters
 * through ICU's u_toupper when icu() gives its functions, otherwise copying the character's bytes
 * unchanged.
 */
#include "core/unicodecase.h"

#include "core/icu.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace kinloft {

std::string upperUnicode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    // Without the ICU libraries letters outside ASCII stay as they are.
    const IcuFunctions *functions = icu();
    std::int32_t i = 0;
    while (i < length) {
        // ASCII is mapped without ICU, so it is upper-cased even when icu() returns null.
        if (bytes[i] < 0x80) {
            const char c = static_cast<char>(bytes[i++]);
            out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            continue;
        }
        const std::int32_t start = i;
        UChar32 c = 0;
        // U8_NEXT moves i past one character; on malformed bytes c is negative and those bytes are
        // copied as they are.
        U8_NEXT(bytes, i, length, c);
        const auto original = text.substr(static_cast<std::size_t>(start),
                                          static_cast<std::size_t>(i - start));
        if (c < 0 || !functions) {
            out.append(original);
            continue;
        }
        std::uint8_t buffer[U8_MAX_LENGTH];
        std::int32_t written = 0;
        UBool error = false;
        U8_APPEND(buffer, written, U8_MAX_LENGTH, functions->u_toupper(c), error);
        // A failed re-encoding keeps the original bytes.
        if (error)
            out.append(original);
        else
            out.append(reinterpret_cast<const char *>(buffer), static_cast<std::size_t>(written));
    }
    return out;
}

} // namespace kinloft
