#pragma once
// A SessionUi for tests: answers from queues and keeps a transcript of
// everything it was asked, one line per call.

#include "core/userport.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kinloft::test {

class ScriptedUi : public SessionUi {
public:
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> inputs;
    std::deque<std::optional<std::string>> files;
    std::deque<HeaderTexts> headers;
    std::deque<DateCheckAnswer> dateAnswers;
    std::deque<std::string> ranges;
    std::vector<std::string> transcript;
    int yields = 0;
    // Called at every yield with its count, e.g. to press a button half-way.
    std::function<void(int)> onYield;

    Answer ask(const Question &question) override;
    void tell(const Message &message) override;
    std::optional<std::string> inputBox(const std::string &prompt, const std::string &title,
                                        const std::string &defaultAnswer) override;
    std::optional<std::string> openFileDialog(const std::string &filter) override;
    std::optional<std::string> saveFileDialog(const std::string &filter,
                                              const std::string &proposedName) override;
    HeaderTexts headerForm(const HeaderTexts &current) override;
    DateCheckAnswer askDate(const DateQuestion &question) override;
    std::string chooseListRange(RangeForm form, const std::string &current,
                                const std::array<bool, 7> &enabled) override;
    void setBusy(bool busy) override { busyNow = busy; }
    void yieldToUi() override;
    // The forms are the engine's state: shown and hidden windows are kept
    // apart from the transcript ("show Form3", "hide Form9").
    void showForm(FormWindow window, FormPlacement placement) override;
    void refreshForm(FormWindow window) override;
    void hideForm(FormWindow window) override;

    bool busyNow = false;
    std::vector<std::string> formEvents;
    int formRefreshes = 0;
};

std::string answerName(Answer answer);

} // namespace kinloft::test
