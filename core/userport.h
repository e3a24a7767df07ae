#pragma once
// The only way engine code reaches the user. The port is cut into narrow
// interfaces by need, so a caller names only what it uses (a printout needs
// a Prompter and a WorkIndicator, never a file dialog). `SessionUi` is all of
// them together: the Qt window implements it with real dialogs, tests answer
// from a script.

#include "core/outcome.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// Message boxes and the input box.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Question &question) = 0;
    // A message box with an O.K. button.
    virtual void tell(const Message &message) = 0;
    // An input box; nullopt (or an empty answer) means Cancel.
    virtual std::optional<std::string> inputBox(const std::string &prompt, const std::string &title,
                                                const std::string &defaultAnswer) = 0;
};

// The open-file and save-file dialogs, with a filter in the
// "name|patterns|..." form; the full path chosen, or nullopt when cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual std::optional<std::string> openFileDialog(const std::string &filter) = 0;
    virtual std::optional<std::string> saveFileDialog(const std::string &filter,
                                                      const std::string &proposedName) = 0;
};

// The busy pointer and yielding to the window during long work.
class WorkIndicator {
public:
    virtual ~WorkIndicator() = default;
    virtual void setBusy(bool busy) = 0;
    virtual void yieldToUi() = 0;
};

// What the date check dialog shows.
struct DateQuestion {
    std::string caption;  // the dialog's caption
    std::string question; // Label1
    std::string prompt;   // Label2
    std::string text;     // Text1 when the dialog opens
    bool operator==(const DateQuestion &) const = default;
};

enum class DateCheckChoice { retry, accept, transfer };

// The button pressed ("Try new text" is the default button, "Accept anyway"
// answers the Escape key) and the text in the text box at that moment.
struct DateCheckAnswer {
    DateCheckChoice choice = DateCheckChoice::retry;
    std::string text;
};

// The date check dialog.
class DateCheckUi {
public:
    virtual ~DateCheckUi() = default;
    virtual DateCheckAnswer askDate(const DateQuestion &question) = 0;
};

// The three texts of the file header form.
struct HeaderTexts {
    std::string name;
    std::string address;
    std::string phone;
    bool operator==(const HeaderTexts &) const = default;
};

// The file header form, filled with the current texts.
class HeaderFormUi {
public:
    virtual ~HeaderFormUi() = default;
    virtual HeaderTexts headerForm(const HeaderTexts &current) = 0;
};

// The three range dialogs of the background lists.
enum class RangeForm {
    largeFile,       // Form10: "A to E", "F to Q", "R to Z"
    veryLargeFile,   // Form12: seven surname ranges
    veryLargeIdFile, // Form13: seven ID ranges
};

class ListRangeUi {
public:
    virtual ~ListRangeUi() = default;
    // A range dialog, opened with `current` selected ("first".."last" or
    // "one".."seven"); options whose entry in `enabled` is false are greyed
    // (entries 0..6 for the options from the top). Returns the chosen range.
    virtual std::string chooseListRange(RangeForm form, const std::string &current,
                                        const std::array<bool, 7> &enabled) = 0;
};

// The data-entry windows: the Individual Form (Form3), the Family Form
// (Form4) and the candidate picker (Form9). They are modeless; what each
// shows is the engine's form state, which the window copies into its
// controls, and the controls' contents go back into that state before every
// command.
enum class FormWindow { individual, family, picker };

// Where a form goes as it is shown.
enum class FormPlacement {
    asBefore,
    rightOfWindow,     // left edge at the main window's width less 1.02 form widths
    screenLeft,        // at the left edge of the screen
    nearRightOfWindow, // left edge at the main window's width less 1.06 form widths
};

class FormsUi {
public:
    virtual ~FormsUi() = default;
    // Shows the window filled from its state and makes it the active window.
    virtual void showForm(FormWindow window, FormPlacement placement) = 0;
    // A shown window takes its state again (after a command changed it).
    virtual void refreshForm(FormWindow window) = 0;
    virtual void hideForm(FormWindow window) = 0;
};

// The forms of the two option dialogs (charts/treeoptionsform.h,
// charts/pagesetupform.h) and the printer's page surface.
class TreeOptionsForm;
class PageSetupForm;
class PageSurface;

// How the page setup dialog was closed: O.K., Cancel, or its Printer Setup
// button (the dialog closes without applying; the printer setup follows).
enum class PageSetupEnd { ok, cancel, printerSetup };

// The chart option dialogs, the printer setup and the print preview.
class ChartDialogUi {
public:
    virtual ~ChartDialogUi() = default;
    // Shows the form's dialog modally, forwarding its events to the form;
    // true when O.K. closed it (the form has confirmed its values).
    virtual bool treeOptionsDialog(TreeOptionsForm &form) = 0;
    virtual PageSetupEnd pageSetupDialog(PageSetupForm &form) = 0;
    // The platform's printer setup (printer, paper size, orientation).
    virtual void printerSetupDialog() = 0;
    // Shows the pages of the finished document `printer` holds; true when
    // they are to be printed, false when they are to be thrown away.
    virtual bool previewPrintout(PageSurface &printer) = 0;
};

// The Religious/Foreign Name Option dialog (forms/foreignname.h).
class ForeignNameForm;

class ForeignNameUi {
public:
    virtual ~ForeignNameUi() = default;
    // Shows the form's dialog modally, forwarding its events to the form;
    // its O.K. runs the form's O.K., which says whether the dialog closes.
    // True when O.K. closed it.
    virtual bool foreignNameDialog(ForeignNameForm &form) = 0;
};

// One line of the connection window: a person, what that person is to the
// one on the next line, and a note where the line is marked.
struct ConnectionLine {
    std::int16_t person = 0;
    std::string name; // the name and number: "Fred Top [5]"
    std::string step; // "son of", "married to", ...; empty on the last line
    std::string note; // "common ancestor", "marriage" or empty
    bool operator==(const ConnectionLine &) const = default;
};

// The window that shows how two people are connected.
struct ConnectionView {
    std::string caption;
    std::string relationship; // in words, lines split by "\n"; empty for the chain alone
    std::vector<ConnectionLine> lines;
    bool operator==(const ConnectionView &) const = default;
};

// The connection window and the message box that offers it.
class ConnectionUi {
public:
    virtual ~ConnectionUi() = default;
    // A message box with O.K. (the default) and one more button captioned
    // `choice`; true when that button closed it.
    virtual bool tellWithChoice(const Message &message, const std::string &choice) = 0;
    // Shows the connection window, or replaces what it shows. It stays open
    // beside the main window; a click on a line goes to the session's name
    // selection (Session::clickConnectionLine).
    virtual void showConnection(const ConnectionView &view) = 0;
    // Closes the window when it is open.
    virtual void closeConnection() = 0;
};

// A message box with a Details part the user can unfold, for long texts
// such as what a load did not keep.
class DetailsUi {
public:
    virtual ~DetailsUi() = default;
    // Shows the message with `details` behind its Details button, O.K. the
    // default; true when the button captioned `saveCaption` closed it.
    virtual bool tellWithDetails(const Message &message, const std::string &details,
                                 const std::string &saveCaption) = 0;
};

// Everything the main window's session asks of the user.
class SessionUi : public Prompter,
                  public FileChooser,
                  public WorkIndicator,
                  public DateCheckUi,
                  public HeaderFormUi,
                  public ListRangeUi,
                  public FormsUi,
                  public ChartDialogUi,
                  public ForeignNameUi,
                  public ConnectionUi,
                  public DetailsUi {};

} // namespace kinloft
