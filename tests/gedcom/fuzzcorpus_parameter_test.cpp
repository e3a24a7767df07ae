// Replays the parameter-file fuzz corpus (and any crash inputs saved beside
// it) through the reader under the test build's sanitizers, with the same
// write-and-read-back checks as the fuzz target.

#include "fuzz/parameterfilecheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kinloft {
namespace {

namespace fs = std::filesystem;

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
        Database family = fuzz::smallFamily();
        EXPECT_EQ(fuzz::checkParameterInput(bytes, family), "");
        ++replayed;
    }
    EXPECT_GE(replayed, 5);
}

} // namespace
} // namespace kinloft
