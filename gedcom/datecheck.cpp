/*
 * Builds the question asked about an unreadable date and runs the loop that asks it. Both
 * checkDate overloads forward to one template, so FreeText and std::string notes are handled
 * alike. Each pass normalises the trimmed text, stops on success, and otherwise asks the
 * DateCheckUi. Depending on the answer, the edited text is tried again, stored as it stands, or
 * appended to the notes.
 */
#include "gedcom/datecheck.h"

#include "core/text.h"
#include "gedcom/datenormaliser.h"

#include <algorithm>

namespace kinloft {
namespace {

// The dialog's text box is multi-line, but a date or note line written to
// the file must stay one line: line breaks become blanks.
std::string oneLine(std::string text) {
    // A CR LF pair becomes two blanks, not one.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

std::string dateQuestionText(std::string_view kind, std::string_view date,
                             std::string_view gedcomName) {
    std::string text(kind);
    text += "\r\n\n";
    text += date;
    text += "\r\n\n";
    // Marriage questions leave out the name.
    if (kind != kMarriageDateKind) {
        text += " for ";
        text += gedcomName;
    }
    text += " not recognisable!!";
    return text;
}

namespace {

template <class Notes>
std::string checkDateInto(std::string_view kind, FixedText<kDateWidth> &field, Notes &notes,
                          std::string_view gedcomName, DateCheckUi &ui) {
    // FixedText reads right-trimmed; a field whose first byte is NUL counts as empty.
    std::string date = field.empty() ? std::string() : field.str();
    // A blank field never enters the loop, so empty is returned and the field is left as it was.
    while (!trimmed(date).empty()) {
        const std::string current(trimmed(date));
        const std::string result = normalise(current);
        if (result != kDateNotRecognised) {
            // The normalised form replaces the stored text, so the field holds what gets written.
            field = result;
            return result;
        }
        const DateCheckAnswer answer =
            ui.askDate({kDateCheckCaption, dateQuestionText(kind, current, gedcomName),
                        kDateCheckPrompt, current});
        const std::string edited = oneLine(answer.text);
        switch (answer.choice) {
        case DateCheckChoice::retry:
            // A retried text is kept untrimmed; the next pass trims it before normalising.
            date = edited;
            break;
        case DateCheckChoice::accept:
            date = std::string(trimmed(edited));
            field = date;
            return date;
        case DateCheckChoice::transfer:
            // The text is appended directly, with no separator added before it.
            notes += trimmed(edited);
            field = "";
            return {};
        }
    }
    return {};
}

} // namespace

std::string checkDate(std::string_view kind, FixedText<kDateWidth> &field, FreeText &notes,
                      std::string_view gedcomName, DateCheckUi &ui) {
    return checkDateInto(kind, field, notes, gedcomName, ui);
}

std::string checkDate(std::string_view kind, FixedText<kDateWidth> &field, std::string &notes,
                      std::string_view gedcomName, DateCheckUi &ui) {
    return checkDateInto(kind, field, notes, gedcomName, ui);
}

} // namespace kinloft
