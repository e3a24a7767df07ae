#pragma once
// The options' view of the windows: the installed fonts, the font the
// printer is to use, and what the Individual Form is to show (the foreign
// name field's layout and the repeat buttons), kept until that form exists.

#include "core/options.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kinloft {

// Whether a font family of that name is installed (letter case ignored).
bool fontAvailable(const std::string &name);

// Adds the fonts that come with the program (the Hebrew font "Alefbet") to
// the installed ones; false when one could not be added.
bool loadProgramFonts();

class QtOptionsHost : public OptionsHost {
public:
    QtOptionsHost();

    std::optional<std::string> mainWindowFontName() override;
    std::optional<std::string> printerFontName() override;
    // The printer and the screen share the installed fonts.
    std::optional<std::vector<std::string>> printerFontNames() override;
    std::vector<std::string> screenFontNames() override;
    bool screenHasFont(const std::string &name) override;
    bool setPrinterFont(const std::string &name) override;
    bool applyForeignNameLayout(const ForeignNameLayout &layout) override;
    void setRepeatValue(int slotNumber, const std::optional<std::string> &value) override;

    const ForeignNameLayout &foreignNameLayout() const { return m_foreignNameLayout; }
    // The value of repeat slot 51..56, nullopt while its button is off.
    const std::optional<std::string> &repeatValue(int slotNumber) const;

private:
    std::string m_printerFont;
    ForeignNameLayout m_foreignNameLayout;
    std::array<std::optional<std::string>, kLastRepeatSlot - kFirstRepeatSlot + 1> m_repeats;
};

} // namespace kinloft
