#pragma once
// The words of the find.

#include <string>

namespace kinloft {

inline constexpr const char *kFindCaption = "Find person";
inline constexpr const char *kFindPrompt =
    "Type any part of a name (forenames, surname, alias or religious/foreign name), or an ID "
    "number";
// What a sound match carries at the end of its line.
inline constexpr const char *kSoundMatchMark = "  (sounds like)";

// "No one in this file matches " + the text typed.
inline std::string noMatchText(const std::string &query) {
    return "No one in this file matches \"" + query + "\"";
}

// "3 people match; the first 50 are shown" and its forms.
std::string matchCountText(std::size_t total, std::size_t shown);

} // namespace kinloft
