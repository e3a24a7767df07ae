#pragma once
// Letter case by Unicode's rules, from ICU.

#include <string>
#include <string_view>

namespace kinloft {

// Upper case by Unicode's rules for each character (ICU's simple case
// mapping: one character for one, so "ß" stays and a text keeps its
// length in characters). Bytes that are not UTF-8 are kept as they are.
std::string upperUnicode(std::string_view text);

} // namespace kinloft
