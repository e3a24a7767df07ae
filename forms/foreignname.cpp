/*
 * Keeps the state of the religious or foreign name dialog and the Hebrew keyboard of its name box.
 * The constructor reads the font list once, and open binds the dialog to an Options object that
 * chooseMode and ok read later. chooseMode and chooseFont only change what the dialog shows: the
 * mode, the font list's visibility and the sample's font and text. ok writes the mode and font
 * into the options and has the host lay out the Individual Form, falling back to mode 0 when the
 * layout fails. hebrewKeyCode and typeHebrewKey map each typed key and then step the caret left,
 * so text grows leftward.
 */
#include "forms/foreignname.h"

#include "core/text.h"

#include <algorithm>
#include <array>

namespace kinloft {

namespace {

// The code each letter key gives, capital and small, from A to Z.
struct LetterCodes {
    char capital;
    char small;
};
constexpr std::array<LetterCodes, 26> kHebrewLetters = {{
    {125, 125}, // A
    {80, 80},   // B
    {58, 34},   // C
    {73, 73},   // D
    {87, 87},   // E
    {62, 65},   // F
    {79, 79},   // G
    {82, 85},   // H
    {68, 68},   // I
    {82, 82},   // J
    {78, 78},   // K
    {76, 76},   // L
    {74, 75},   // M
    {71, 72},   // N
    {70, 70},   // O
    {62, 83},   // P
    {78, 78},   // Q
    {66, 66},   // R
    {70, 70},   // S
    {88, 90},   // T
    {69, 69},   // U
    {89, 89},   // V
    {67, 86},   // W
    {77, 60},   // X
    {87, 87},   // Y
    {84, 84},   // Z
}};

// Orders names by their lower-case form, with an exact comparison breaking ties to keep the order
// strict. std::unique then drops only exact duplicates, so "Arial" and "arial" both stay, with
// "Arial" first.
std::vector<std::string> sortedFonts(std::vector<std::string> names) {
    // In the order of the letters, whatever their case.
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const std::string la = lowerAscii(a), lb = lowerAscii(b);
        return la != lb ? la < lb : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void tellScreenFontMissing(Prompter &ui) {
    ui.tell({kMissingScreenFontTitle, kScreenFontUnavailable, MessageIcon::information});
}

} // namespace

ForeignNameForm::ForeignNameForm(OptionsHost &host) : m_host(host) {
    hebrewCaption = kHebrewOptionMissing;
    hebrewEnabled = false;
    std::optional<std::vector<std::string>> names = host.printerFontNames();
    // Falls back to the screen's fonts only when the printer's list is absent, not when it is
    // empty.
    if (!names) names = host.screenFontNames();
    // Only an exact match of the Hebrew font name enables the Hebrew option. The loop runs over
    // every name.
    for (const std::string &name : *names) {
        if (name != kHebrewFontName) continue;
        hebrewCaption = kHebrewOptionReady;
        hebrewEnabled = true;
    }
    fonts = sortedFonts(std::move(*names));
}

void ForeignNameForm::open(Options &options) {
    m_options = &options;
    otherCaption = kOtherFontOption;
    changeLabel.clear();
    const double slotMode = options.number(slot::foreignNameMode);
    // Any stored value other than 1, 2 or 3 opens the dialog in mode 0.
    mode = slotMode == 1 ? 1 : slotMode == 2 ? 2 : slotMode == 3 ? 3 : 0;
    fontListVisible = mode == 3;
    currentFontVisible = false;
    if (mode == 3) {
        otherCaption = kOtherFontOptionCurrent;
        currentFontVisible = true;
        currentFont = options.text(slot::foreignFontName);
        changeLabel = kChangeTo;
    }
    const std::optional<std::string> name = m_host.printerFontName();
    // Shows the host's printer font when it has one, otherwise the font option, in parentheses.
    printerFont = "(" + name.value_or(options.text(slot::fontName)) + ")";
}

bool ForeignNameForm::setSampleFont(const std::string &name) {
    if (!m_host.screenHasFont(name)) return false;
    sampleFont = name;
    return true;
}

void ForeignNameForm::chooseMode(int newMode, Prompter &ui) {
    // Out-of-range modes and the Hebrew mode while it is disabled are ignored without any change.
    if (newMode < 0 || newMode > 3 || (newMode == 2 && !hebrewEnabled)) return;
    mode = newMode;
    fontListVisible = newMode == 3;
    switch (newMode) {
    case 0:
        sampleText.clear();
        break;
    case 1:
        if (const std::optional<std::string> name = m_host.printerFontName()) setSampleFont(*name);
        sampleText = kSmallSample;
        break;
    case 2:
        if (setSampleFont(kHebrewFontName)) {
            sampleText = kHebrewSample;
        } else {
            tellScreenFontMissing(ui);
            sampleText.clear();
        }
        break;
    case 3: {
        // The first font the screen cannot show ends the step.
        changeLabel = kChooseFrom;
        bool shown = true;
        // The current font is tried first only when the stored mode is already 3. Then the stored
        // font option is tried, and the first font the screen lacks stops the sample.
        if (m_options && m_options->number(slot::foreignNameMode) == 3) {
            shown = setSampleFont(currentFont);
            if (shown) changeLabel = kChangeToIndented;
        }
        if (shown && m_options) shown = setSampleFont(m_options->text(slot::foreignFontName));
        if (shown)
            sampleText = kSmallSample;
        else if (!chosenFont.empty())
            tellScreenFontMissing(ui);
        break;
    }
    default:
        break;
    }
}

void ForeignNameForm::chooseFont(const std::string &name, Prompter &ui) {
    chosenFont = name;
    if (!setSampleFont(name)) tellScreenFontMissing(ui);
    sampleText = kCapitalSample;
}

bool ForeignNameForm::ok(Prompter &ui, WorkIndicator &busy) {
    if (!m_options) return true;
    Options &options = *m_options;
    busy.setBusy(true);
    options.setNumber(slot::foreignNameMode, mode);
    bool laidOut = true;
    switch (mode) {
    case 0:
        m_host.applyForeignNameLayout(foreignNameLayoutFor(0, ""));
        // In mode 0 the layout's result is ignored, and the ancestry foreign-name option is set to
        // 0.
        options.setNumber(slot::ancestryShowForeignName, 0);
        break;
    case 1:
        laidOut = m_host.applyForeignNameLayout(foreignNameLayoutFor(1, ""));
        break;
    case 2:
        laidOut = m_host.applyForeignNameLayout(foreignNameLayoutFor(2, ""));
        if (laidOut) options.setText(slot::foreignFontName, kHebrewFontSlotValue);
        break;
    case 3: {
        const std::string chosen(trimmed(chosenFont));
        const std::string current(trimmed(options.text(slot::foreignFontName)));
        // Blank-only names count as empty. Otherwise the chosen font is stored untrimmed, ahead of
        // the stored one.
        if (chosen.empty() && current.empty()) {
            busy.setBusy(false);
            ui.tell({kNoFontSelectedTitle, kNoFontSelectedText, MessageIcon::warning});
            return false;
        }
        const std::string font =
            !chosenFont.empty() ? chosenFont : options.text(slot::foreignFontName);
        options.setText(slot::foreignFontName, font);
        laidOut = m_host.applyForeignNameLayout(foreignNameLayoutFor(3, font));
        break;
    }
    default:
        break;
    }
    if (!laidOut) {
        // The font could not be used: the facility goes off.
        busy.setBusy(false);
        ui.tell({kMissingHebrewFontTitle, kMissingHebrewFontText, MessageIcon::information});
        mode = 0;
        // Retrying in mode 0 ends after one more level, because mode 0 never clears laidOut. The
        // dialog then closes with the facility off.
        return ok(ui, busy);
    }
    busy.setBusy(false);
    return true;
}

std::optional<char> hebrewKeyCode(char32_t key) {
    if (key >= 'A' && key <= 'Z') return kHebrewLetters[key - 'A'].capital;
    if (key >= 'a' && key <= 'z') return kHebrewLetters[key - 'a'].small;
    // Digits, the blank and the control keys go in as they are; every
    // other character is swallowed.
    if (key < 33 || (key >= '0' && key <= '9')) return static_cast<char>(key);
    return std::nullopt;
}

bool typeHebrewKey(EntryBox &box, char32_t key) {
    const std::optional<char> code = hebrewKeyCode(key);
    if (!code) return false;
    const int length = static_cast<int>(box.text.size());
    int start = std::clamp(box.selectionStart, 0, length);
    // The selection is clipped to the text. Without a selection the caret, also clipped, is the
    // place of the edit.
    int count = std::clamp(box.selectionLength, 0, length - start);
    if (count == 0) start = std::clamp(box.caret, 0, length);
    const auto at = static_cast<std::size_t>(start);
    if (*code == '\b') {
        if (count > 0) {
            box.text.erase(at, static_cast<std::size_t>(count));
            box.caret = start;
        } else if (start > 0) {
            box.text.erase(at - 1, 1);
            box.caret = start - 1;
        } else {
            box.caret = 0;
        }
    } else if (static_cast<unsigned char>(*code) >= 32) {
        box.text.replace(at, static_cast<std::size_t>(count), 1, static_cast<char32_t>(*code));
        box.caret = start + 1;
    } else {
        box.caret = start;
    }
    box.selectionStart = 0;
    box.selectionLength = 0;
    // The Left-arrow keystroke after the key.
    if (box.caret > 0) --box.caret;
    box.selectionStart = box.caret;
    return true;
}

} // namespace kinloft
