#pragma once
// Daitch-Mokotoff sound codes of surnames: six digits that stay the same
// across the spellings a name takes in German, Polish, Russian, Yiddish and
// English records (Schwartz, Shvarts and Szwarc all give 479400).

#include <cstdint>
#include <string_view>
#include <vector>

namespace kinloft {

// The codes of a word, each six digits read as a number (479400), in
// increasing order without repeats. A spelling that sounds two ways (a "C"
// as K or as TS, a "J" as Y or as DZH) has a code for each. Letters with
// accents count as their base letter; anything but a letter is skipped.
// Empty when the word holds no letter of the Latin alphabet.
std::vector<std::uint32_t> soundCodes(std::string_view word);

} // namespace kinloft
