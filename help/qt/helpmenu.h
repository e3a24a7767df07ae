#pragma once
// The Help menus of the program's windows, filled from the help texts: each
// item with its caption and key, and all of them running one handler with
// the item's name (the main window sets it to the session's help).

#include <functional>
#include <string>

class QWidget;

namespace kinloft {

void setHelpHandler(std::function<void(const std::string &item)> handler);

// Adds the help items of `window` (found by its object name: "Form3",
// "Form14", ...) to its menu named `menuName`, as actions named like the
// items. Nothing when the window has no such menu.
void fillHelpMenu(QWidget *window, const char *menuName);

} // namespace kinloft
