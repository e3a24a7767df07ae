#pragma once
// The words of a name as the find reads them: runs of letters and digits,
// split at blanks, hyphens and other punctuation. An apostrophe inside a
// word is left out ("O'Brien" reads as "OBrien").

#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

// The character at `i` of a UTF-8 text, and `i` moved past it; a byte that
// does not start valid UTF-8 reads as U+FFFD and moves one byte.
char32_t nextCharacter(std::string_view text, std::size_t &i);

// Appends the words of `text` to `words`.
void appendNameWords(std::string_view text, std::vector<std::string> &words);

} // namespace kinloft
