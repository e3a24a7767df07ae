// Replays the parameter-file fuzz corpus (and any crash inputs saved beside
// it) through the reader under the test build's sanitizers, with the same
// write-and-read-back checks as the fuzz target.

#include "gedcom/gedcomreader.h"
#include "gedcom/parameterfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kinloft {
namespace {

namespace fs = std::filesystem;

class CorpusHost : public OptionsHost {
public:
    explicit CorpusHost(bool alefbet) : m_alefbet(alefbet) {}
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

TEST(ParameterFileCorpus, EveryInputReadsAndWritesBackStably) {
    const fs::path folder = fs::path(KINLOFT_SOURCE_DIR) / "fuzz" / "corpus" / "parameterfile";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int replayed = 0;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        CorpusHost host(bytes.size() % 2 == 0);
        Database db;
        db.lastIndividual = 12;
        for (int n = 1; n <= 12; ++n) {
            db.individual(n).surname = "Name" + std::to_string(n);
            db.individual(n).sex = 'F';
            db.individual(n).printTags = static_cast<std::int16_t>(n % 4);
        }
        Options options;
        options.resetToDefaults(host);
        const ParameterReadResult first = readParameterText(bytes, db, options, host);
        for (int n = 1; n <= 13; ++n)
            EXPECT_EQ(db.individual(n).printTags & ~3, 0);

        const std::string text1 = parameterFileText(db, options);
        readParameterText(text1, db, options, host);
        const std::string text2 = parameterFileText(db, options);
        if (first.banner == kBannerDataAndParametersLoaded) {
            EXPECT_EQ(text1, text2);
        }
        const ParameterReadResult again = readParameterText(text2, db, options, host);
        EXPECT_EQ(again.banner, kBannerDataAndParametersLoaded);
        EXPECT_TRUE(again.messages.empty());
        EXPECT_EQ(parameterFileText(db, options), text2);
        ++replayed;
    }
    EXPECT_GE(replayed, 5);
}

} // namespace
} // namespace kinloft
