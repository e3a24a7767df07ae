/*
 * Answers the session's dialogs from queues that the test fills, and logs each call as a
 * transcript line. Answers are taken in order by take(), which throws logic_error when too few
 * were scripted; headerForm and tellWithChoice fall back instead when their queues are empty. The
 * form dialogs hand the live form to scripted functions and loop until the form accepts O.K. or a
 * script cancels, so one dialog can use up several scripts. Form show and hide events go to
 * formEvents rather than the transcript.
 */
#include "support/scriptedui.h"

#include <stdexcept>

namespace kinloft::test {

namespace {

// The entry is moved out of the queue front, and the thrown message names the call, so a test that
// runs short shows which dialog lacked an answer.
template <typename T> T take(std::deque<T> &queue, const char *what) {
    if (queue.empty()) throw std::logic_error(std::string("ScriptedUi: no answer scripted for ") + what);
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

std::string iconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::information: return "information";
    case MessageIcon::warning: return "warning";
    case MessageIcon::question: return "question";
    case MessageIcon::critical: return "critical";
    }
    return "?";
}

// A cancelled dialog (an empty optional) is written as cancel; otherwise the text is written in
// quotes.
std::string shown(const std::optional<std::string> &text) { return text ? "\"" + *text + "\"" : "cancel"; }

} // namespace

std::string answerName(Answer answer) {
    switch (answer) {
    case Answer::ok: return "OK";
    case Answer::cancel: return "Cancel";
    case Answer::yes: return "Yes";
    case Answer::no: return "No";
    }
    return "?";
}

Answer ScriptedUi::ask(const Question &question) {
    const Answer answer = take(answers, "ask");
    transcript.push_back("ask \"" + question.title + "\": \"" + question.text + "\" [" +
                         iconName(question.icon) + ", default " + answerName(question.defaultButton) +
                         "] -> " + answerName(answer));
    return answer;
}

void ScriptedUi::tell(const Message &message) {
    transcript.push_back("tell \"" + message.title + "\": \"" + message.text + "\" [" +
                         iconName(message.icon) + "]");
}

std::optional<std::string> ScriptedUi::inputBox(const std::string &prompt, const std::string &title,
                                                const std::string &defaultAnswer) {
    auto answer = take(inputs, "inputBox");
    transcript.push_back("input \"" + title + "\": \"" + prompt + "\" default \"" + defaultAnswer +
                         "\" -> " + shown(answer));
    return answer;
}

std::optional<std::string> ScriptedUi::openFileDialog(const std::string &filter) {
    // Open and save dialogs take from the same files queue, so a test that loads and then saves
    // lists both paths in call order.
    auto answer = take(files, "openFileDialog");
    transcript.push_back("open \"" + filter + "\" -> " + shown(answer));
    return answer;
}

std::optional<std::string> ScriptedUi::saveFileDialog(const std::string &filter,
                                                      const std::string &proposedName) {
    auto answer = take(files, "saveFileDialog");
    transcript.push_back("save \"" + filter + "\" proposed \"" + proposedName + "\" -> " + shown(answer));
    return answer;
}

HeaderTexts ScriptedUi::headerForm(const HeaderTexts &current) {
    // With no header scripted, the form counts as closed unchanged and the current texts come
    // back.
    HeaderTexts answer = headers.empty() ? current : take(headers, "headerForm");
    transcript.push_back("header \"" + current.name + "\" -> \"" + answer.name + "\"");
    return answer;
}

DateCheckAnswer ScriptedUi::askDate(const DateQuestion &question) {
    DateCheckAnswer answer = take(dateAnswers, "askDate");
    // The choice's integer value indexes this array, so its order has to follow the enum's order.
    static const char *const names[] = {"retry", "accept", "transfer"};
    transcript.push_back("date \"" + question.caption + "\": \"" + question.question + "\" text \"" +
                         question.text + "\" -> " + names[static_cast<int>(answer.choice)] + " \"" +
                         answer.text + "\"");
    return answer;
}

std::string ScriptedUi::chooseListRange(RangeForm form, const std::string &current,
                                        const std::array<bool, 7> &enabled) {
    std::string answer = take(ranges, "chooseListRange");
    static const char *const forms[] = {"Form10", "Form12", "Form13"};
    std::string greyed;
    // Each flag becomes one digit; for example, only the first two enabled gives 1100000.
    for (std::size_t i = 0; i < enabled.size(); ++i) greyed += enabled[i] ? '1' : '0';
    transcript.push_back(std::string("range ") + forms[static_cast<int>(form)] + " current \"" + current +
                         "\" enabled " + greyed + " -> \"" + answer + "\"");
    return answer;
}

namespace {
const char *formName(FormWindow window) {
    switch (window) {
    case FormWindow::individual: return "Form3";
    case FormWindow::family: return "Form4";
    case FormWindow::picker: return "Form9";
    }
    return "?";
}
} // namespace

void ScriptedUi::showForm(FormWindow window, FormPlacement placement) {
    // The placement's integer value indexes this array, and index 0 adds nothing; for example, the
    // picker placed at the right writes "show Form9 right".
    static const char *const places[] = {"", " right", " screen left", " near right"};
    formEvents.push_back(std::string("show ") + formName(window) + places[static_cast<int>(placement)]);
}

// Refreshes are only counted and write no line.
void ScriptedUi::refreshForm(FormWindow) { ++formRefreshes; }

void ScriptedUi::hideForm(FormWindow window) {
    formEvents.push_back(std::string("hide ") + formName(window));
}

bool ScriptedUi::treeOptionsDialog(TreeOptionsForm &form) {
    // recompute runs once, before the loop, so a script that follows a refused O.K. sees the form
    // as the previous script left it.
    form.recompute();
    for (;;) {
        const bool ok = take(treeOptionsScripts, "treeOptionsDialog")(form);
        if (!ok) {
            transcript.push_back(std::string("dialog \"") + kTreeOptionsCaption + "\" -> Cancel");
            return false;
        }
        // A refused confirm records nothing and goes on to the next script; running out of scripts
        // then throws.
        if (form.confirm(*this)) {
            transcript.push_back(std::string("dialog \"") + kTreeOptionsCaption + "\" -> OK");
            return true;
        }
    }
}

bool ScriptedUi::foreignNameDialog(ForeignNameForm &form) {
    for (;;) {
        if (!take(foreignNameScripts, "foreignNameDialog")(form)) {
            transcript.push_back(std::string("dialog \"") + kForeignNameCaption + "\" -> Cancel");
            return false;
        }
        // This object is passed for both of ok's arguments.
        if (form.ok(*this, *this)) {
            transcript.push_back(std::string("dialog \"") + kForeignNameCaption + "\" -> OK");
            return true;
        }
    }
}

PageSetupEnd ScriptedUi::pageSetupDialog(PageSetupForm &form) {
    form.recompute();
    for (;;) {
        const PageSetupEnd end = take(pageSetupScripts, "pageSetupDialog")(form);
        // The form checks only O.K.; Cancel and Printer Setup end the dialog at once and are
        // logged as they are.
        if (end == PageSetupEnd::ok && !form.confirm(*this)) continue;
        static const char *const names[] = {"OK", "Cancel", "Printer Setup"};
        transcript.push_back(std::string("dialog \"") + kPageSetupCaption + "\" -> " +
                             names[static_cast<int>(end)]);
        return end;
    }
}

void ScriptedUi::printerSetupDialog() {
    ++printerSetups;
    transcript.push_back("printer setup");
}

bool ScriptedUi::previewPrintout(PageSurface &printer) {
    // The logged count is the printer's page number at preview time, that is, the last page
    // reached.
    const bool print = take(previewAnswers, "previewPrintout");
    transcript.push_back("preview " + std::to_string(printer.pageNumber()) + " pages -> " +
                         (print ? "Print" : "Close"));
    return print;
}

bool ScriptedUi::tellWithChoice(const Message &message, const std::string &choice) {
    tell(message);
    offered.push_back(choice);
    // With no choice scripted, nothing is taken and the button counts as not pressed; the message
    // and the offered caption are still recorded.
    if (choices.empty()) return false;
    const bool pressed = take(choices, "tellWithChoice");
    if (pressed) transcript.push_back("press \"" + choice + "\"");
    return pressed;
}

bool ScriptedUi::tellWithDetails(const Message &message, const std::string &detailText,
                                 const std::string &saveCaption) {
    details.push_back(detailText);
    // Uses the same choices queue as tellWithChoice, so scripted presses serve both kinds of box
    // in call order.
    return tellWithChoice(message, saveCaption);
}

void ScriptedUi::showConnection(const ConnectionView &view) {
    connection = view;
    std::string line = "connection \"" + view.caption + "\":";
    for (std::size_t i = 0; i < view.lines.size(); ++i) {
        // For example, lines A with step "father" and B with no step give: connection "X": A
        // father / B.
        line += i == 0 ? " " : " / ";
        line += view.lines[i].name;
        if (!view.lines[i].step.empty()) line += " " + view.lines[i].step;
    }
    transcript.push_back(line);
}

void ScriptedUi::yieldToUi() {
    ++yields;
    // onYield runs after the count rises, so its first call receives 1.
    if (onYield) onYield(yields);
}

} // namespace kinloft::test
