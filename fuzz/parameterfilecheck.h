#pragma once
// The properties every parameter-file input must keep, shared by the fuzz
// target and the replay of its corpus in the tests: tags hold only bits 1
// and 2, and once a complete file has been checked, writing and reading no
// longer change anything.

#include "core/database.h"
#include "core/options.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/parameterfile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kinloft::fuzz {

// Fonts are refused by name: the printer refuses empty names and names with
// '?', the screen names with '!'; "Alefbet" exists when `alefbet` is true.
class CheckHost : public OptionsHost {
public:
    explicit CheckHost(bool alefbet) : m_alefbet(alefbet) {}
    std::optional<std::string> mainWindowFontName() override { return "MS Sans Serif"; }
    std::optional<std::string> printerFontName() override { return m_printerFont; }
    bool setPrinterFont(const std::string &name) override {
        if (name.empty() || name.find('?') != std::string::npos) return false;
        m_printerFont = name;
        return true;
    }
    bool applyForeignNameLayout(const ForeignNameLayout &layout) override {
        if (!layout.shown) return true;
        if (layout.fontName == "Alefbet") return m_alefbet;
        return layout.fontName.find('!') == std::string::npos;
    }

private:
    bool m_alefbet;
    std::string m_printerFont = "Courier";
};

// Twelve individuals to read the tags of.
inline Database smallFamily() {
    Database db;
    db.lastIndividual = 12;
    for (int n = 1; n <= 12; ++n) {
        db.individual(n).surname = "Name" + std::to_string(n);
        db.individual(n).sex = 'F';
    }
    return db;
}

// Reads the input over the family (from smallFamily(); its tags are set
// afresh here); returns what went wrong, or an empty text.
inline std::string checkParameterInput(std::string_view bytes, Database &db) {
    CheckHost host(bytes.size() % 2 == 0);
    for (int n = 1; n <= 13; ++n) db.individual(n).printTags = static_cast<std::int16_t>(n % 4);
    Options options;
    options.resetToDefaults(host);
    const ParameterReadResult first = readParameterText(bytes, db, options, host);
    for (int n = 1; n <= 13; ++n)
        if (db.individual(n).printTags & ~3) return "a tag other than bits 1 and 2";

    const std::string text1 = parameterFileText(db, options);
    readParameterText(text1, db, options, host);
    const std::string text2 = parameterFileText(db, options);
    if (first.banner == kBannerDataAndParametersLoaded && text1 != text2)
        return "a complete file changed when written and read again";
    const ParameterReadResult again = readParameterText(text2, db, options, host);
    if (again.banner != kBannerDataAndParametersLoaded || !again.messages.empty())
        return "a written file did not read back cleanly";
    if (parameterFileText(db, options) != text2) return "a written file changed when read back";
    return {};
}

} // namespace kinloft::fuzz
