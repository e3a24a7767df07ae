#pragma once
// Expected failures travel as values, never as exceptions across the engine.

#include <string>

namespace kinloft {

struct Failure {
    int code = 0;            // errno-style code, or 0 for failures of the data
    std::string description; // the text shown inside the failure banner
    long line = 0;            // line of the input file, 0 when not tied to one
};

enum class MessageIcon { information, warning, question, critical };

// A message box the caller shows: caption, text and icon.
struct Message {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::information;
    bool operator==(const Message &) const = default;
};

// Banner texts shared by several commands.
inline constexpr const char *kMenuOrToolbarTail = " ... please select from the menu or toolbar";

} // namespace kinloft
