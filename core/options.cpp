#include "core/options.h"

#include "core/text.h"

#include <stdexcept>

namespace kinloft {

std::size_t Options::index(int n) {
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
    for (int n = kFirstRepeatSlot; n <= kLastClearedRepeatSlot; ++n) setText(n, "");
    for (int n = kFirstRepeatSlot; n <= kLastRepeatSlot; ++n) host.setRepeatValue(n, std::nullopt);
}

void Options::resetToDefaults(OptionsHost &host) {
    // 1. Margins.
    setNumber(1, 0.5);
    leftMargin = 0.5f;
    setNumber(2, 0);
    topMargin = 0;
    setNumber(3, 0.5);
    rightMargin = 0.5f;
    setNumber(4, 0);
    bottomMargin = 0;
    // 2. The font: the last of these that answers stays.
    setText(slot::fontName, "");
    if (auto name = host.mainWindowFontName()) setText(slot::fontName, *name);
    if (auto name = host.printerFontName()) setText(slot::fontName, *name);
    // 3. Font sizes.
    setNumber(6, 18);
    titleFontSize = 18;
    setNumber(7, 10);
    mainFontSize = 10;
    // 4. Tree and chart options.
    setNumber(11, 10);
    setNumber(12, 0.6);
    setNumber(13, 0);
    setNumber(14, 0);
    setNumber(15, 0);
    setNumber(16, 0);
    setNumber(17, 1);
    setNumber(18, 1);
    setNumber(19, 0);
    setNumber(20, 1);
    setNumber(21, 0);
    setNumber(22, 1);
    setNumber(23, 0);
    setNumber(24, 4);
    setNumber(26, 1);
    setText(27, "m");
    setNumber(31, 6);
    setNumber(32, 0);
    setNumber(33, 0);
    setNumber(34, 0);
    setNumber(41, 0);
    // 5. The Individual Form without the foreign-name field.
    host.applyForeignNameLayout(foreignNameLayoutFor(0, ""));
    // 6. The rest.
    setNumber(81, 0);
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

ForeignNameLayout foreignNameLayoutFor(int mode, const std::string &otherFontName) {
    switch (mode) {
    case 1:
        return {true, "Religious/ Foreign Nm", "MS Sans Serif", 8.25};
    case 2:
        return {true, "Hebrew Name", "Alefbet", 12};
    case 3:
        return {true, "Religious/ Foreign Nm", otherFontName, 8.25};
    default:
        return {};
    }
}

} // namespace kinloft
