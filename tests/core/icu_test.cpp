#include "core/icu.h"

#include "core/collation.h"
#include "core/database.h"
#include "gedcom/gedcomreader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace kinloft {
namespace {

// Each check below runs in a fresh process (gtest runs the binary again for
// it), so no earlier test has loaded ICU: what loads it is the check alone.
// A check ends the process with 0 when all went as it should.

[[noreturn]] void loadUtf8ThenOrderNames() {
    Database db;
    const auto failure = readGedcomText(
        db,
        "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Zo\xC3\xAB /\xC3\x89mond/\r\n0 TRLR\r\n",
        LoadMode::open);
    const bool loadedByTheLoad = icuLoaded();
    const std::vector<std::string_view> names = {"Zo\xC3\xAB", "\xC3\x89MOND", "EMOND"};
    const bool ordered = collationOrder(names) == std::vector<std::uint32_t>{2, 1, 0};
    std::exit(!failure && db.lastIndividual == 1 && !loadedByTheLoad && ordered && icuLoaded() ? 0
                                                                                               : 1);
}

[[noreturn]] void loadAnsel() {
    Database db;
    // ANSEL's acute accent (E2) before the letter it goes with.
    const auto failure = readGedcomText(db,
                                        "0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME Ren\xE2"
                                        "e /D/\r\n0 TRLR\r\n",
                                        LoadMode::open);
    const bool composed = db.lastIndividual == 1 && db.individual(1).forenames == "Ren\xC3\xA9";
    std::exit(!failure && composed && icuLoaded() ? 0 : 1);
}

class IcuLoading : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(IcuLoading, AUtf8LoadLeavesTheLibrariesAloneUntilNamesAreOrdered) {
    EXPECT_EXIT(loadUtf8ThenOrderNames(), testing::ExitedWithCode(0), "");
}

TEST_F(IcuLoading, AnAnselFileLoadsThemForItsAccents) {
    EXPECT_EXIT(loadAnsel(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kinloft
