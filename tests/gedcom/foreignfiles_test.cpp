// Files other programs write: identifiers that do not fit the numbering,
// further NAME lines, links past the limits, character sets, phones and
// residences, shared notes, and the report of what a load did not keep.

#include "core/linkcheck.h"
#include "gedcom/charsets.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"
#include "gedcom/loadreport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using Lines = std::vector<std::string>;

std::string fixture(const char *name) {
    std::ifstream in(std::string(KINLOFT_TEST_DATA) + "/reader/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opens the text, expecting success; the report's lines in `report`.
Database openText(std::string_view text, Lines *report = nullptr) {
    Database db;
    LoadReport loadReport;
    const auto failure = readGedcomText(db, text, LoadMode::open, &loadReport);
    EXPECT_FALSE(failure) << failure->description;
    if (report) *report = loadReportLines(loadReport);
    return db;
}

std::string spouses(const Individual &ind) {
    std::string out;
    for (int i = 1; i <= ind.marriageCount; ++i)
        out += (i > 1 ? "," : "") + std::to_string(ind.spouseFamilies[static_cast<std::size_t>(i)]);
    return out;
}

std::string children(const Family &fam) {
    std::string out;
    for (int c = 1; c <= fam.childCount; ++c)
        out += (c > 1 ? "," : "") + std::to_string(fam.children[static_cast<std::size_t>(c)]);
    return out;
}

TEST(ForeignFiles, GrampsStyleFileLoadsWithItsLinksAddressesAndSharedNotes) {
    Lines report;
    const Database db = openText(fixture("gramps-style.ged"), &report);
    // I0001 and I0002 keep their numbers; I0000 takes the next free one.
    ASSERT_EQ(db.lastIndividual, 3);
    ASSERT_EQ(db.lastFamily, 1);
    const Individual &agnes = db.individual(3);
    EXPECT_EQ(displayName(agnes), "Agnes Calder");
    EXPECT_EQ(agnes.alias, "Nan");
    EXPECT_EQ(agnes.birthSource, "Parish register of Kirkby");
    EXPECT_EQ(agnes.address, "3 Mill Lane Kirkby");
    EXPECT_EQ(agnes.phone, "01946 555");
    EXPECT_EQ(agnes.treeNote, "Ran the mill");
    EXPECT_EQ(agnes.hiddenNote, "after her husband's death and kept its books until 1930.");
    const Individual &robert = db.individual(1);
    EXPECT_EQ(robert.phone, "01946 777");
    EXPECT_EQ(robert.address, "");
    EXPECT_EQ(robert.hiddenNote, "Joiner. Served in the militia as a young man.");
    EXPECT_EQ(db.individual(2).parentFamily, 1);
    const Family &fam = db.family(1);
    EXPECT_EQ(fam.husband, 1);
    EXPECT_EQ(fam.wife, 3);
    EXPECT_EQ(children(fam), "2");
    // The divorce line came before the note that replaced the notes.
    EXPECT_EQ(fam.familyNotes, "Parted after the mill fire. (div)");
    EXPECT_EQ(spouses(agnes), "1");
    EXPECT_EQ(checkLinks(db), Lines{});
    EXPECT_EQ(report,
              (Lines{"1\tindividual records renumbered: their identifiers do not fit Kinloft's "
                     "numbers\t13",
                     "1\tfamily records renumbered: their identifiers do not fit Kinloft's "
                     "numbers\t57",
                     "1\tfurther NAME lines kept as the alias\t17",
                     "1\tNOTE records that no individual or family points to\t74",
                     "1\tCHAN lines: Kinloft has no field for them\t34",
                     "1\tEVEN lines: Kinloft has no field for them\t54",
                     "1\tFAMC.PEDI lines: Kinloft has no field for them\t53",
                     "1\tNAME.TYPE lines: Kinloft has no field for them\t18",
                     "1\tRESI lines: Kinloft has no field for them\t44",
                     "1\tSOUR.PAGE lines: Kinloft has no field for them\t25",
                     "1\tAUTH lines of SOUR records: not kept\t67"}));
}

TEST(ForeignFiles, AnselLettersAreComposed) {
    const Database db = openText(fixture("ansel.ged"));
    EXPECT_EQ(displayName(db.individual(1)), "Ren\xC3\xA9 Dupr\xC3\xA9");
    EXPECT_EQ(db.individual(1).birthPlace, "Saint-\xC3\x89tienne");
    EXPECT_EQ(displayName(db.individual(2)), "Fran\xC3\xA7ois M\xC3\xBCller");
    // Two marks on one letter; a spacing letter of ANSEL's own.
    EXPECT_EQ(db.individual(2).occupation, "Ma\xE1\xBA\xA5tre \xC3\xA6");
    EXPECT_EQ(displayName(db.individual(3)), "\xC3\x86sa \xC5\xA0koda");
    // No letter q with caron: the mark follows the letter.
    EXPECT_EQ(db.individual(3).hiddenNote,
              "Letter q\xCC\x8C with no precomposed form; \xC5\x82odz");
}

TEST(ForeignFiles, AnselDecoding) {
    struct Case {
        const char *bytes;
        const char *utf8;
    } cases[] = {
        {"\xE2"
         "e",
         "\xC3\xA9"},
        {"plain", "plain"},
        {"\xE8"
         "A\xE8"
         "a",
         "\xC3\x84\xC3\xA4"},
        {"end\xE2", "end\xCC\x81"},          // a mark without a letter stays a mark
        {"\xC7\xC8", "\xC3\x9F\xE2\x82\xAC"}, // sharp s, euro sign
        {"\x81", "\xC2\x81"},                 // unassigned: read as Windows-1252
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(anselToUtf8(c.bytes), c.utf8);
    }
}

TEST(ForeignFiles, Utf16FilesOfEitherByteOrderLoad) {
    const std::string little = fixture("utf16.ged");
    const std::string big = [&] {
        std::string swapped = little;
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return swapped;
    }();
    for (const std::string *bytes : {&little, &big}) {
        SCOPED_TRACE(bytes == &little ? "little-endian" : "big-endian");
        const Database db = openText(*bytes);
        EXPECT_EQ(displayName(db.individual(1)), "Zo\xC3\xAB \xC5\x81ukasz\xC3\xB3w");
        EXPECT_EQ(db.individual(1).occupation, "\xE8\xA8\x98\xE9\x8C\xB2 \xF0\x9F\x8C\xB3");
        EXPECT_EQ(db.family(1).husband, 2);
        EXPECT_EQ(db.family(1).wife, 1);
    }
    // A lone surrogate and an odd last byte read as U+FFFD.
    EXPECT_EQ(utf16ToUtf8(std::string("\xFF\xFE" "A\0\x00\xD8" "B\0C", 9)),
              "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8("0 HEAD"), std::nullopt);
}

// A family of 21 children and a person in 10 families: the 21st child and
// the 10th family are linked in neither direction, and the load goes on.
TEST(ForeignFiles, LinksPastTheLimitsAreMadeInNeitherDirection) {
    Lines report;
    Database db = openText(fixture("twentyone-children.ged"), &report);
    EXPECT_EQ(db.family(1).childCount, 20);
    EXPECT_EQ(db.individual(21).parentFamily, 1);
    EXPECT_EQ(db.individual(22).parentFamily, 0);
    EXPECT_EQ(db.individual(22).forenames.str(), "Child21");
    EXPECT_EQ(checkLinks(db), Lines{});
    EXPECT_EQ(report, Lines{"1\tchildren past the twentieth of a family not linked\t113"});

    std::string tenFamilies = "0 @I1@ INDI\n1 NAME A /B/\n1 SEX M\n";
    for (int f = 1; f <= 10; ++f)
        tenFamilies += "1 FAMS @F" + std::to_string(f) + "@\n";
    for (int f = 1; f <= 10; ++f)
        tenFamilies += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I1@\n";
    tenFamilies += "0 @I2@ INDI\n1 NAME Later /Person/\n";
    db = openText(tenFamilies, &report);
    EXPECT_EQ(db.individual(1).marriageCount, 9);
    EXPECT_EQ(db.family(9).husband, 1);
    EXPECT_EQ(db.family(10).husband, 0);
    EXPECT_EQ(db.individual(2).forenames.str(), "Later");
    EXPECT_EQ(report, Lines{"1\tfamily-as-spouse links past the ninth not made\t13"});

    // A second parent family is not linked either: the first one stays.
    db = openText("0 @I1@ INDI\n1 FAMC @F1@\n1 FAMC @F2@\n"
                  "0 @F1@ FAM\n1 CHIL @I1@\n0 @F2@ FAM\n1 CHIL @I3@\n1 CHIL @I1@\n",
                  &report);
    EXPECT_EQ(db.individual(1).parentFamily, 1);
    EXPECT_EQ(children(db.family(1)), "1");
    EXPECT_EQ(children(db.family(2)), "3");
    EXPECT_EQ(report, Lines{"1\tparent families after a child's first not linked\t3"});
}

TEST(ForeignFiles, LinksThatNameNoRecordMakeNoLink) {
    // A pointer that is not one, a 0 or no value at all: no marriage or
    // child place is taken for it, a link read before it stays (a parent
    // family, a wife), and the report names the lines. (A nameless person
    // with such a marriage was written once and then dropped as an empty
    // record by the next save.)
    Lines report;
    const Database db = openText("0 @I1@ INDI\n1 NAME Ann /Ash/\n1 SEX F\n1 FAMS @F1@\n1 FAMS x@\n"
                                 "1 FAMC @F2@\n1 FAMC\n"
                                 "0 @I2@ INDI\n1 SEX M\n1 FAMS junk\n"
                                 "0 @F1@ FAM\n1 WIFE @I1@\n1 WIFE 0\n1 CHIL\n1 CHIL @I3@\n"
                                 "0 @F2@ FAM\n1 CHIL @I1@\n"
                                 "0 @I3@ INDI\n1 NAME Bo /Ash/\n1 FAMC @F1@\n",
                                 &report);
    EXPECT_EQ(spouses(db.individual(1)), "1");
    EXPECT_EQ(db.individual(1).parentFamily, 2);
    EXPECT_EQ(db.individual(2).marriageCount, 0);
    EXPECT_TRUE(db.individual(2).isEmptyRecord());
    EXPECT_EQ(db.family(1).wife, 1);
    EXPECT_EQ(children(db.family(1)), "3");
    EXPECT_EQ(checkLinks(db), Lines{});
    EXPECT_EQ(report, Lines{"5\tlinks to records that are not in the file not made\t5,7,10,13,14"});
}

TEST(ForeignFiles, IdentifiersThatDoNotFitTakeTheNextFreeNumbers) {
    Lines report;
    const Database db = openText("0 @PERSON1@ INDI\n1 NAME Pat /One/\n1 FAMS @FAM1@\n"
                                 "0 @I5@ INDI\n1 NAME Five /Kept/\n1 FAMS @FAM1@\n"
                                 "0 @I0@ INDI\n1 NAME Zero /Nil/\n1 FAMC @FAM1@\n"
                                 "0 @I40000@ INDI\n1 NAME Big /Number/\n"
                                 "0 @I05@ INDI\n1 NAME Also /Five/\n"
                                 "0 @FAM1@ FAM\n1 HUSB @I5@\n1 WIFE @PERSON1@\n1 CHIL @I0@\n"
                                 "1 CHIL @NOBODY@\n",
                                 &report);
    EXPECT_EQ(db.lastIndividual, 9);
    EXPECT_EQ(db.individual(5).forenames.str(), "Five");
    EXPECT_EQ(db.individual(6).forenames.str(), "Pat");
    EXPECT_EQ(db.individual(7).forenames.str(), "Zero");
    EXPECT_EQ(db.individual(8).forenames.str(), "Big");
    // "@I05@" reads as 5, which "@I5@" has.
    EXPECT_EQ(db.individual(9).forenames.str(), "Also");
    const Family &fam = db.family(1);
    EXPECT_EQ(fam.husband, 5);
    EXPECT_EQ(fam.wife, 6);
    EXPECT_EQ(children(fam), "7");
    EXPECT_EQ(db.individual(7).parentFamily, 1);
    EXPECT_EQ(checkLinks(db), Lines{});
    EXPECT_EQ(report,
              (Lines{"4\tindividual records renumbered: their identifiers do not fit Kinloft's "
                     "numbers\t1,7,10,12",
                     "1\tfamily records renumbered: their identifiers do not fit Kinloft's "
                     "numbers\t14",
                     "1\tlinks to records that are not in the file not made\t18"}));

    // Appended, the new numbers come after those in use.
    Database appended;
    appended.lastIndividual = 10;
    appended.lastFamily = 3;
    ASSERT_FALSE(readGedcomText(appended, "0 @P1@ INDI\n1 NAME Pat /One/\n1 FAMS @F1@\n"
                                          "0 @I2@ INDI\n0 @F1@ FAM\n1 WIFE @P1@\n",
                                LoadMode::append));
    EXPECT_EQ(appended.individual(13).forenames.str(), "Pat");
    EXPECT_EQ(appended.family(4).wife, 13);
    EXPECT_EQ(appended.individual(13).spouseFamilies[1], 4);
}

TEST(ForeignFiles, TheFirstNameLineIsTheName) {
    struct Case {
        const char *lines;
        const char *forenames;
        const char *surname;
        const char *alias;
        const char *report; // the first report line, or ""
    } cases[] = {
        {"1 NAME John Smith\n", "John Smith", "", "", ""},
        {"1 NAME Mary /Hall/\n1 NAME Mary /Jones/\n2 TYPE married\n", "Mary", "Hall", "Mary Jones",
         "1\tfurther NAME lines kept as the alias\t3"},
        {"1 ALIA Polly\n1 NAME Mary /Hall/\n1 NAME Molly //\n", "Mary", "Hall", "Polly",
         "1\tfurther NAME lines not kept (the alias was already filled)\t4"},
        {"1 NAME John /Smith/ Jr\n", "John", "Smith", "",
         "1\tNAME texts after the surname not kept\t2"},
        {"1 NAME Bartholomew Alexander /Montgomery-Fotheringham-Smythe/\n", "Bartholomew Alexande",
         "Montgomery-Fotheringham-S", "",
         "2\ttexts cut to their field widths (forenames 20, surname 25, dates 20 characters)\t2,2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        Lines report;
        const Database db = openText(std::string("0 @I1@ INDI\n") + c.lines, &report);
        const Individual &ind = db.individual(1);
        EXPECT_EQ(ind.forenames.str(), c.forenames);
        EXPECT_EQ(ind.surname.str(), c.surname);
        EXPECT_EQ(ind.alias, c.alias);
        EXPECT_EQ(report.empty() ? std::string() : report.front(), c.report);
    }
}

TEST(ForeignFiles, PhonesAndResidencesFillEmptyFields) {
    struct Case {
        const char *lines;
        const char *address;
        const char *phone;
        const char *report;
    } cases[] = {
        // As the program writes them, and as others do.
        {"1 ADDR 1 High St\n2 CONT Leeds\n2 PHON 111\n", "1 High St Leeds", "111", ""},
        {"1 ADDR 1 High St\n1 PHON 222\n", "1 High St", "222", ""},
        {"1 RESI\n2 ADDR 3 Mill Lane\n3 CONT Kirkby\n3 CITY Kirkby\n2 PHON 333\n",
         "3 Mill Lane Kirkby", "333", ""},
        // A structured address without text of its own is made of its parts.
        {"1 RESI\n2 ADDR\n3 ADR1 3 Mill Lane\n3 CITY Kirkby\n3 POST K1\n",
         "3 Mill Lane, Kirkby, K1", "", ""},
        // A residence never replaces what is there; its lines are counted.
        {"1 ADDR 1 High St\n2 PHON 111\n1 RESI\n2 ADDR 9 Far Rd\n3 CONT Elsewhere\n2 PHON 999\n",
         "1 High St", "111", "1\tRESI lines: Kinloft has no field for them\t5"},
        {"1 ADDR 1 High St\n1 RESI\n2 ADDR 9 Far Rd\n2 PHON 999\n2 DATE 1900\n", "1 High St",
         "999", "1\tRESI.ADDR lines: Kinloft has no field for them\t5"},
        // The place of a residence with no address and no date is the
        // address (another program's way of writing it); a dated residence
        // is a past one, and a place beside an address or after one is
        // counted.
        {"1 RESI\n2 PLAC 4 Quay Row, Carrick Bay\n2 PHON 01632 960418\n",
         "4 Quay Row, Carrick Bay", "01632 960418", ""},
        {"1 RESI\n2 PLAC Leeds\n2 DATE 1881\n", "", "",
         "1\tRESI lines: Kinloft has no field for them\t3"},
        {"1 ADDR 1 High St\n1 RESI\n2 PLAC Leeds\n", "1 High St", "",
         "1\tRESI lines: Kinloft has no field for them\t4"},
        {"1 RESI\n2 ADDR 9 Far Rd\n2 PLAC Leeds\n", "9 Far Rd", "",
         "1\tRESI.PLAC lines: Kinloft has no field for them\t5"},
        {"1 RESI\n2 PLAC Leeds\n2 ADDR 9 Far Rd\n", "9 Far Rd", "",
         "1\tRESI.PLAC lines: Kinloft has no field for them\t4"},
        // A later phone replaces the first, and the report names the first.
        {"1 PHON 222\n1 PHON 444\n", "", "444",
         "1\tPHON lines replaced by a later line of the same kind\t3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        Lines report;
        const Database db =
            openText(std::string("0 @I1@ INDI\n1 NAME A /B/\n") + c.lines + "1 NOTE n\n", &report);
        const Individual &ind = db.individual(1);
        EXPECT_EQ(ind.address, c.address);
        EXPECT_EQ(ind.phone, c.phone);
        EXPECT_EQ(ind.hiddenNote, "n");
        EXPECT_EQ(report.empty() ? std::string() : report.front(), c.report);
    }
}

TEST(ForeignFiles, SharedNotesAreResolvedIntoTheHiddenNote) {
    Lines report;
    const Database db = openText("0 @I1@ INDI\n1 NOTE @N1@\n1 NOTE @N2@\n"
                                 "0 @I2@ INDI\n1 NOTE @N9@\n"
                                 "0 @F1@ FAM\n1 HUSB @I1@\n1 NOTE @N3@\n"
                                 "0 @N1@ NOTE Vicar/Kept the\n1 CONC  regist\n1 CONC ers\n"
                                 "0 @N2@ NOTE Moved\n1 CONT  to York.\n1 SOUR @S1@\n"
                                 "0 @N3@ NOTE Married twice\n",
                                 &report);
    EXPECT_EQ(db.individual(1).treeNote, "Vicar");
    EXPECT_EQ(db.individual(1).hiddenNote, "Kept the registers Moved to York.");
    // A pointer to no record stays as written.
    EXPECT_EQ(db.individual(2).hiddenNote, "@N9@");
    EXPECT_EQ(db.family(1).familyNotes, "Married twice");
    EXPECT_EQ(report, Lines{"1\tSOUR lines of NOTE records: not kept\t14"});
}

// Individual lines in a family record and family lines in an individual
// record are not read into the record they do not belong to.
TEST(ForeignFiles, LinesOfTheOtherKindOfRecordAreNotRead) {
    Lines report;
    const Database db = openText("0 @I1@ INDI\n1 NAME A /B/\n1 MARR\n2 DATE 1900\n"
                                 "0 @F1@ FAM\n1 HUSB @I1@\n1 OCCU Smith\n1 ADDR Road\n",
                                 &report);
    EXPECT_EQ(db.family(1).marriageDate.str(), "");
    EXPECT_EQ(db.individual(1).occupation, "");
    EXPECT_EQ(db.individual(1).address, "");
    EXPECT_EQ(report, (Lines{"1\tADDR lines: Kinloft has no field for them\t8",
                             "1\tMARR lines: Kinloft has no field for them\t3",
                             "1\tOCCU lines: Kinloft has no field for them\t7"}));
}

TEST(ForeignFiles, ReportKeepsTheFirstFiveLineNumbersAndSortsTagsByCount) {
    std::string text = "0 @I1@ INDI\n";
    for (int i = 0; i < 7; ++i)
        text += "1 EDUC x\n";
    text += "1 RELI y\n1 RELI y\n0 @R1@ REPO\n1 NAME Archive\n";
    Lines report;
    openText(text, &report);
    EXPECT_EQ(report, (Lines{"7\tEDUC lines: Kinloft has no field for them\t2,3,4,5,6",
                             "2\tRELI lines: Kinloft has no field for them\t9,10",
                             "1\tREPO records: Kinloft has no field for them\t11"}));
}

// The message names the largest kinds, not the first ones of the fixed order.
TEST(ForeignFiles, SummaryNamesTheLargestKindsAndCountsTheRest) {
    LoadReport report;
    for (const auto &[label, count] : std::vector<std::pair<std::string, long>>{
             {"texts cut", 3}, {"RELI", 137}, {"EVEN", 67}, {"NAME.SOUR", 140}, {"TITL", 41}})
        report.lines.push_back({count, label, label, {}});
    EXPECT_EQ(loadReportSummary(report), "NAME.SOUR 140, RELI 137, EVEN 67 and 2 more kinds");
    report.lines.resize(2);
    EXPECT_EQ(loadReportSummary(report), "RELI 137, texts cut 3");
}

// A file the program wrote loads with nothing to report.
TEST(ForeignFiles, TheProgramsOwnFileGivesAnEmptyReport) {
    std::ifstream in(KINLOFT_SOURCE_DIR "/data/sample.ged", std::ios::binary);
    const std::string sample{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Database db;
    LoadReport report;
    ASSERT_FALSE(readGedcomText(db, sample, LoadMode::open, &report));
    EXPECT_TRUE(report.empty()) << loadReportLines(report).front();
    GedcomTextRequest request;
    request.dateCheck = acceptingDateCheck();
    Database back;
    ASSERT_FALSE(readGedcomText(back, gedcomText(db, request), LoadMode::open, &report));
    EXPECT_TRUE(report.empty()) << loadReportLines(report).front();
    EXPECT_EQ(checkLinks(back), Lines{});
}

} // namespace
} // namespace kinloft
