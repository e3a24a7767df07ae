#pragma once
// A SessionUi for tests: answers from queues and keeps a transcript of
// everything it was asked, one line per call.

#include "charts/pagesetupform.h"
#include "charts/treeoptionsform.h"
#include "core/userport.h"
#include "forms/foreignname.h"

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
    // The option dialogs: each script works the open form as a user would
    // and says whether O.K. was pressed (the tree options) or how the
    // dialog was closed (page setup). An O.K. that the form refuses keeps
    // the dialog open for the next script.
    std::deque<std::function<bool(TreeOptionsForm &)>> treeOptionsScripts;
    std::deque<std::function<PageSetupEnd(PageSetupForm &)>> pageSetupScripts;
    // The religious/foreign name dialog: true presses OK (the form's O.K.
    // may keep the dialog open for the next script), false Cancel.
    std::deque<std::function<bool(ForeignNameForm &)>> foreignNameScripts;
    int printerSetups = 0;
    // The print preview: true presses Print, false Close.
    std::deque<bool> previewAnswers;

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
    bool treeOptionsDialog(TreeOptionsForm &form) override;
    PageSetupEnd pageSetupDialog(PageSetupForm &form) override;
    bool foreignNameDialog(ForeignNameForm &form) override;
    void printerSetupDialog() override;
    bool previewPrintout(PageSurface &printer) override;
    void setBusy(bool busy) override { busyNow = busy; }
    void yieldToUi() override;
    // The forms are the engine's state: shown and hidden windows are kept
    // apart from the transcript ("show Form3", "hide Form9").
    void showForm(FormWindow window, FormPlacement placement) override;
    void refreshForm(FormWindow window) override;
    void hideForm(FormWindow window) override;

    // A message box with a second button: tells the message as tell() does
    // and notes the button's caption in `offered`. The button is pressed
    // when the next entry of `choices` says so (not when none is left); a
    // press adds "press \"<caption>\"" to the transcript.
    bool tellWithChoice(const Message &message, const std::string &choice) override;
    // The connection window: kept in `connection` and written to the
    // transcript, "connection \"<caption>\": <name> <step> / <name> ...".
    void showConnection(const ConnectionView &view) override;
    void closeConnection() override { connection.reset(); }
    // A message box with details: written to the transcript as tell() does,
    // the details kept in `details`; the save button is pressed when the
    // next entry of `choices` says so.
    bool tellWithDetails(const Message &message, const std::string &detailText,
                         const std::string &saveCaption) override;
    std::vector<std::string> details;

    bool busyNow = false;
    std::vector<std::string> formEvents;
    int formRefreshes = 0;
    std::deque<bool> choices;
    std::vector<std::string> offered;
    std::optional<ConnectionView> connection;
};

std::string answerName(Answer answer);

} // namespace kinloft::test
