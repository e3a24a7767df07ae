#pragma once
// Numbers typed into the boxes of the option dialogs.

#include "core/text.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace kinloft {

// The caption of the message that refuses a box holding no number.
inline constexpr const char *kNotANumberTitle = "Not a number";

// The value of a box that holds a decimal number and nothing else (blanks
// around it allowed); nothing for any other text, an empty box included.
inline std::optional<double> typedNumber(std::string_view text) {
    if (!isNumericText(text)) return std::nullopt;
    const double value = leadingValue(trimmed(text));
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace kinloft
