#pragma once
// The program's one table of settings: slots 1..100, each holding a number
// or a text, with typed working copies of the page setup. The whole table
// travels with each family file in its parameter file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

constexpr int kOptionSlots = 100;

// Repeat-value slots of the Individual Form and their buttons.
constexpr int kFirstRepeatSlot = 51;
constexpr int kLastRepeatSlot = 56;
constexpr int kLastClearedRepeatSlot = 60;

// Slot numbers with a meaning of their own; the one place they are named.
namespace slot {
// Page setup.
constexpr int leftMargin = 1, topMargin = 2, rightMargin = 3, bottomMargin = 4, fontName = 5,
              titleFontSize = 6, mainFontSize = 7;
// Descendants charts and family trees.
constexpr int maxGenerations = 11, unusedFactor = 12, repeatSurnames = 13, showAlias = 14,
              treeShowForeignName = 15, showNumbers = 16, showDates = 17, showMarriageDates = 18,
              showPlaces = 19, showNotes = 20;
// Colours of printouts.
constexpr int colourMode = 21, titleColour = 22, textColour = 23, highlightColour = 24;
constexpr int marriageSymbolChoice = 26, marriageSymbol = 27;
// Ancestry charts.
constexpr int maxAncestryGenerations = 31, ancestryShowAlias = 32, ancestryShowNumbers = 33,
              ancestryShowForeignName = 34;
constexpr int foreignNameMode = 41;
// Repeat values of the Individual Form.
constexpr int lastSurname = 51, lastAddress = 52, lastPhone = 53, lastBirthPlace = 54,
              lastDeathPlace = 55, lastBurialPlace = 56;
constexpr int treeHeightAdjustment = 70, highlightCount = 71, hideCount = 72;
constexpr int showRepeatedBranches = 81, widthFactor = 82;
constexpr int foreignFontName = 91;
// 1: printouts open a preview before anything is printed.
constexpr int printPreview = 92;
// The size and CRC-32 of the family file a parameter file was written with,
// "<bytes> <8 hex digits>"; written by every save, compared at every open.
constexpr int familyFileDigest = 93;
} // namespace slot

// How the Individual Form shows the religious/foreign name field (Text14
// with its label Label11), and where the surname and the sex options go
// for it. Positions and sizes are in twips; Text14 itself stays at left
// 1080, top 1110.
struct ForeignNameLayout {
    bool shown = false;
    std::string label;
    std::string fontName;
    double points = 0;
    // Keys typed into the box give Hebrew letters, right to left.
    bool hebrewKeyboard = false;
    int boxHeight = 0;
    // Label21 and Text2 (the surname), Text1 (the forenames), Frame2 (sex).
    int surnameLabelLeft = 50, surnameLabelTop = 1150;
    int surnameLeft = 1080, surnameTop = 1150, surnameWidth = 2820;
    int forenamesWidth = 2820;
    int sexFrameTop = 1080;
    bool operator==(const ForeignNameLayout &) const = default;
};

// The designers' base font of the forms; on screen it stands for the
// form's own font and is always available.
inline constexpr const char *kBaseFontName = "MS Sans Serif";

// Text14's place on the Individual Form.
constexpr int kForeignNameBoxLeft = 1080, kForeignNameBoxTop = 1110;

// What the options need from the windows: fonts of the main window and the
// printer, the Individual Form's foreign-name field and repeat buttons. The
// engine and the command line use the plain defaults, which report every
// font as available and change nothing.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;
    virtual std::optional<std::string> mainWindowFontName() { return std::nullopt; }
    virtual std::optional<std::string> printerFontName() { return std::nullopt; }
    // The printer's font names in its own order; nullopt when they cannot
    // be read.
    virtual std::optional<std::vector<std::string>> printerFontNames() { return std::nullopt; }
    virtual std::vector<std::string> screenFontNames() { return {}; }
    // Whether text on the screen can be shown in the named font.
    virtual bool screenHasFont(const std::string &name) {
        (void)name;
        return true;
    }
    // Gives the printer the named font; false when the printer refuses it.
    virtual bool setPrinterFont(const std::string &name) {
        (void)name;
        return true;
    }
    // Lays out the Individual Form; false when the field's font cannot be set.
    virtual bool applyForeignNameLayout(const ForeignNameLayout &layout) {
        (void)layout;
        return true;
    }
    // Enables a repeat button with its value (slot 51..56), or disables it.
    virtual void setRepeatValue(int slotNumber, const std::optional<std::string> &value) {
        (void)slotNumber;
        (void)value;
    }
};

class Options {
public:
    Options() = default;

    // The slot as text: a text unchanged, a number in its decimal form.
    std::string text(int n) const;
    // The numeric value at the start of the slot's text.
    double number(int n) const;
    bool isSet(int n) const { return number(n) == 1; }
    bool holdsNumber(int n) const { return m_slots[index(n)].isNumber; }

    void setText(int n, std::string_view value);
    void setNumber(int n, double value);

    // Typed working copies of slots 1..4, 6 and 7.
    float leftMargin = 0.5f;
    float topMargin = 0;
    float rightMargin = 0.5f;
    float bottomMargin = 0;
    std::int16_t titleFontSize = 18;
    std::int16_t mainFontSize = 10;

    // Every slot to its default, in the program's order (see options.cpp).
    void resetToDefaults(OptionsHost &host);
    // Slots 51..60 to empty text and the repeat buttons off.
    void clearRepeatValues(OptionsHost &host);

private:
    struct Slot {
        bool isNumber = false;
        double value = 0;
        std::string text;
    };
    static std::size_t index(int n);
    std::array<Slot, kOptionSlots + 1> m_slots{};
};

// The Individual Form's layout for a religious/foreign name mode (0..3).
// Laid out by the parameter file's check (`afterLoad`), the surname box is
// narrower.
ForeignNameLayout foreignNameLayoutFor(int mode, const std::string &otherFontName,
                                       bool afterLoad = false);

} // namespace kinloft
