/*
 * Tests the GEDCOM export at two levels. First, the pure conversions, exportedDate and
 * hebrewFromKeyCodes, are checked against tables. Second, whole files are checked: linesOf splits
 * the exported text at CR LF, recordOf picks out one level-0 record, and request builds a fixed
 * ExportRequest that reads stored dates with the date normaliser. The ExportedFamily fixture fills
 * one person's fields and exports once in SetUp, and its tests inspect the lines, the pointers and
 * a read-back into a new database. Separate tests cover note splitting and the File menu command,
 * run through a Session with a scripted UI and a scratch folder.
 */
#include "export/gedcomexport.h"

#include "core/text.h"
#include "gedcom/datenormaliser.h"
#include "gedcom/gedcomreader.h"
#include "mainwindow/session.h"
#include "support/familybuilder.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;

// Every line must end in CR LF. Text after the last CR LF records a failure and is dropped. Empty
// text gives no lines.
std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The lines from `first` to the next line of level 0 (not included).
std::vector<std::string> recordOf(const std::vector<std::string> &lines, const std::string &first) {
    std::vector<std::string> record;
    bool in = false;
    for (const std::string &line : lines) {
        // Every "0 " line either starts the wanted record or ends it, because in is set only on an
        // exact match with first. If first never appears the result is empty. If it appears twice,
        // both records are gathered.
        if (line.starts_with("0 ")) in = line == first;
        if (in) record.push_back(line);
    }
    return record;
}

// The header address holds a CR LF, which the SUBM record must write as an ADDR line followed by a
// CONT line. hebrew only sets hebrewForeignNames.
ExportRequest request(bool hebrew = false) {
    ExportRequest r;
    r.fileLine = "family export.ged";
    r.date = "13 DEC 2026";
    r.header = {"Ann Author", "1 High St\r\nTown", "0123"};
    r.hebrewForeignNames = hebrew;
    r.readDate = [](std::string_view date) { return normalise(date); };
    return r;
}

// With the normaliser, stored forms become GEDCOM words: "c" gives ABT, Bef gives BEF, and months
// are upper-cased. Text that is not a date is written as a bracketed date phrase, so "45" gives
// "(45)". Text already bracketed stays as it is, and empty stays empty.
TEST(GedcomExport, DatesAreWrittenInGedcomsGrammar) {
    const StoredDateReader read = [](std::string_view date) { return normalise(date); };
    const struct {
        const char *stored;
        const char *written;
    } cases[] = {
        {"", ""},
        {"12 Mar 1900", "12 MAR 1900"},
        {"Mar 1900", "MAR 1900"},
        {"1900", "1900"},
        {"c 1886", "ABT 1886"},
        {"Bef 12 Mar 1900", "BEF 12 MAR 1900"},
        {"Aft 1900", "AFT 1900"},
        {"c Jan 1900", "ABT JAN 1900"},
        {"c Oct 1900", "ABT OCT 1900"},
        {"12.3.1900", "12 MAR 1900"}, // stored as typed in another program's file
        {"abt 1900", "ABT 1900"},
        {"BET 1900 AND 1910", "BET 1900 AND 1910"},
        {"est 1900", "EST 1900"},
        {"@#DJULIAN@ 1 MAR 1638", "@#DJULIAN@ 1 MAR 1638"},
        {"(in the war)", "(in the war)"},
        {"Christmas 1900", "(Christmas 1900)"},
        {"?", "(?)"},
        {"45", "(45)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(exportedDate(c.stored, read), c.written);
    }
    // Without the normaliser only GEDCOM's own dates are dates.
    EXPECT_EQ(exportedDate("c 1900", {}), "(c 1900)");
    EXPECT_EQ(exportedDate("12 mar 1900", {}), "12 MAR 1900");
}

// The expected output runs in the reverse of the stored order: "21 X" gives the letter last, and
// the digits come out as "12". Characters the mapping does not cover are copied unchanged.
TEST(GedcomExport, HebrewKeyCodesBecomeHebrewLettersInTypingOrder) {
    const struct {
        std::string stored, hebrew;
    } cases[] = {
        // "abc" typed: the field holds 34, 80, 125 (the last letter first).
        {"\"P}", "\u05E9\u05E0\u05D1"},
        // Capitals give final forms: M gives 74, shown as final tsadi.
        {"J", "\u05E5"},
        {"GH", "\u05DE\u05DD"}, // mem then final mem
        {"21 X", "\u05D0 12"},  // digits and the blank are kept
        {"", ""},
        {"é", "é"}, // a character the keyboard cannot give is kept
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(hebrewFromKeyCodes(c.stored), c.hebrew);
    }
}

// Person 1 fills almost every field. Number 3 is left unused. The export asks for Hebrew foreign
// names, so foreignName is written as a religious NAME.
class ExportedFamily : public ::testing::Test {
protected:
    void SetUp() override {
        Individual &john = addPerson(db, 1, "John", "McLeod", 'M');
        john.alias = "Jack";
        john.foreignName = "\"P}";
        john.occupation = "Smith";
        john.address = "4 Mill Lane\r\nWexcombe";
        john.phone = "555 1234";
        john.birthDate = "c 1886";
        john.birthPlace = "Leeds";
        john.birthSource = "Parish register";
        john.deathDate = "Christmas 1950";
        john.deathSource = "Parish register";
        john.burialPlace = "Leeds";
        john.treeNote = "Vicar";
        john.hiddenNote = "see letters";
        addPerson(db, 2, "Mary", "Zieliński", 'F');
        addPerson(db, 4, "Tom", "McLeod", 'M');
        Family &fam = addFamily(db, 1, 1, 2, {4});
        fam.marriageDate = "Bef 1910";
        fam.marriageSource = "Banns";
        fam.familyNotes = "Married in church";
        // The text is built once here. A test that changes db must export again, as the pointer
        // test does.
        text = exportedGedcomText(db, request(true));
        lines = linesOf(text);
    }

    Database db;
    std::string text;
    std::vector<std::string> lines;
};

TEST_F(ExportedFamily, HeaderIsGedcom551WithASubmitter) {
    const std::vector<std::string> head(lines.begin(), lines.begin() + 11);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "0 HEAD", "1 SOUR KINLOFT", "2 VERS 4.00", "2 NAME Kinloft",
                        "1 DATE 13 DEC 2026", "1 SUBM @SUBM@", "1 FILE family export.ged", "1 GEDC",
                        "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8"}));
    EXPECT_EQ(recordOf(lines, "0 @SUBM@ SUBM"),
              (std::vector<std::string>{"0 @SUBM@ SUBM", "1 NAME Ann Author", "1 ADDR 1 High St",
                                        "2 CONT Town", "1 PHON 0123"}));
    EXPECT_EQ(lines.back(), "0 TRLR");
}

TEST_F(ExportedFamily, EveryFieldOfAPersonIsWritten) {
    // Each source text becomes one SOUR record: "Parish register", used for both birth and death,
    // points both times to @S1@. treeNote and hiddenNote share one NOTE, joined by "/". The
    // address sits under RESI with its CONT at level 3. The death date is not a date, so it is
    // bracketed.
    EXPECT_EQ(recordOf(lines, "0 @I1@ INDI"),
              (std::vector<std::string>{
                  "0 @I1@ INDI", "1 NAME John /McLeod/", "1 NAME Jack", "2 TYPE aka",
                  "1 NAME \u05E9\u05E0\u05D1", "2 TYPE religious", "1 SEX M", "1 OCCU Smith",
                  "1 RESI", "2 ADDR 4 Mill Lane", "3 CONT Wexcombe", "2 PHON 555 1234", "1 BIRT",
                  "2 DATE ABT 1886", "2 PLAC Leeds", "2 SOUR @S1@", "1 DEAT",
                  "2 DATE (Christmas 1950)", "2 SOUR @S1@", "1 BURI", "2 PLAC Leeds",
                  "1 NOTE Vicar/see letters", "1 FAMS @F1@"}));
    // Surnames as typed, in any script.
    EXPECT_EQ(recordOf(lines, "0 @I2@ INDI")[1], "1 NAME Mary /Zieliński/");
    EXPECT_EQ(recordOf(lines, "0 @F1@ FAM"),
              (std::vector<std::string>{"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I4@",
                                        "1 MARR", "2 DATE BEF 1910", "2 SOUR @S2@",
                                        "1 NOTE Married in church"}));
    EXPECT_EQ(recordOf(lines, "0 @S1@ SOUR"),
              (std::vector<std::string>{"0 @S1@ SOUR", "1 TITL Parish register"}));
    EXPECT_EQ(recordOf(lines, "0 @S2@ SOUR"), (std::vector<std::string>{"0 @S2@ SOUR", "1 TITL Banns"}));
}

TEST_F(ExportedFamily, EveryPointerNamesARecordOfTheFile) {
    // Individual 3 is a blank slot, and a link to it or to a missing family
    // is left out.
    db.individual(4).parentFamily = 1;
    // Child slot 2 points at the blank number 3, and spouse slot 2 at family 7, which does not
    // exist. Setting marriageCount to 2 makes that second slot one that is read.
    db.family(1).children[2] = 3;
    db.individual(2).spouseFamilies[2] = 7;
    db.individual(2).marriageCount = 2;
    const std::vector<std::string> again = linesOf(exportedGedcomText(db, request()));
    std::set<std::string> records;
    for (const std::string &line : again)
        if (line.starts_with("0 @")) records.insert(line.substr(2, line.find('@', 3) - 1));
    int pointers = 0;
    for (const std::string &line : again) {
        // Level-0 lines define records and are skipped. On any other line, the text after " @"
        // must be one of those keys; "1 HUSB @I1@" gives "@I1@".
        const std::size_t at = line.find(" @", 1);
        if (line.starts_with("0 ") || at == std::string::npos) continue;
        const std::string pointer = line.substr(at + 1);
        SCOPED_TRACE(line);
        EXPECT_TRUE(records.count(pointer)) << pointer;
        ++pointers;
    }
    // The lower bound keeps the check from passing with no pointers at all.
    EXPECT_GE(pointers, 10);
}

TEST_F(ExportedFamily, OtherProgramsFieldsReadBackIntoKinloft) {
    Database back;
    // The test expects the reader to return false for this file.
    ASSERT_FALSE(readGedcomText(back, text, LoadMode::open));
    const Individual &john = back.individual(1);
    EXPECT_EQ(john.forenames, "John");
    EXPECT_EQ(john.surname, "McLeod");
    // The joined NOTE must split back into treeNote and hiddenNote at the "/".
    EXPECT_EQ(john.treeNote, "Vicar");
    EXPECT_EQ(john.hiddenNote, "see letters");
    EXPECT_EQ(john.birthPlace, "Leeds");
    EXPECT_EQ(john.birthSource, "Parish register");
    EXPECT_EQ(back.family(1).children[1], 4);
    EXPECT_EQ(back.individual(2).surname, "Zieliński");
}

// The note holds a 450-letter word, longer than a line, so it must be broken inside; 300 "@" that
// are doubled on writing; a run of short words; and line ends written both as CR LF and as LF. The
// inner blanks of "third   line" must survive.
TEST(GedcomExport, NotesBreakOnlyAtTheirLinesAndInsideLongWords) {
    Database db;
    Individual &ind = addPerson(db, 1, "Ann", "Lee", 'F');
    std::string hidden = std::string(450, 'w') + " short " + std::string(300, '@');
    for (int i = 0; i < 40; ++i) hidden += " word" + std::to_string(i);
    hidden += "\r\nsecond line\nthird   line";
    ind.hiddenNote = hidden;
    const std::string text = exportedGedcomText(db, request());
    std::string joined;
    bool inNote = false;
    for (const std::string &line : linesOf(text)) {
        // GEDCOM limits each line to 255 characters.
        EXPECT_LE(characterCount(line), 255u);
        // Each "@" of a text is written twice.
        std::string value;
        // Each value starts after a seven-character prefix such as "1 NOTE " or "2 CONC ". A
        // doubled "@" is read back as one, and a lone "@" in a note line is a failure.
        for (std::size_t i = 7; i < line.size(); ++i) {
            value += line[i];
            if (line[i] != '@') continue;
            if (i + 1 < line.size() && line[i + 1] == '@') ++i;
            else if (inNote || line.starts_with("1 NOTE ")) ADD_FAILURE() << "a single @: " << line;
        }
        if (line.starts_with("1 NOTE ")) {
            inNote = true;
            joined = value;
        } else if (inNote && line.starts_with("2 CONC ")) {
            // A CONC break may not fall beside a blank, because a blank at the end or start of a
            // line could be lost on reading.
            EXPECT_NE(line.back(), ' ');
            EXPECT_NE(line[7], ' ');
            joined += value;
        } else if (inNote && line.starts_with("2 CONT ")) {
            joined += "\n" + value;
        } else {
            inNote = false;
        }
    }
    // The stored CR LF counts as one line break, the same as LF, so the expected text uses "\n".
    std::string expected = hidden;
    expected.replace(expected.find("\r\n"), 2, "\n");
    EXPECT_EQ(joined, expected);
}

// The File menu's item: the shared save step, then the file; the family in
// memory is not changed.
TEST(GedcomExport, FileMenuWritesTheChosenFile) {
    test::ScratchFolder scratch;
    test::ScriptedUi ui;
    OptionsHost host;
    Session session{ui, host};
    session.startUp();
    session.view.fileInMemory = true;
    session.currentFileName = "family.ged";
    addPerson(session.db, 1, "Ann", "Lee", 'F').birthDate = "c 1900";
    // The chosen path has no extension, and the file is looked for with ".ged" added.
    const std::string path = (scratch.path() / "others").string();
    ui.files = {path};
    session.command(Command::exportGedcom);
    EXPECT_EQ(session.view.actionBanner, kBannerExported);
    const std::string written = test::readAll(path + ".ged");
    EXPECT_NE(written.find("\r\n1 NAME Ann /Lee/\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\n2 DATE ABT 1900\r\n"), std::string::npos);
    // The written file has ABT, but the family in memory keeps "c 1900" and is not marked changed.
    EXPECT_EQ(session.db.individual(1).birthDate, "c 1900");
    EXPECT_EQ(session.dataChanged, 0);

    // Cancelling the dialog writes nothing and says so.
    ui.files = {std::nullopt};
    // nullopt in ui.files stands for a dialog closed without choosing a file.
    session.command(Command::exportGedcom);
    EXPECT_EQ(session.view.actionBanner,
              "Export cancelled ... no file was chosen ... please select from the menu or toolbar");
    // A write that fails is told.
    ui.files = {(scratch.path() / "missing" / "x.ged").string()};
    // The folder "missing" does not exist in the scratch folder, so the write fails. The banner
    // starts with "Export cancelled " and the last UI message is a tell.
    session.command(Command::exportGedcom);
    EXPECT_EQ(session.view.actionBanner.rfind("Export cancelled ", 0), 0u);
    ASSERT_FALSE(ui.transcript.empty());
    EXPECT_EQ(ui.transcript.back().rfind("tell \"Export was unsuccessful\"", 0), 0u);
}

} // namespace
} // namespace kinloft
