#pragma once
// The character sets other programs write GEDCOM files in, decoded to
// UTF-8: ANSEL (the GEDCOM standard's own, with combining marks written
// before their letter) and UTF-16 with a byte order mark.

#include <optional>
#include <string>
#include <string_view>

namespace kinloft {

// ANSEL bytes as UTF-8. A combining mark goes after the letter it stands
// before, and the pair is composed where Unicode has the letter ("\xE2" "e"
// gives "é"). Bytes ANSEL leaves unassigned read as Windows-1252, so no
// byte is lost.
std::string anselToUtf8(std::string_view bytes);

// The bytes of a file that starts with a UTF-16 byte order mark (FF FE or
// FE FF) as UTF-8 without the mark; nullopt for any other file. A lone
// surrogate or an odd last byte reads as U+FFFD.
std::optional<std::string> utf16ToUtf8(std::string_view bytes);

// Whether the bytes start with a UTF-16 byte order mark.
bool startsWithUtf16Mark(std::string_view bytes);

} // namespace kinloft
