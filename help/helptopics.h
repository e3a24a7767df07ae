#pragma once
// The help items of every window and the three RididUvuvi sessions. Their
// texts are data: help/helptexts.txt, compiled into the program, read here
// into tables the first time they are needed.

#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

// One message box of a help item.
struct HelpBox {
    std::string caption;
    std::string text;
};

// A Help menu item: the window it belongs to (its designer name, "Form1"
// for the main window), its own name, caption and key, another control
// that shows it too (Image16), and its boxes in the order they show.
struct HelpItem {
    std::string form;
    std::string name;
    std::string caption;
    std::string key;
    std::string alsoShownBy;
    std::vector<HelpBox> boxes;
};

// A RididUvuvi session: its menu item, the tutor window's caption, the
// note before the steps (session 1 only) and the steps, each beginning
// with its number.
struct TutorSession {
    int number = 0;
    std::string menuItem;
    std::string caption;
    std::string key;
    std::string tutorCaption;
    std::string note;
    std::vector<std::string> steps;
};

struct HelpTexts {
    std::vector<HelpItem> items;
    std::vector<TutorSession> sessions;
};

// Reads a help text file. `error` names the first line that could not be
// read ("line 12: ..."); empty when all was read.
struct HelpParse {
    HelpTexts texts;
    std::string error;
};
HelpParse parseHelpTexts(std::string_view file);

// The texts compiled into the program.
const HelpTexts &helpTexts();
std::string_view builtInHelpFile();

// The item a menu item or control shows (by its name or the control that
// also shows it); nullptr when there is none.
const HelpItem *helpItem(std::string_view name);

// The items of one window's Help menu, in menu order.
std::vector<const HelpItem *> helpItemsOf(std::string_view form);

} // namespace kinloft
