// Feeds arbitrary bytes to the parameter-file reader over a small family,
// then checks that what the program writes back reads back to itself.

#include "core/database.h"
#include "core/options.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/parameterfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace kinloft;

// Fonts are refused by name: the printer refuses empty names and names with
// '?', the screen names with '!'; "Alefbet" exists on every other input.
class FuzzHost : public OptionsHost {
public:
    explicit FuzzHost(bool alefbet) : m_alefbet(alefbet) {}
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

// Twelve individuals with mixed tags; built once, the tags set afresh for
// every input.
Database &smallFamily() {
    static Database db = [] {
        Database family;
        family.lastIndividual = 12;
        for (int n = 1; n <= 12; ++n) {
            family.individual(n).surname = "Name" + std::to_string(n);
            family.individual(n).sex = 'F';
        }
        return family;
    }();
    for (int n = 1; n <= 13; ++n)
        db.individual(n).printTags = static_cast<std::int16_t>(n % 4);
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    FuzzHost host(size % 2 == 0);
    Database &db = smallFamily();
    Options options;
    options.resetToDefaults(host);
    const ParameterReadResult first = readParameterText(bytes, db, options, host);

    for (int n = 1; n <= 13; ++n)
        if (db.individual(n).printTags & ~3) __builtin_trap();

    // Once a complete file has been checked, writing and reading no longer
    // change anything.
    const std::string text1 = parameterFileText(db, options);
    readParameterText(text1, db, options, host);
    const std::string text2 = parameterFileText(db, options);
    if (first.banner == kBannerDataAndParametersLoaded && text1 != text2) __builtin_trap();
    const ParameterReadResult again = readParameterText(text2, db, options, host);
    if (again.banner != kBannerDataAndParametersLoaded || !again.messages.empty()) __builtin_trap();
    if (parameterFileText(db, options) != text2) __builtin_trap();
    return 0;
}
