#pragma once
// The only way engine code reaches the user: message boxes, input boxes,
// file dialogs, the program's own small forms, the pointer and yielding
// during long work. The Qt window implements it with real dialogs; tests
// answer from a script.

#include "core/outcome.h"
#include "gedcom/datecheck.h"

#include <array>
#include <optional>
#include <string>

namespace kinloft {

enum class Buttons { ok, okCancel, yesNo, yesNoCancel };
enum class Answer { ok, cancel, yes, no };

struct Question {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::question;
    Buttons buttons = Buttons::yesNo;
    Answer defaultButton = Answer::yes;
};

// The three texts of the file header form.
struct HeaderTexts {
    std::string name;
    std::string address;
    std::string phone;
    bool operator==(const HeaderTexts &) const = default;
};

// The three range dialogs of the background lists.
enum class RangeForm {
    largeFile,       // Form10: "A to E", "F to Q", "R to Z"
    veryLargeFile,   // Form12: seven surname ranges
    veryLargeIdFile, // Form13: seven ID ranges
};

class SessionUi : public DateCheckUi {
public:
    virtual ~SessionUi() = default;

    virtual Answer ask(const Question &question) = 0;
    // A message box with an O.K. button.
    virtual void tell(const Message &message) = 0;
    // An input box; nullopt (or an empty answer) means Cancel.
    virtual std::optional<std::string> inputBox(const std::string &prompt, const std::string &title,
                                                const std::string &defaultAnswer) = 0;
    // File dialogs with a filter in the "name|patterns|..." form; the full
    // path chosen, or nullopt when cancelled.
    virtual std::optional<std::string> openFileDialog(const std::string &filter) = 0;
    virtual std::optional<std::string> saveFileDialog(const std::string &filter,
                                                      const std::string &proposedName) = 0;
    // The date check dialog: DateCheckUi::askDate.
    // The file header form, filled with the current texts.
    virtual HeaderTexts headerForm(const HeaderTexts &current) = 0;
    // A range dialog, opened with `current` selected ("first".."last" or
    // "one".."seven"); options whose entry in `enabled` is false are greyed
    // (entries 0..6 for the options from the top). Returns the chosen range.
    virtual std::string chooseListRange(RangeForm form, const std::string &current,
                                        const std::array<bool, 7> &enabled) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual void yieldToUi() = 0;
};

} // namespace kinloft
