// Inputs a careless or hostile file can hold: things that are not files,
// very long texts, very many pointers, a character set decided late.

#include "core/text.h"
#include "gedcom/gedcomlines.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/sourcetable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <sys/stat.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;

class GedcomInput : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("kinloft-input-" + std::to_string(std::random_device{}()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    Database m_db;
    Options m_options;
    OptionsHost m_host;
};

// A device that reads for ever and a FIFO nobody writes to are refused at
// once, and the database stays as it was.
TEST_F(GedcomInput, SomethingThatIsNotARegularFileIsRefusedWithoutWaiting) {
    const std::string fifo = (m_folder / "pipe.ged").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    m_db.lastIndividual = 4;
    m_db.individual(4).surname = "Kept";
    for (const std::string &path : {std::string("/dev/zero"), fifo}) {
        SCOPED_TRACE(path);
        for (const LoadMode mode : {LoadMode::open, LoadMode::append}) {
            const LoadResult result = loadGedcomFile(m_db, m_options, m_host, path, mode);
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.failure->description, path + " is not a regular file");
            EXPECT_EQ(result.banner, "Load cancelled ... " + path +
                                         " is not a regular file ... please select from the "
                                         "menu or toolbar");
            EXPECT_EQ(m_db.lastIndividual, 4);
            EXPECT_EQ(m_db.individual(4).surname.str(), "Kept");
        }
    }
}

// One note of 100,000 continuation lines is built whole; a "/" in a
// continuation moves the text before it into the tree note.
TEST_F(GedcomInput, NoteOfAHundredThousandLinesIsReadWhole) {
    std::string file = "0 @I1@ INDI\r\n1 NAME A /B/\r\n1 NOTE start\r\n";
    std::string hidden = "start";
    for (int i = 0; i < 100'000; ++i) {
        const std::string piece = "piece " + std::to_string(i) + " of a long story";
        file += (i % 2 ? "2 CONT " : "2 CONC ") + piece + "\r\n";
        // CONT joins with a blank, CONC without one.
        if (i % 2) hidden += ' ';
        hidden += piece;
    }
    file += "2 CONT tail/hidden end\r\n0 @I2@ INDI\r\n1 NAME C /D/\r\n0 TRLR\r\n";
    const std::string path = (m_folder / "note.ged").string();
    std::ofstream(path, std::ios::binary) << file;
    const LoadResult result = loadGedcomFile(m_db, m_options, m_host, path, LoadMode::open);
    ASSERT_TRUE(result.ok()) << result.failure->description;
    EXPECT_EQ(m_db.individual(1).treeNote, hidden + " tail");
    EXPECT_EQ(m_db.individual(1).hiddenNote, "hidden end");
    EXPECT_EQ(m_db.individual(2).surname.str(), "D");
}

// Continuations that carry a "/" each split the note again: the tree note
// is the text before the latest one (a continuation joins with a blank,
// which only a split trims).
TEST_F(GedcomInput, EveryContinuationWithASlashSplitsTheNoteAgain) {
    std::string file = "0 @I1@ INDI\n1 NOTE a/b";
    for (int i = 0; i < 50'000; ++i)
        file += "\n2 CONC x" + std::to_string(i) + "/";
    file += "\n2 CONT last\n";
    ASSERT_FALSE(readGedcomText(m_db, file, LoadMode::open));
    EXPECT_EQ(m_db.individual(1).treeNote, "x49999");
    EXPECT_EQ(m_db.individual(1).hiddenNote, " last");
}

// 30,000 people each name a source that no record has, among 30,000
// source records: every pointer stays as written, and the one that names a
// record gets its title.
TEST_F(GedcomInput, ManyUnmatchedSourcePointersAmongManySources) {
    std::string file;
    for (int n = 1; n <= 30'000; ++n)
        file += "0 @I" + std::to_string(n) + "@ INDI\n1 BIRT\n2 SOUR @S99999@\n";
    file += "0 @I30001@ INDI\n1 DEAT\n2 SOUR @S17@\n";
    for (int s = 1; s <= 30'000; ++s)
        file += "0 @S" + std::to_string(s) + "@ SOUR\n1 TITL Register " + std::to_string(s) + "\n";
    ASSERT_FALSE(readGedcomText(m_db, file, LoadMode::open));
    EXPECT_EQ(m_db.individual(1).birthSource, "@S99999@");
    EXPECT_EQ(m_db.individual(30'000).birthSource, "@S99999@");
    EXPECT_EQ(m_db.individual(30'001).deathSource, "Register 17");
}

// A citation names the first record whose identifier text holds all of it.
TEST(SourceTable, CitationNamesTheFirstRecordWhoseIdentifierHoldsIt) {
    SourceTable table;
    const char *rows[][2] = {{"@S1@ SOUR", "One"},
                             {"@S12@ SOUR", "Twelve"},
                             {"@S1@ SOUR again", "Again"},
                             {"@X@S7@ SOUR", "Seven"},
                             {"@S3 SOUR", "Open"}};
    for (const auto &row : rows) {
        table.add(row[0]);
        table.last().title = row[1];
    }
    struct Case {
        const char *citation;
        const char *title; // nullptr: no record
    } cases[] = {
        {"@S1@", "One"},          {"@S12@", "Twelve"},    {"@S2@", nullptr},      {"@S1", "One"},
        {"@S7@", "Seven"},        {"S12@", "Twelve"},     {"@S1@@S12@", nullptr}, {"@S3", "Open"},
        {"@S1@ SOUR a", "Again"}, {"@S12@ SO", "Twelve"}, {"@S99999@", nullptr},
    };
    for (int pass = 0; pass < 2; ++pass) // found again from what was looked up first
        for (const Case &c : cases) {
            SCOPED_TRACE(c.citation);
            const std::string *title = table.titleFor(c.citation);
            if (c.title) {
                ASSERT_NE(title, nullptr);
                EXPECT_EQ(*title, c.title);
            } else {
                EXPECT_EQ(title, nullptr);
            }
        }
}

// One stray byte in a large UTF-8 file garbles its own line and no other,
// and the load report counts that line; in an append too.
TEST(GedcomCharset, StrayByteGarblesOnlyItsLine) {
    std::string file = "0 HEAD\r\n1 CHAR UTF-8\r\n";
    for (int n = 1; n <= 1000; ++n)
        file += "0 @I" + std::to_string(n) + "@ INDI\r\n1 NAME Zo\xC3\xAB /M\xC3\xBCller/\r\n" +
                (n == 700 ? "1 NOTE caf\xE9\r\n" : "1 NOTE na\xC3\xAFve\r\n");
    const long strayLine = 2 + 699 * 3 + 3;
    for (const LoadMode mode : {LoadMode::open, LoadMode::append}) {
        SCOPED_TRACE(mode == LoadMode::open ? "open" : "append");
        Database db;
        db.lastIndividual = 2;
        db.individual(2).surname = "Before";
        LoadReport report;
        ASSERT_FALSE(readGedcomText(db, file, mode, &report));
        const int offset = mode == LoadMode::open ? 0 : 2;
        int garbled = 0;
        for (int n = 1 + offset; n <= 1000 + offset; ++n) {
            const Individual &ind = db.individual(n);
            garbled += displayName(ind) != "Zo\xC3\xAB M\xC3\xBCller";
            garbled += ind.hiddenNote != (n == 700 + offset ? "caf\xC3\xA9" : "na\xC3\xAFve");
        }
        EXPECT_EQ(garbled, 0);
        EXPECT_EQ(loadReportLines(report),
                  std::vector<std::string>{"1\tlines that are not UTF-8, read as Windows-1252\t" +
                                           std::to_string(strayLine)});
        EXPECT_EQ(db.individual(2).surname.str(), mode == LoadMode::open ? "M\xC3\xBCller" : "Before");
    }
}

// The check made while lines are split agrees with isValidUtf8: every pair
// of bytes, the edges of every longer lead byte, and random texts.
TEST(GedcomCharset, LineCheckAgreesWithTheUtf8Rule) {
    const auto agree = [](const std::string &bytes) {
        ASSERT_EQ(isUtf8Text(bytes), isValidUtf8(bytes)) << testing::PrintToString(bytes);
    };
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            agree({static_cast<char>(a), static_cast<char>(b)});
    const int edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (int lead = 0xE0; lead <= 0xFF; ++lead)
        for (int second = 0; second < 256; ++second)
            for (int third : edges)
                for (int fourth : edges)
                    agree({static_cast<char>(lead), static_cast<char>(second),
                           static_cast<char>(third), static_cast<char>(fourth)});
    std::mt19937 random(7);
    const char *pieces[] = {"a",    "\xC3\xA9",     "\xE2\x82\xAC",     "\xF0\x9F\x98\x80", "\x80",
                            "\xC3", "\xED\xA0\x80", "\xF4\x90\x80\x80", "0123456789abcdef"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int i = std::uniform_int_distribution<int>(0, 40)(random); i > 0; --i)
            text += pieces[std::uniform_int_distribution<int>(0, 8)(random)];
        agree(text);
    }
}

} // namespace
} // namespace kinloft
