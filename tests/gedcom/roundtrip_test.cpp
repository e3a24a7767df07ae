#include "core/dump.h"
#include "core/text.h"
#include "gedcom/datenormaliser.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"

#include "fuzz/gedcomroundtrip.h"
#include "support/familybuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kinloft {
namespace {

std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Saves the database as an ordinary save would and reads the text back.
std::string saveAndReload(Database &db, Database &back) {
    GedcomTextRequest request;
    request.fileLine = "family.GED";
    request.date = db.fileUpdatedDate;
    request.header = {db.originatorName, db.originatorAddress, db.originatorPhone};
    request.dateCheck = acceptingDateCheck();
    const std::string text = gedcomText(db, request);
    EXPECT_FALSE(readGedcomText(back, text, LoadMode::open));
    return text;
}

TEST(GedcomRoundTrip, TheProgramsOwnFileReadsBackUnchanged) {
    Database db;
    ASSERT_FALSE(readGedcomText(db, readFile(KINLOFT_SOURCE_DIR "/data/sample.ged"), LoadMode::open));
    ASSERT_EQ(db.lastIndividual, 40);
    Options options;
    const std::string before = dumpDatabase(db, options);
    Database back;
    const std::string text = saveAndReload(db, back);
    EXPECT_EQ(dumpDatabase(back, options), before);
    // Saving what was read back writes the same text again.
    Database again;
    EXPECT_TRUE(saveAndReload(back, again) == text);
}

// A file from another program: what a save changes is the surname's case,
// the dates' form, christening dates and records the program does not keep.
TEST(GedcomRoundTrip, AnotherProgramsFileKeepsItsPeopleAndLinks) {
    const std::string file =
        "0 HEAD\n1 SOUR OTHER\n1 CHAR UTF-8\n0 @N1@ NOTE A shared note\n1 CONT that is skipped\n"
        "0 @I1@ INDI\n1 NAME Johann /Bäcker/\n1 SEX M\n1 BIRT\n2 DATE 24 MAY 1819\n2 PLAC Köln\n"
        "1 CHR\n2 DATE 30 MAY 1819\n1 DEAT\n2 SOUR @S1@\n1 FAMS @F1@\n"
        "1 CHAN\n2 DATE 21 Jul 2008\n"
        "0 @I2@ INDI\n1 NAME Anna /Weiß/\n1 SEX F\n1 NOTE Baker's wife/moved 1850\n1 FAMS @F1@\n"
        "0 @I3@ INDI\n1 NAME Karl /Bäcker/\n1 FAMC @F1@\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE abt 1840\n"
        "0 @S1@ SOUR\n1 TITL Kirchenbuch\n0 TRLR\n";
    Database db;
    ASSERT_FALSE(readGedcomText(db, file, LoadMode::open));
    Options options;
    std::string expected = dumpDatabase(db, options);
    Database back;
    const std::string text = saveAndReload(db, back);
    EXPECT_NE(text.find("\r\n1 CHAR UTF-8\r\n"), std::string::npos);

    // Surnames are written in capitals, dates normalised, and a person of
    // unknown sex is written as such ("1 SEX U").
    const std::pair<std::string, std::string> changes[] = {
        {"I1.surname=Bäcker", "I1.surname=BÄCKER"},
        {"I1.birthDate=24 MAY 1819", "I1.birthDate=24 May 1819"},
        {"I2.surname=Weiß", "I2.surname=WEIß"},
        {"I3.surname=Bäcker\n", "I3.surname=BÄCKER\nI3.sex=1\n"},
        {"F1.marriageDate=abt 1840", "F1.marriageDate=c 1840"},
    };
    for (const auto &[from, to] : changes) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    }
    EXPECT_EQ(dumpDatabase(back, options), expected);
    EXPECT_EQ(back.individual(1).deathSource, "Kirchenbuch");
    EXPECT_EQ(back.individual(3).parentFamily, 1);
    EXPECT_EQ(back.family(1).children[1], 3);
}

// Save, load, save: the second file is the first byte for byte, for every
// GEDCOM file the tests hold, the sample file, and the shared collection of
// other programs' files beside the source tree when it is there.
TEST(GedcomRoundTrip, SavingWhatWasReadBackWritesTheSameFile) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files = {fs::path(KINLOFT_SOURCE_DIR) / "data" / "sample.ged"};
    for (const fs::path &folder : {fs::path(KINLOFT_SOURCE_DIR) / "tests" / "data",
                                  fs::path(KINLOFT_SOURCE_DIR) / "fuzz" / "corpus" / "gedcomreader",
                                  fs::path(KINLOFT_SOURCE_DIR) / ".." / "shared" / "data"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto &entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".ged")
                files.push_back(entry.path());
    }
    ASSERT_GE(files.size(), 10u);
    for (const fs::path &file : files) {
        SCOPED_TRACE(file.string());
        Database db;
        if (readGedcomText(db, readFile(file.string()), LoadMode::open)) continue;
        EXPECT_EQ(fuzz::checkRoundTrip(db), "");
    }
}

// The notes that changed a little on every save: long words, runs of
// blanks where a line breaks, blanks around the tree note's "/".
TEST(GedcomRoundTrip, NotesComeBackTheSameAfterEverySave) {
    const std::string a60(60, 'a');
    const struct {
        std::string tree, hidden;
    } cases[] = {
        {"", std::string(300, 'w')},
        {"", a60 + "      " + std::string(100, 'b') + "   end"},
        {"Vicar", std::string(68, 'x') + "  " + std::string(68, 'y') + "   z"},
        {std::string(100, 't'), "see " + std::string(120, 'h')},
        {"", "word " + std::string(64, 'c') + " " + std::string(3, ' ') + "tail"},
        // A "/" of the hidden note's own, with and without a tree note.
        {"", "born 3/4/1900, see and/or"},
        {"", std::string(70, 'u') + " http://example.org/a/b"},
        {"Tree", "a/b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tree + "|" + c.hidden);
        Database db;
        Individual &ind = test::addPerson(db, 1, "Ann", "Lee", 'F');
        ind.treeNote = c.tree;
        ind.hiddenNote = c.hidden;
        Database back;
        const std::string first = saveAndReload(db, back);
        EXPECT_EQ(back.individual(1).treeNote, c.tree);
        EXPECT_EQ(back.individual(1).hiddenNote, c.hidden);
        Database again;
        EXPECT_TRUE(saveAndReload(back, again) == first);
    }
}

} // namespace
} // namespace kinloft
