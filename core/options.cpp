/*
 * Keeps the option slots, each holding either a number or a text, and restores their defaults
 * together with the host's font, form-layout and repeat-button state. Reads convert between the
 * two forms on demand. A number slot read as text is formatted, and a text slot read as a number
 * is parsed from its leading value. resetToDefaults writes the slots in a fixed order and copies
 * the margins and font sizes into member fields. It calls OptionsHost for the font names, the
 * foreign-name layout and the repeat values.
 */
#include "core/options.h"

#include "core/text.h"

#include <stdexcept>

namespace kinloft {

std::size_t Options::index(int n) {
    // Slots are 1-based. Slot 0 and anything past kOptionSlots throw std::out_of_range, so every
    // accessor below fails on a bad number instead of reading another slot.
    if (n < 1 || n > kOptionSlots) throw std::out_of_range("option slot");
    return static_cast<std::size_t>(n);
}

std::string Options::text(int n) const {
    const Slot &s = m_slots[index(n)];
    return s.isNumber ? formatNumber(s.value) : s.text;
}

double Options::number(int n) const {
    const Slot &s = m_slots[index(n)];
    return s.isNumber ? s.value : leadingValue(s.text);
}

void Options::setText(int n, std::string_view value) {
    Slot &s = m_slots[index(n)];
    // Writing one form clears the other, so a slot never keeps an old value of the other kind.
    s.isNumber = false;
    s.value = 0;
    s.text = std::string(value);
}

void Options::setNumber(int n, double value) {
    Slot &s = m_slots[index(n)];
    s.isNumber = true;
    s.value = value;
    s.text.clear();
}

void Options::clearRepeatValues(OptionsHost &host) {
    // Texts are cleared only up to kLastClearedRepeatSlot, while the host is told to switch off
    // every repeat slot through kLastRepeatSlot.
    for (int n = kFirstRepeatSlot; n <= kLastClearedRepeatSlot; ++n) setText(n, "");
    for (int n = kFirstRepeatSlot; n <= kLastRepeatSlot; ++n) host.setRepeatValue(n, std::nullopt);
}

void Options::resetToDefaults(OptionsHost &host) {
    // 1. Margins.
    setNumber(slot::leftMargin, 0.5);
    // Margins and font sizes live both in their slots and in the member fields, and each is set in
    // both places.
    leftMargin = 0.5f;
    setNumber(slot::topMargin, 0);
    topMargin = 0;
    setNumber(slot::rightMargin, 0.5);
    rightMargin = 0.5f;
    setNumber(slot::bottomMargin, 0);
    bottomMargin = 0;
    // 2. The font: the last of these that answers stays.
    setText(slot::fontName, "");
    // The font slot is emptied first, then overwritten by the main window font and then by the
    // printer font. The printer's name therefore wins when both answer, and the slot stays empty
    // when neither does.
    if (auto name = host.mainWindowFontName()) setText(slot::fontName, *name);
    if (auto name = host.printerFontName()) setText(slot::fontName, *name);
    // 3. Font sizes.
    setNumber(slot::titleFontSize, 18);
    titleFontSize = 18;
    setNumber(slot::mainFontSize, 10);
    mainFontSize = 10;
    // 4. Tree and chart options.
    setNumber(slot::maxGenerations, 10);
    setNumber(slot::unusedFactor, 0.6);
    setNumber(slot::repeatSurnames, 0);
    setNumber(slot::showAlias, 0);
    setNumber(slot::treeShowForeignName, 0);
    setNumber(slot::showNumbers, 0);
    setNumber(slot::showDates, 1);
    setNumber(slot::showMarriageDates, 1);
    setNumber(slot::showPlaces, 0);
    setNumber(slot::showNotes, 1);
    setNumber(slot::colourMode, 0);
    setNumber(slot::titleColour, 1);
    setNumber(slot::textColour, 0);
    setNumber(slot::highlightColour, 4);
    setNumber(slot::marriageSymbolChoice, 1);
    setText(slot::marriageSymbol, "m");
    setNumber(slot::maxAncestryGenerations, 6);
    setNumber(slot::ancestryShowAlias, 0);
    setNumber(slot::ancestryShowNumbers, 0);
    setNumber(slot::ancestryShowForeignName, 0);
    setNumber(slot::foreignNameMode, 0);
    // 5. The Individual Form without the foreign-name field.
    host.applyForeignNameLayout(foreignNameLayoutFor(0, ""));
    // 6. The rest.
    setNumber(slot::showRepeatedBranches, 0);
    for (int n = 82; n <= 85; ++n) setNumber(n, 1);
    for (int n = 86; n <= 90; ++n) setNumber(n, 2);
    for (int n = 91; n <= 100; ++n) setText(n, "");
    for (int n = 51; n <= 60; ++n) setText(n, "");
    for (int n = 70; n <= 79; ++n) setNumber(n, 0);
    // 7. Repeat buttons off.
    for (int n = kFirstRepeatSlot; n <= kLastRepeatSlot; ++n) host.setRepeatValue(n, std::nullopt);
    // 8.
    setText(slot::foreignFontName, "alefbet");
}

ForeignNameLayout foreignNameLayoutFor(int mode, const std::string &otherFontName,
                                       bool afterLoad) {
    ForeignNameLayout layout;
    // Modes 1 to 3 fill in the label and font. Any other mode returns the default-constructed
    // layout and skips the position changes below.
    switch (mode) {
    case 1:
        layout.label = "Religious/ Foreign Nm";
        layout.fontName = kBaseFontName;
        layout.points = 8.25;
        layout.boxHeight = 285;
        break;
    case 2:
        layout.label = "Hebrew Name";
        layout.fontName = "Alefbet";
        layout.points = 12;
        layout.boxHeight = 355;
        layout.hebrewKeyboard = true;
        break;
    case 3:
        layout.label = "Religious/ Foreign Nm";
        layout.fontName = otherFontName;
        layout.points = 8.25;
        layout.boxHeight = 285;
        break;
    default:
        return layout;
    }
    // The surname moves up beside the forenames; the box takes its row.
    layout.shown = true;
    layout.surnameLabelLeft = 3195;
    layout.surnameLabelTop = 810;
    layout.surnameLeft = 3960;
    layout.surnameTop = 810;
    // afterLoad gives the surname box the narrower width.
    layout.surnameWidth = afterLoad ? 1660 : 1845;
    layout.forenamesWidth = 2010;
    layout.sexFrameTop = 1120;
    return layout;
}

} // namespace kinloft
