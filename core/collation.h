#pragma once
// The order of names as people expect it: the root collation at secondary
// strength, so letter case is no difference and an accent is a smaller one
// than any letter (É sorts with E, after a plain E of the same name).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

// The positions of the texts in collation order; equal texts keep their
// order. Each text is read for its key once.
std::vector<std::uint32_t> collationOrder(std::span<const std::string_view> texts);

// The same order from ICU's own sort keys: what collationOrder falls back
// on, about three times slower for names.
std::vector<std::uint32_t> collationOrderByIcuKeys(std::span<const std::string_view> texts);

// Whether collationOrder reads Latin text from its own weight table (it
// does unless the table disagrees with ICU).
bool collationTableInUse();

// The first level of a text's collation key: texts that differ only in
// letter case and accents have the same key, and the key of a text's start
// is the start of the text's key. Empty when the collation is not
// available.
std::string primaryKey(std::string_view text);

// Negative, zero or positive as a sorts before, with or after b.
int collate(std::string_view a, std::string_view b);

// The ASCII letter that a character sorts as, in the character's case
// ('É' gives 'E', 'ø' gives 'o', 'Æ' gives 'A'); other characters are
// their own.
char32_t baseLetter(char32_t c);

} // namespace kinloft
