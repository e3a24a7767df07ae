// Replays the GEDCOM reader's fuzz corpus (and any crash inputs saved beside
// it) through the reader under the test build's sanitizers: each input is
// opened, then appended to what it gave, and the tables must stay sound; a
// file that opens is written and read back unchanged.

#include "gedcom/gedcomreader.h"

#include "fuzz/gedcomroundtrip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kinloft {
namespace {

namespace fs = std::filesystem;

void expectSoundTables(const Database &db) {
    EXPECT_GE(db.lastIndividual, 0);
    EXPECT_LE(db.lastIndividual, db.individualCapacity());
    EXPECT_GE(db.lastFamily, 0);
    EXPECT_LE(db.lastFamily, db.familyCapacity());
    // Entry 0 never holds a record.
    const Individual &none = db.individual(0);
    EXPECT_FALSE(none.inUse());
    EXPECT_TRUE(none.forenames.empty() && none.surname.empty() && none.hiddenNote.empty());
    EXPECT_EQ(none.marriageCount, 0);
    EXPECT_EQ(db.family(0).childCount, 0);
    EXPECT_EQ(db.family(0).husband, 0);
    for (int n = 1; n <= db.lastIndividual; ++n) {
        EXPECT_GE(db.individual(n).marriageCount, 0);
        EXPECT_LE(db.individual(n).marriageCount, kMaxMarriages);
    }
    for (int f = 1; f <= db.lastFamily; ++f) {
        EXPECT_GE(db.family(f).childCount, 0);
        EXPECT_LE(db.family(f).childCount, kMaxChildren);
    }
}

TEST(GedcomReaderCorpus, EveryInputLoadsOrFailsCleanly) {
    const fs::path folder = fs::path(KINLOFT_SOURCE_DIR) / "fuzz" / "corpus" / "gedcomreader";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int replayed = 0;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        Database db;
        const auto opened = readGedcomText(db, bytes, LoadMode::open);
        if (opened) {
            EXPECT_FALSE(opened->description.empty());
            EXPECT_GT(opened->line, 0);
        }
        expectSoundTables(db);
        if (!opened) EXPECT_EQ(fuzz::checkRoundTrip(db), "");
        const int before = db.lastIndividual;
        const auto appended = readGedcomText(db, bytes, LoadMode::append);
        if (!appended) {
            EXPECT_GE(db.lastIndividual, before);
        }
        expectSoundTables(db);
        ++replayed;
    }
    EXPECT_GE(replayed, 5);
}

} // namespace
} // namespace kinloft
