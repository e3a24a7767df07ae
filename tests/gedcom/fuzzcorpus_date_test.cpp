// Replays the date normaliser's fuzz corpus under the test build's
// sanitizers: every input ends with a result that fits a date field.

#include "core/text.h"
#include "gedcom/datenormaliser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kinloft {
namespace {

TEST(DateNormaliserCorpus, EveryInputGivesAResultThatFits) {
    const std::filesystem::path folder =
        std::filesystem::path(KINLOFT_SOURCE_DIR) / "fuzz" / "corpus" / "datenormaliser";
    int replayed = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(text);
        const std::string result = normalise(text);
        EXPECT_FALSE(result.empty());
        EXPECT_LE(characterCount(result), std::max<std::size_t>(20, characterCount(trimmed(text))));
        ++replayed;
    }
    EXPECT_GE(replayed, 10);
}

} // namespace
} // namespace kinloft
