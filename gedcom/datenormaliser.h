#pragma once
// The date normaliser: turns the many ways people write dates into one of
// the stored forms '12 Mar 1900', 'Mar 1900' or "1900", with "c ", "Bef ",
// "Aft " or a quarter ("c Jan " .. "c Oct ") in front when the text was
// qualified.

#include <string>
#include <string_view>

namespace kinloft {

inline constexpr const char *kDateNotRecognised = "Not recognised";
inline constexpr const char *kDateUnknown = "?";

// A normalised date, kDateUnknown, or kDateNotRecognised.
std::string normalise(std::string_view text);

} // namespace kinloft
