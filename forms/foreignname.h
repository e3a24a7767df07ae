#pragma once
// The Religious/Foreign Name Option dialog (Form15) as plain state, and the
// Hebrew keyboard of the Individual Form's foreign name box (Text14).
//
// The dialog is made once (its font list is read then) and kept, hidden,
// between openings; a printer change discards it. Each opening shows the
// mode in force (option 41); O.K. stores the mode and puts the Individual
// Form's layout for it into force through the options host.

#include "core/options.h"
#include "core/userport.h"

#include <optional>
#include <string>
#include <vector>

namespace kinloft {

inline constexpr const char *kForeignNameCaption = "Religious/Foreign Name Option";
inline constexpr const char *kOmitOption = "Omit (Facility Disabled)";
inline constexpr const char *kBaseFontOption = "Base Language/Font";
inline constexpr const char *kHebrewOptionDesign = "Hebrew Characters";
inline constexpr const char *kHebrewOptionMissing = "Hebrew characters - install font to enable";
inline constexpr const char *kHebrewOptionReady = "Hebrew characters";
inline constexpr const char *kOtherFontOption = "Other Language/Font";
inline constexpr const char *kOtherFontOptionCurrent = "Other Language/font - currently";
inline constexpr const char *kChangeTo = "change to:";
inline constexpr const char *kChooseFrom = "choose from:";
inline constexpr const char *kChangeToIndented = "  change to:";
inline constexpr const char *kSampleTextLabel = "Sample text:";
inline constexpr const char *kForeignNameIntro =
    "The Religious or Foreign Name option allows you to add a further name for each individual.  "
    "If you choose 'omit' the facility is disabled.  Choosing from the other options causes an "
    "additional name box to appear on the GEDCOM Individual Form.  ";
inline constexpr const char *kForeignNameChoices =
    "If you select 'Base Language' the field uses the same character set (font) as the rest of "
    "the form, if you choose 'Hebrew Characters' the hebrew character set will be used (typing "
    "from right to left) provided that font has been installed.  Alternatively, click on the "
    "'other language' button, and choose a font from the drop-down list.";
inline constexpr const char *kForeignNameOk = "OK";
inline constexpr const char *kForeignNameCancel = "Cancel";

// The samples of the sample box (Label3).
inline constexpr const char *kSmallSample = "abcdef";
inline constexpr const char *kCapitalSample = "ABCDEF";
inline constexpr const char *kHebrewSample = "YUIOP}";

// The font of the Hebrew characters, by the name the program looks for.
inline constexpr const char *kHebrewFontName = "Alefbet";
// Option 91 in the Hebrew mode.
inline constexpr const char *kHebrewFontSlotValue = "alefbet";

inline constexpr const char *kMissingScreenFontTitle = "Missing screen font";
inline constexpr const char *kScreenFontUnavailable =
    "Selected font is not available for screen display";
inline constexpr const char *kNoFontSelectedTitle = "No font selected";
inline constexpr const char *kNoFontSelectedText =
    "If you wish to use the foreign/religious name facility, you must choose a font from the "
    "drop-down list";
inline constexpr const char *kMissingHebrewFontTitle = "Missing Font";
inline constexpr const char *kMissingHebrewFontText =
    "You must install the Hebrew font before selecting this option - Click on OK then press F1 "
    "for help";

class ForeignNameForm {
public:
    // Loading: the font list and the Hebrew option from the printer's
    // fonts, or from the screen's when the printer's cannot be read.
    explicit ForeignNameForm(OptionsHost &host);

    // Opening on the options in force. The form works on `options` until
    // the dialog closes.
    void open(Options &options);

    // The controls. `mode` is the option selected: Option1..Option4 for
    // modes 0..3.
    int mode = 0;
    std::string hebrewCaption = kHebrewOptionDesign; // Option3
    bool hebrewEnabled = true;
    std::string otherCaption = kOtherFontOption; // Option4
    bool currentFontVisible = false;             // Label4
    std::string currentFont;
    std::string printerFont;        // Label6
    std::string changeLabel;        // Label7
    bool fontListVisible = false;   // Combo1
    std::vector<std::string> fonts; // sorted
    std::string chosenFont;         // Combo1's text
    std::string sampleFont;         // Label3
    std::string sampleText;

    // A click on Option1..Option4 (mode 0..3); a disabled option does not
    // take it.
    void chooseMode(int newMode, Prompter &ui);
    // Choosing an entry of Combo1.
    void chooseFont(const std::string &name, Prompter &ui);
    // O.K. (the busy pointer comes from `busy`): stores the mode and lays
    // out the Individual Form. False while the dialog is to stay open.
    bool ok(Prompter &ui, WorkIndicator &busy);

private:
    // The sample box takes a font; false when the screen cannot show it.
    bool setSampleFont(const std::string &name);

    OptionsHost &m_host;
    Options *m_options = nullptr;
};

// The Hebrew keyboard: the character code a key typed into the foreign
// name box gives in the Hebrew mode (letters mapped, digits, the blank and
// control keys unchanged), or nullopt for a key that is swallowed.
std::optional<char> hebrewKeyCode(char32_t key);

// The foreign name box as the keyboard sees it: its text, the caret and
// the selection (from selectionStart, selectionLength characters).
struct EntryBox {
    std::u32string text;
    int caret = 0;
    int selectionStart = 0;
    int selectionLength = 0;
};

// One key typed into the box in the Hebrew mode: a swallowed key does
// nothing; any other has its normal effect (a character replaces the
// selection, backspace deletes it or the character before the caret) and
// the caret then moves one place left, so each new character goes to the
// left of the one before. False when the key was swallowed.
bool typeHebrewKey(EntryBox &box, char32_t key);

} // namespace kinloft
