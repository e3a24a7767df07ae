/*
 * Feeds GEDCOM texts to readGedcomText, readGedcomStream and loadGedcomFile and checks the
 * Database they fill, entry by entry or whole through describe, which flattens both tables and the
 * header fields into one string so two readings can be compared. The tests cover individual,
 * family, header and submitter lines, what is skipped, how record numbers index the tables and
 * shift on an append, the failures that stop a load, line ends and character sets, and excerpts of
 * real files. A file read in pieces must agree with the whole text. GedcomLoadFile gives each file
 * test a folder of its own.
 */
#include "gedcom/gedcomreader.h"

#include "core/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace kinloft {
namespace {

namespace fs = std::filesystem;

// Expects the reading to succeed; gtest evaluates the text after << only when the expectation
// fails, so an empty result is never dereferenced. The database is returned either way.
Database openText(std::string_view text) {
    Database db;
    const auto failure = readGedcomText(db, text, LoadMode::open);
    EXPECT_FALSE(failure) << failure->description;
    return db;
}

// Every field of an individual and of a family, one text to compare.
std::string describe(const Individual &ind) {
    std::string out =
        "forenames=" + ind.forenames.str() + "|surname=" + ind.surname.str() +
        "|sex=" + std::string(1, ind.sex) + "|birth=" + ind.birthDate.str() + "," + ind.birthPlace +
        "," + ind.birthSource + "|death=" + ind.deathDate.str() + "," + ind.deathPlace + "," +
        ind.deathSource + "|burial=" + ind.burialPlace + "|occupation=" + ind.occupation +
        "|address=" + ind.address + "|phone=" + ind.phone + "|alias=" + ind.alias +
        "|foreign=" + ind.foreignName + "|tree=" + ind.treeNote + "|hidden=" + ind.hiddenNote +
        "|parent=" + std::to_string(ind.parentFamily) + "|spouses=";
    // Spouse families are listed from index 1 to marriageCount; entries beyond the count are left
    // out, so they can't make two readings differ.
    for (int i = 1; i <= ind.marriageCount; ++i)
        out += std::to_string(ind.spouseFamilies[static_cast<std::size_t>(i)]) + ",";
    return out;
}

std::string describe(const Family &fam) {
    std::string out = "husband=" + std::to_string(fam.husband) +
                      "|wife=" + std::to_string(fam.wife) + "|children=";
    // Children are listed from 1 to childCount, the same way.
    for (int i = 1; i <= fam.childCount; ++i)
        out += std::to_string(fam.children[static_cast<std::size_t>(i)]) + ",";
    return out + "|date=" + fam.marriageDate.str() + "|place=" + fam.marriagePlace +
           "|source=" + fam.marriageSource + "|notes=" + fam.familyNotes;
}

// Entry 0 of both tables is included, with the table ends and the four header fields, so two
// readings compare equal only if their blank entries match too.
std::string describe(const Database &db) {
    std::string out = "last=" + std::to_string(db.lastIndividual) + "/" +
                      std::to_string(db.lastFamily) + "|header=" + db.originatorName + "," +
                      db.originatorAddress + "," + db.originatorPhone + "," + db.fileUpdatedDate;
    for (int n = 0; n <= db.lastIndividual; ++n)
        out += "\nI" + std::to_string(n) + " " + describe(db.individual(n));
    for (int f = 0; f <= db.lastFamily; ++f)
        out += "\nF" + std::to_string(f) + " " + describe(db.family(f));
    return out;
}

// The next search starts after the text just put in, so a replacement holding from is not found
// again: replacing LINE by 1 DEAT in a text with two LINEs changes both and stops.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Forenames keep at most 20 characters and surnames 25: a 23-character forename list loses its
// last three letters and a 30-character surname keeps 25. A surname without a closing slash runs
// to the end of the line; text after the closing slash is dropped.
TEST(GedcomReader, NameLinesSplitForenamesAndSurname) {
    struct Case {
        const char *line;
        const char *forenames;
        const char *surname;
    } cases[] = {
        {"1 NAME John /Smith/", "John", "Smith"},
        {"1 NAME /Smith/", "", "Smith"},
        {"1 NAME John /Smith", "John", "Smith"},
        {"1 NAME John /Smith/ Jr", "John", "Smith"},
        {"1 name mary /de la Mare/", "mary", "de la Mare"},
        {"1 NAME Albert Augustus Charles//", "Albert Augustus Char", ""},
        {"1 NAME A /Abcdefghijklmnopqrstuvwxyz1234/", "A", "Abcdefghijklmnopqrstuvwxy"},
        // Widths count characters: 22 two-byte letters keep 20.
        {"1 NAME ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ /Zoë/", "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "Zoë"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const Database db = openText(std::string("0 @I1@ INDI\n") + c.line + "\n");
        EXPECT_EQ(db.individual(1).forenames.str(), c.forenames);
        EXPECT_EQ(db.individual(1).surname.str(), c.surname);
    }
    // A NAMR line fills the foreign name and leaves the forenames from the NAME line alone.
    const Database db = openText("0 @I1@ INDI\n1 NAME A /B/\n1 NAMR Moshe ben Avraham\n");
    EXPECT_EQ(db.individual(1).foreignName, "Moshe ben Avraham");
    EXPECT_EQ(db.individual(1).forenames.str(), "A");
}

// Lower case is read and stored in upper case; U or no value leaves '1', and with nothing else
// read such an entry is not in use.
TEST(GedcomReader, SexLineKeepsOnlyMOrF) {
    struct Case {
        const char *line;
        char sex;
    } cases[] = {
        {"1 SEX m", 'M'}, {"1 SEX F", 'F'}, {"1 sex f", 'F'}, {"1 SEX U", '1'}, {"1 SEX", '1'}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const Database db = openText(std::string("0 @I1@ INDI\n") + c.line + "\n");
        EXPECT_EQ(db.individual(1).sex, c.sex);
        EXPECT_EQ(db.individual(1).inUse(), c.sex != '1');
    }
}

TEST(GedcomReader, SimpleFieldsOfAnIndividual) {
    // ADDR takes the rest of its line, and the PHON line under it fills the phone.
    const Database db = openText("0 @I1@ INDI\n"
                                 "1 NAME Ann /Lee/\n"
                                 "1 ALIA Nancy\n"
                                 "1 OCCU Weaver\n"
                                 "1 ADDR 1 High St\n"
                                 "2 PHON 0113 496 0000\n");
    const Individual &ind = db.individual(1);
    EXPECT_EQ(ind.alias, "Nancy");
    EXPECT_EQ(ind.occupation, "Weaver");
    EXPECT_EQ(ind.address, "1 High St");
    EXPECT_EQ(ind.phone, "0113 496 0000");
}

// Text before the first slash of a note is the tree note and the rest the hidden note; a note
// without a slash is all hidden. A second NOTE line follows on with no blank, CONT adds one, and a
// note under an event still goes to the hidden note.
TEST(GedcomReader, NotesOfIndividualsSplitIntoTreeAndHiddenNote) {
    struct Case {
        const char *lines;
        const char *treeNote;
        const char *hiddenNote;
    } cases[] = {
        {"1 NOTE Summary/Long story\n2 CONT goes on\n", "Summary", "Long story goes on"},
        {"1 NOTE no slash here\n", "", "no slash here"},
        {"1 NOTE abc\n1 NOTE def\n", "", "abcdef"},
        {"1 NOTE one\n2 CONC two\n3 CONT three\n", "", "onetwo three"}, // CONC adds no blank
        {"1 NOTE a/b/c\n", "a", "b/c"},
        {"1 BIRT\n2 NOTE at home\n", "", "at home"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        const Database db = openText(std::string("0 @I1@ INDI\n1 NAME A /B/\n") + c.lines);
        EXPECT_EQ(db.individual(1).treeNote, c.treeNote);
        EXPECT_EQ(db.individual(1).hiddenNote, c.hiddenNote);
    }
}

// Each NOTE or CONT line under a family replaces the notes instead of adding to them, so only the
// last is kept.
TEST(GedcomReader, FamilyNotesAreReplacedByEachNoteLine) {
    const Database db = openText("0 @F1@ FAM\n1 NOTE first\n2 CONT second\n");
    EXPECT_EQ(db.family(1).familyNotes, "second");
}

// CONT lines join the address with a blank until a NOTE line starts, after which they join the
// note.
TEST(GedcomReader, AddressTakesContinuationsUntilANote) {
    const Database db = openText("0 @I1@ INDI\n"
                                 "1 NAME A /B/\n"
                                 "1 ADDR 1 High St\n"
                                 "2 CONT Leeds\n"
                                 "1 NOTE n\n"
                                 "2 CONT x\n");
    EXPECT_EQ(db.individual(1).address, "1 High St Leeds");
    EXPECT_EQ(db.individual(1).hiddenNote, "n x");
}

// A DIV line adds (div) to the notes; a note reading Divorced gets nothing, and a lower-case div
// line with a DIV line after it give the mark once. DIV answered N and DIVF add nothing.
TEST(GedcomReader, DivorceMarksTheFamilyNotes) {
    struct Case {
        const char *lines;
        const char *notes;
    } cases[] = {
        {"1 NOTE married 1900\n1 DIV\n", "married 1900(div)"},
        {"1 NOTE Divorced 1950\n1 DIV\n", "Divorced 1950"},
        {"1 NOTE x\n1 div Y\n1 DIV\n", "x(div)"},
        // A "No" answer says the couple did not divorce.
        {"1 NOTE married 1900\n1 DIV N\n", "married 1900"},
        // A divorce filed is not a divorce.
        {"1 NOTE married 1900\n1 DIVF\n", "married 1900"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        const Database db = openText(std::string("0 @F1@ FAM\n") + c.lines);
        EXPECT_EQ(db.family(1).familyNotes, c.notes);
    }
    // The date under a divorce is not the marriage date.
    const Database db = openText("0 @F1@ FAM\n1 MARR\n2 DATE 1900\n1 DIV\n2 DATE 1950\n");
    EXPECT_EQ(db.family(1).marriageDate.str(), "1900");
}

// Blanks before a date are dropped, the CHR date and place don't replace the birth's, the RESI
// ones fill nothing, and a marriage date is cut to 20 characters: 1 June 1925 or thereabouts keeps
// 1 June 1925 or there.
TEST(GedcomReader, EventLinesFillDatesPlacesAndSources) {
    const Database db = openText("0 @I1@ INDI\n"
                                 "1 NAME A /B/\n"
                                 "1 BIRT\n"
                                 "2 DATE  12 Mar 1901\n"
                                 "2 PLAC Leeds\n"
                                 "2 SOUR Parish\n"
                                 "1 CHR\n"
                                 "2 DATE 1 Apr 1901\n"
                                 "2 PLAC Church\n"
                                 "1 DEAT\n"
                                 "2 DATE 1970\n"
                                 "1 SEX M\n"
                                 "2 PLAC York\n"
                                 "2 SOUR @S1@\n"
                                 "1 BURI\n"
                                 "2 PLAC Cemetery\n"
                                 "2 SOUR @S2@\n"
                                 "1 RESI\n"
                                 "2 DATE 2000\n"
                                 "2 PLAC Nowhere\n"
                                 "0 @F1@ FAM\n"
                                 "1 MARR\n"
                                 "2 DATE 1 June 1925 or thereabouts\n"
                                 "2 PLAC St Mary's\n"
                                 "2 SOUR Register\n");
    const Individual &ind = db.individual(1);
    EXPECT_EQ(ind.birthDate.str(), "12 Mar 1901");
    EXPECT_EQ(ind.birthPlace, "Leeds");
    EXPECT_EQ(ind.birthSource, "Parish");
    // A date after the sex line still belongs to the death before it.
    EXPECT_EQ(ind.deathDate.str(), "1970");
    EXPECT_EQ(ind.deathPlace, "York");
    // Death and burial sources run together and then name no one source.
    EXPECT_EQ(ind.deathSource, "@S1@@S2@");
    EXPECT_EQ(ind.burialPlace, "Cemetery");
    const Family &fam = db.family(1);
    EXPECT_EQ(fam.marriageDate.str(), "1 June 1925 or there");
    EXPECT_EQ(fam.marriagePlace, "St Mary's");
    EXPECT_EQ(fam.marriageSource, "Register");
}

// A new level-0 record ends the event: the SOUR and DATE at level 2 under the second individual's
// NAME fill nothing.
TEST(GedcomReader, EventDoesNotCarryIntoTheNextRecord) {
    const Database db = openText("0 @I1@ INDI\n1 DEAT\n2 DATE 1900\n"
                                 "0 @I2@ INDI\n1 NAME X /Y/\n2 SOUR @S1@\n2 DATE 1950\n");
    EXPECT_EQ(db.individual(1).deathDate.str(), "1900");
    EXPECT_EQ(db.individual(2).deathDate.str(), "");
    EXPECT_EQ(db.individual(2).deathSource, "");
}

// A SOUR value pointing to a source record becomes that record's TITL, though the source records
// come after the lines that point to them; a pointer with no such record, or a value without the @
// signs, is kept as written.
TEST(GedcomReader, SourcePointersBecomeSourceTitles) {
    const Database db = openText("0 @I1@ INDI\n"
                                 "1 BIRT\n2 SOUR @S1@\n"
                                 "1 DEAT\n2 SOUR @S9@\n"
                                 "0 @I2@ INDI\n"
                                 "1 BIRT\n2 SOUR S1\n"
                                 "0 @F1@ FAM\n"
                                 "1 MARR\n2 SOUR @S2@\n"
                                 "0 @S1@ SOUR\n"
                                 "1 TITL Parish register\n"
                                 "0 @S2@ SOUR\n"
                                 "1 AUTH J. Smith\n"
                                 "1 TITL Marriage index\n"
                                 "1 PUBL Leeds 1901\n");
    EXPECT_EQ(db.individual(1).birthSource, "Parish register");
    EXPECT_EQ(db.individual(1).deathSource, "@S9@");
    EXPECT_EQ(db.individual(2).birthSource, "S1");
    // The title line, not the author line that comes first.
    EXPECT_EQ(db.family(1).marriageSource, "Marriage index");
}

// Each record number is its entry's index, so 3 and 4 stay unused entries and lastIndividual is 5.
TEST(GedcomReader, RecordNumbersIndexTheTablesAndLinkAsWritten) {
    const Database db = openText("0 @I1@ INDI\n1 NAME Tom /Ash/\n1 SEX M\n1 FAMS @F1@\n"
                                 "0 @I2@ INDI\n1 NAME Ann /Bell/\n1 SEX F\n1 FAMS @F1@\n"
                                 "0 @I5@ INDI\n1 NAME Kit /Ash/\n1 SEX F\n1 FAMC @F1@\n"
                                 "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I5@\n");
    EXPECT_EQ(db.lastIndividual, 5);
    EXPECT_EQ(db.lastFamily, 1);
    EXPECT_FALSE(db.individual(3).inUse());
    EXPECT_FALSE(db.individual(4).inUse());
    // Compares from the parent field on, the links only.
    EXPECT_EQ(describe(db.individual(1)).substr(describe(db.individual(1)).find("|parent")),
              "|parent=0|spouses=1,");
    EXPECT_EQ(db.individual(5).parentFamily, 1);
    EXPECT_EQ(describe(db.family(1)), "husband=1|wife=2|children=5,|date=|place=|source=|notes=");

    // The tables grow to hold the highest number: individual 2500 gives 2600 places and family 400
    // gives 500.
    const Database big = openText("0 @I2500@ INDI\n0 @F400@ FAM\n");
    EXPECT_EQ(big.lastIndividual, 2500);
    EXPECT_EQ(big.individualCapacity(), 2600);
    EXPECT_EQ(big.familyCapacity(), 500);
}

// lastIndividual is set to 9 first, so the 1 after the read shows an open resets the tables, even
// for an empty text or one of line ends only.
TEST(GedcomReader, EmptyFileLeavesOneBlankEntry) {
    for (const char *text : {"", "0 HEAD\n0 TRLR\n", "\r\n\r\n"}) {
        SCOPED_TRACE(text);
        Database db;
        db.lastIndividual = 9;
        EXPECT_FALSE(readGedcomText(db, text, LoadMode::open));
        EXPECT_EQ(db.lastIndividual, 1);
        EXPECT_EQ(db.lastFamily, 0);
    }
}

// The header's DATE fills the file date and the submitter record the originator fields, its CONT
// line adding nothing to the address; the repository's NAME and ADDR after it change none of them.
TEST(GedcomReader, HeaderAndSubmitterFillTheOriginatorFields) {
    const Database db = openText("0 HEAD\n"
                                 "1 SOUR KLF\n"
                                 "2 NAME KINLOFT\n"
                                 "1 DATE 13-Dec-26\n"
                                 "0 @SUBM@ SUBM\n"
                                 "1 NAME Claire Ashcombe\n"
                                 "1 ADDR 9 Minster Yard\n"
                                 "2 CONT Dunmere\n"
                                 "2 PHON 07700 900461\n"
                                 "0 @R1@ REPO\n"
                                 "1 NAME Record Office\n"
                                 "1 ADDR 1 Archive Row\n"
                                 "0 @I1@ INDI\n");
    EXPECT_EQ(db.fileUpdatedDate, "13-Dec-26");
    EXPECT_EQ(db.originatorName, "Claire Ashcombe");
    EXPECT_EQ(db.originatorAddress, "9 Minster Yard");
    EXPECT_EQ(db.originatorPhone, "07700 900461");
}

// A SUBM record is told by its tag, whatever letter its identifier starts with and wherever it
// stands; its identifier is no source, so a SOUR pointing to it stays as written.
TEST(GedcomReader, SubmitterRecordIsReadWhateverItsIdentifierAndPlace) {
    // "0 @S1@ SUBM" is a submitter, not a source.
    Database db = openText("0 @S1@ SUBM\n1 NAME Denis R. Reid\n"
                           "0 @I1@ INDI\n1 BIRT\n2 SOUR @S1@\n");
    EXPECT_EQ(db.originatorName, "Denis R. Reid");
    EXPECT_EQ(db.individual(1).birthSource, "@S1@");
    db = openText("0 @U1@ SUBM\n1 NAME Una\n0 @I1@ INDI\n");
    EXPECT_EQ(db.originatorName, "Una");
    // A submitter after the individuals does not give them its name.
    db = openText("0 @I1@ INDI\n1 NAME A /B/\n0 @SUB1@ SUBM\n1 NAME Redacted Submitter\n"
                  "1 ADDR 123 Example Street\n");
    // A submitter after an individual fills the originator fields but not the individual's: its
    // ADDR leaves the individual's address empty.
    EXPECT_EQ(db.originatorName, "Redacted Submitter");
    EXPECT_EQ(db.individual(1).forenames.str(), "A");
    EXPECT_EQ(db.individual(1).address, "");
}

// NOTE, REPO and OBJE records, a NOTE with a large number and a level-0 NOTE without identifier
// are passed over with all their lines, leaving individual 1 as a text holding only it would.
TEST(GedcomReader, RecordsTheReaderDoesNotUseAreSkippedWhole) {
    Database db;
    const auto failure = readGedcomText(db,
                                        "0 @I1@ INDI\n"
                                        "1 NAME A /B/\n"
                                        "0 @N1@ NOTE\n"
                                        "1 CONC text of a note record\n"
                                        "0 @R1@ REPO\n"
                                        "1 NAME British Library\n"
                                        "1 ADDR 96 Euston Road\n"
                                        "0 @O1@ OBJE\n"
                                        "1 FILE photo.jpg\n"
                                        "1 NOTE a photo\n"
                                        "0 @N99999@ NOTE\n"
                                        "0 NOTE loose\n"
                                        "1 CONT more\n",
                                        LoadMode::open);
    ASSERT_FALSE(failure) << failure->description;
    EXPECT_EQ(db.lastIndividual, 1);
    EXPECT_EQ(db.lastFamily, 0);
    EXPECT_EQ(describe(db.individual(1)),
              describe(openText("0 @I1@ INDI\n1 NAME A /B/\n").individual(1)));
    // Entry 0 of each table matches a default-constructed one.
    EXPECT_EQ(describe(db.individual(0)), describe(Individual{}));
    EXPECT_EQ(describe(db.family(0)), describe(Family{}));
}

// Families standing before any individual and after a source record are read, and FAMS fills the
// first spouse family.
TEST(GedcomReader, FamiliesAreReadWhereverTheyStand) {
    const Database db = openText("0 HEAD\n"
                                 "0 @F3@ FAM\n1 HUSB @I2@\n1 MARR\n2 DATE 1900\n"
                                 "0 @I2@ INDI\n1 NAME Bob //\n1 FAMS @F3@\n"
                                 "0 @S2@ SOUR\n1 TITL Book\n"
                                 "0 @F4@ FAM\n1 WIFE @I2@\n");
    EXPECT_EQ(db.family(3).husband, 2);
    EXPECT_EQ(db.family(3).marriageDate.str(), "1900");
    EXPECT_EQ(db.family(4).wife, 2);
    EXPECT_EQ(db.lastFamily, 4);
    EXPECT_EQ(db.individual(2).spouseFamilies[1], 3);
}

// Tags that share the two letters the reader tests with a tag it reads are
// read like any unknown tag: a level-1 one ends the current event.
TEST(GedcomReader, LookalikeTagsReadLikeUnknownTags) {
    // LINE marks where each tag under test goes, inside a death event and a marriage, followed by
    // lines that would change the event if it were still open.
    const std::string fixture = "0 @I1@ INDI\n"
                                "1 NAME A /B/\n"
                                "1 DEAT\n"
                                "2 DATE 1850\n"
                                "LINE\n"
                                "2 DATE 1999\n"
                                "2 PLAC Elsewhere\n"
                                "2 SOUR Somewhere\n"
                                "2 CONT tail\n"
                                "0 @F1@ FAM\n"
                                "1 HUSB @I1@\n"
                                "1 MARR\n"
                                "2 DATE 1820\n"
                                "LINE\n"
                                "2 DATE 1999\n"
                                "2 PLAC Elsewhere\n";
    // The two readings a lookalike must equal: an unknown tag at level 1 and one at level 2.
    const std::string unknown1 = describe(openText(replaceAll(fixture, "LINE", "1 EVEN x")));
    const std::string unknown2 = describe(openText(replaceAll(fixture, "LINE", "2 TYPE x")));
    // A real DEAT in the same place reads differently, so the comparisons can tell a tag read as
    // an event from an unknown one.
    ASSERT_NE(unknown1, describe(openText(replaceAll(fixture, "LINE", "1 DEAT"))));
    struct Case {
        const char *line;
        const std::string *expected;
    } cases[] = {
        {"1 ADOP Y", &unknown1},    {"1 ADR1 Flat 2", &unknown1}, {"1 CHAN", &unknown1},
        {"1 chan", &unknown1},      {"1 CHAR ANSI", &unknown1},   {"1 CHRA", &unknown1},
        {"1 CONF", &unknown1},      {"1 CONL x", &unknown1},      {"1 DESC", &unknown1},
        {"1 DESI", &unknown1},      {"1 DIVF", &unknown1},        {"1 FACT Farmer", &unknown1},
        {"1 FAMF @F2@", &unknown1}, {"1 FAM @F2@", &unknown1},    {"1 MARB", &unknown1},
        {"1 MARC", &unknown1},      {"1 MARL", &unknown1},        {"1 MARS", &unknown1},
        {"1 mars", &unknown1},      {"1 MAP", &unknown1},         {"1 NATI English", &unknown1},
        {"1 NATU", &unknown1},      {"1 WILL", &unknown1},        {"1 will", &unknown1},
        {"1 NO BIRT", &unknown1},   {"2 DATA", &unknown2},        {"2 data x", &unknown2},
        {"2 PHRASE x", &unknown2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(describe(openText(replaceAll(fixture, "LINE", c.line))), *c.expected);
    }
    // Lookalike tags in the header and the submitter record don't stop the date, name, address and
    // phone being read; even the PHON under the ADOP lookalike fills the phone.
    const Database header = openText("0 HEAD\n1 DATE 1 JAN 2000\n1 DATA x\n"
                                     "0 @SUBM@ SUBM\n1 NAME Me\n1 NATI x\n1 ADDR Road\n1 ADOP y\n"
                                     "2 PHON 1\n2 PHRASE z\n");
    EXPECT_EQ(header.fileUpdatedDate, "1 JAN 2000");
    EXPECT_EQ(header.originatorName, "Me");
    EXPECT_EQ(header.originatorAddress, "Road");
    EXPECT_EQ(header.originatorPhone, "1");
}

// Reading stops at TRLR: the individual after it is neither counted nor filled.
TEST(GedcomReader, LinesAfterTheTrailerAreNotRead) {
    const Database db = openText("0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n0 @I2@ INDI\n1 NAME C /D/\n");
    EXPECT_EQ(db.lastIndividual, 1);
    EXPECT_EQ(db.individual(2).forenames.str(), "");
}

// CR LF, CR and LF each end a line, the last line needs no end, empty lines made by two ends in a
// row are passed over, and blanks or a tab before an end change nothing.
TEST(GedcomReader, EveryLineEndEndsALine) {
    const char *lines[] = {"0 @I1@ INDI", "1 NAME A /B/", "1 SEX F", "1 NOTE n", "2 CONT m"};
    const std::string expected =
        describe(openText("0 @I1@ INDI\n1 NAME A /B/\n1 SEX F\n1 NOTE n\n2 CONT m\n"));
    // Checks that the CONT line joined the note, so a misread line end would show in the
    // comparison.
    ASSERT_NE(expected.find("hidden=n m|"), std::string::npos);
    using Ends = std::array<const char *, 5>;
    for (const Ends &ends :
         {Ends{"\r\n", "\r\n", "\r\n", "\r\n", "\r\n"}, Ends{"\r", "\r", "\r", "\r", "\r"},
          Ends{"\n", "\n", "\n", "\n", "\n"}, Ends{"\r\n", "\r", "\n", "\r\n", ""},
          Ends{" \t\r\n", "\n\r", "\r\r\n", "\n\n", "\r"}}) {
        std::string text;
        for (std::size_t i = 0; i < 5; ++i)
            text += std::string(lines[i]) + ends[i];
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(describe(openText(text)), expected);
    }
}

// Each line is read as UTF-8 when it is valid and as Windows-1252 otherwise, a leading byte order
// mark being dropped; widths are applied after decoding.
TEST(GedcomReader, FileIsUtf8WhenValidElseWindows1252) {
    struct Case {
        const char *text;
        const char *forenames;
        const char *occupation;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "0 @I1@ INDI\r\n1 NAME Zo\xC3\xAB /M/\r\n1 OCCU \xE2\x82\xAC\r\n",
         "Zo\xC3\xAB", "\xE2\x82\xAC"},
        {"0 @I1@ INDI\r\n1 NAME Ren\xE9 /D/\r\n1 OCCU \x80\r\n", "Ren\xC3\xA9", "\xE2\x82\xAC"},
        // A byte that is not UTF-8 makes its own line Windows-1252, no other.
        {"0 @I1@ INDI\n1 NAME Zo\xC3\xAB /M/\n1 OCCU caf\xE9\n", "Zo\xC3\xAB", "caf\xC3\xA9"},
        // 22 letters of one byte each in the file still keep 20 characters.
        {"0 @I1@ INDI\n1 NAME \xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9"
         "\xC9\xC9\xC9\xC9\xC9\xC9 /M/\n",
         "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const Database db = openText(c.text);
        EXPECT_EQ(db.individual(1).forenames.str(), c.forenames);
        EXPECT_EQ(db.individual(1).occupation, c.occupation);
    }
}

// Values start at a character index, not a byte index: after a three-byte character the alias
// starts at byte 9, and the FAMS value after a two-byte one still reads 7.
TEST(GedcomReader, PositionsInALineCountCharacters) {
    // The 7th character is the euro sign; the value starts after it.
    const Database db = openText("0 @I1@ INDI\n1 ALIA\xE2\x82\xAC"
                                 "Bob\n1 FAMS\xC3\xA9@F7@\n");
    EXPECT_EQ(db.individual(1).alias, "Bob");
    EXPECT_EQ(db.individual(1).spouseFamilies[1], 7);
}

TEST(GedcomReader, OddBytesAndShortLinesAreHarmless) {
    const std::string nul("0 @I1@ INDI\n1 NAME A\0B /C/\n1\n0\n0 @\n0 @I\n1 N\n2\n\0\n", 44);
    const Database db = openText(nul);
    EXPECT_EQ(db.individual(1).forenames.str(), std::string("A\0B", 3));
    EXPECT_EQ(db.lastIndividual, 1);
}

// Only records that find no number left below 32768 stop a load, at their
// own line; a link that is no identifier is read as a number and stops it
// above 32767.
TEST(GedcomReader, FailuresStopTheLoadAndKeepWhatWasRead) {
    // The line reported is the failing record's own; what was read before it stays and records
    // after it are not read. The code is 0 here, unlike the errno codes of the file tests below.
    struct Case {
        std::string text;
        long line;
        const char *description;
    } cases[] = {
        {"0 @I1@ INDI\n1 NAME A /B/\n0 @I32767@ INDI\n0 @P1@ INDI\n0 @I2@ INDI\n1 OCCU x\n", 4,
         "Individual number above 32767 at line 4"},
        {"0 @I1@ INDI\n1 NAME A /B/\n0 @FAMILY@ FAM\n0 @F32767@ FAM\n0 @I2@ INDI\n1 OCCU x\n",
         3, "Family number above 32767 at line 3"},
        {"0 @I1@ INDI\n1 NAME A /B/\n0 @F1@ FAM\n1 HUSB #I99999999999\n0 @I2@ INDI\n1 OCCU x\n",
         4, "Individual number above 32767 at line 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Database db;
        const auto failure = readGedcomText(db, c.text, LoadMode::open);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->line, c.line);
        EXPECT_EQ(failure->description, c.description);
        EXPECT_EQ(failure->code, 0);
        EXPECT_EQ(db.individual(1).forenames.str(), "A");
        EXPECT_EQ(db.individual(2).occupation, "");
    }
    // The banner wraps the description between fixed texts.
    EXPECT_EQ(loadCancelledBanner("Family number above 32767 at line 3"),
              "Load cancelled ... Family number above 32767 at line 3 ... please select from the "
              "menu or toolbar");
}

// The file's numbers are shifted past those in use, 10 individuals and 4 families: I1 to I3 become
// 11 to 13 and F1, F2 become 5, 6, with every link shifted alike, while links to @F0@ and @I0@
// stay 0.
TEST(GedcomReader, AppendShiftsEveryNumberAboveThoseInUse) {
    Database db;
    db.lastIndividual = 10;
    db.lastFamily = 4;
    db.individual(3).surname = "Kept";
    db.individual(2).birthSource = "@S1@";
    db.originatorName = "Old";
    db.originatorPhone = "123";
    const auto failure = readGedcomText(db,
                                        "0 @SUBM@ SUBM\n1 NAME New\n"
                                        "0 @I1@ INDI\n1 NAME Tom /Ash/\n1 SEX M\n1 FAMS @F1@\n"
                                        "1 BIRT\n2 SOUR @S1@\n"
                                        "0 @I2@ INDI\n1 NAME Ann /Bell/\n1 SEX F\n1 FAMS @F1@\n"
                                        "1 FAMC @F0@\n"
                                        "0 @I3@ INDI\n1 NAME Kit /Ash/\n1 SEX F\n1 FAMC @F1@\n"
                                        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
                                        "0 @F2@ FAM\n1 HUSB @I0@\n"
                                        "0 @S1@ SOUR\n1 TITL Register\n",
                                        LoadMode::append);
    ASSERT_FALSE(failure) << failure->description;
    EXPECT_EQ(db.lastIndividual, 13);
    EXPECT_EQ(db.lastFamily, 6);
    EXPECT_EQ(db.individual(11).forenames.str(), "Tom");
    EXPECT_EQ(db.individual(11).spouseFamilies[1], 5);
    EXPECT_EQ(db.individual(12).spouseFamilies[1], 5);
    EXPECT_EQ(db.individual(12).parentFamily, 0);
    EXPECT_EQ(db.individual(13).parentFamily, 5);
    EXPECT_EQ(describe(db.family(5)),
              "husband=11|wife=12|children=13,|date=|place=|source=|notes=");
    EXPECT_EQ(db.family(6).husband, 0);
    EXPECT_EQ(db.individual(3).surname.str(), "Kept");
    // Sources of the appended file resolve its own records only.
    EXPECT_EQ(db.individual(11).birthSource, "Register");
    EXPECT_EQ(db.individual(2).birthSource, "@S1@");
    // The file's submitter name replaces the old one; the phone it doesn't give is kept.
    EXPECT_EQ(db.originatorName, "New");
    EXPECT_EQ(db.originatorPhone, "123");
}

// Shifted numbers above 32767 take the free numbers after the highest that
// fits; the append fails only when none is left.
TEST(GedcomReader, AppendFailsOnlyWhenNoNumberIsLeft) {
    // The tables already end at 32760. Case 1: I7 and F7 shift to 32767, which fits. Case 2: I8
    // would be 32768, takes 32761, and the wife link follows it. Case 3: I7 takes 32767 and I8
    // finds nothing left. Case 4: a wife link to I8 with no record for it ends as 0. Case 5: F8
    // would be 32768 and takes 32761.
    struct Case {
        const char *text;
        bool fails;
        std::int16_t lastIndividual;
        std::int16_t wifeOfLastFamily;
    } cases[] = {
        {"0 @I7@ INDI\n0 @F7@ FAM\n1 CHIL @I7@\n", false, 32767, 0},
        {"0 @I8@ INDI\n0 @F1@ FAM\n1 WIFE @I8@\n", false, 32761, 32761},
        {"0 @I7@ INDI\n0 @I8@ INDI\n", true, 32767, 0},
        {"0 @F1@ FAM\n1 WIFE @I8@\n", false, 32760, 0},
        {"0 @I1@ INDI\n1 FAMS @F8@\n0 @F8@ FAM\n1 HUSB @I1@\n", false, 32761, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Database db;
        db.makeRoomForIndividual(32760);
        db.makeRoomForFamily(32760);
        db.lastIndividual = 32760;
        db.lastFamily = 32760;
        const auto failure = readGedcomText(db, c.text, LoadMode::append);
        EXPECT_EQ(static_cast<bool>(failure), c.fails);
        EXPECT_EQ(db.lastIndividual, c.lastIndividual);
        // The wife is checked only when a family was appended.
        if (!c.fails && db.lastFamily > 32760) {
            EXPECT_EQ(db.family(db.lastFamily).wife, c.wifeOfLastFamily);
        }
    }
    // Case 5 again, to check that both sides of the link moved to 32761.
    Database db;
    db.makeRoomForIndividual(32760);
    db.makeRoomForFamily(32760);
    db.lastIndividual = 32760;
    db.lastFamily = 32760;
    ASSERT_FALSE(readGedcomText(db, "0 @I1@ INDI\n1 FAMS @F8@\n0 @F8@ FAM\n1 HUSB @I1@\n",
                                LoadMode::append));
    EXPECT_EQ(db.individual(32761).spouseFamilies[1], 32761);
    EXPECT_EQ(db.family(32761).husband, 32761);
}

// Excerpts of files written by other programs, kept byte for byte.
std::string fixture(const char *name) {
    // Read in binary so the bytes, line ends included, reach the reader unchanged.
    std::ifstream in(std::string(KINLOFT_TEST_DATA) + "/reader/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Partners and children point back at their family, as the file links them.
void expectLinksAgree(const Database &db) {
    // For each family, each nonzero partner must list it among the spouse families up to
    // marriageCount, and each child's parent family must be it.
    for (int f = 1; f <= db.lastFamily; ++f) {
        SCOPED_TRACE("family " + std::to_string(f));
        const Family &fam = db.family(f);
        for (int partner : {fam.husband, fam.wife}) {
            if (partner == 0) continue;
            const Individual &ind = db.individual(partner);
            bool found = false;
            for (int i = 1; i <= ind.marriageCount; ++i)
                found = found || ind.spouseFamilies[static_cast<std::size_t>(i)] == f;
            EXPECT_TRUE(found) << partner;
        }
        for (int c = 1; c <= fam.childCount; ++c)
            EXPECT_EQ(db.individual(fam.children[static_cast<std::size_t>(c)]).parentFamily, f);
    }
}

// Parent family 42 and children 4 to 11 are kept as the file links them, though the excerpt gives
// only three individuals and one family.
TEST(GedcomReaderRealFiles, RoyalFileWithSubmitterNamedLikeASource) {
    const Database db = openText(fixture("royal92-excerpt.ged"));
    EXPECT_EQ(db.originatorName, "Denis R. Reid");
    EXPECT_EQ(db.originatorAddress, "149 Kimrose Lane");
    EXPECT_EQ(db.fileUpdatedDate, "20 NOV 1992");
    EXPECT_EQ(db.lastIndividual, 3);
    EXPECT_EQ(db.lastFamily, 1);
    const Individual &victoria = db.individual(1);
    EXPECT_EQ(displayName(victoria), "Victoria Hanover");
    EXPECT_EQ(victoria.sex, 'F');
    EXPECT_EQ(victoria.birthDate.str(), "24 MAY 1819");
    EXPECT_EQ(victoria.deathDate.str(), "22 JAN 1901");
    EXPECT_EQ(victoria.burialPlace, "Royal Mausoleum,Frogmore,Berkshire,England");
    EXPECT_EQ(victoria.parentFamily, 42);
    // Cut to 20 characters like any forename list.
    EXPECT_EQ(db.individual(2).forenames.str(), "Albert Augustus Char");
    // The christening's date and place are not the birth's.
    EXPECT_EQ(db.individual(3).birthDate.str(), "21 NOV 1840");
    EXPECT_EQ(db.individual(3).birthPlace, "Buckingham,Palace,London,England");
    EXPECT_EQ(db.individual(3).deathDate.str(), "5 AUG 1901");
    const Family &fam = db.family(1);
    EXPECT_EQ(describe(fam), "husband=2|wife=1|children=3,4,5,6,7,8,9,10,11,|date=10 FEB "
                             "1840|place=Chapel Royal,St. James Palace,England|source=|notes=");
}

// A file without a submitter leaves the originator name empty; parent family 18 is kept though
// only one family was read.
TEST(GedcomReaderRealFiles, Windows1252FileWithNoteRepositoryAndSourceRecords) {
    const Database db = openText(fixture("ftm17-excerpt.ged"));
    EXPECT_EQ(db.fileUpdatedDate, "17 November 2007");
    EXPECT_EQ(db.originatorName, "");
    EXPECT_EQ(db.lastIndividual, 28);
    EXPECT_EQ(db.lastFamily, 1);
    const Individual &first = db.individual(1);
    EXPECT_EQ(first.forenames.str(), "Lamhfionn");
    EXPECT_EQ(first.sex, 'M');
    EXPECT_EQ(first.deathPlace, "Gothia or Getulia (Libya)");
    EXPECT_EQ(first.birthPlace, "");
    EXPECT_EQ(first.parentFamily, 18);
    const Individual &heber = db.individual(28);
    EXPECT_EQ(heber.forenames.str(), "Heber Glunfionn");
    EXPECT_EQ(heber.birthPlace, "Gothia or Getulia (Libya)");
    // The source of the name is no death source.
    EXPECT_EQ(heber.deathSource, "");
    EXPECT_EQ(heber.parentFamily, 1);
    EXPECT_EQ(describe(db.family(1)), "husband=1|wife=0|children=28,|date=|place=|source=|notes=");
}

// All 33 individuals are in use and the family links agree both ways.
TEST(GedcomReaderRealFiles, Utf8FileWithChangeDates) {
    const Database db = openText(fixture("vendor-paf5.ged"));
    EXPECT_EQ(db.originatorName, "Redacted Submitter");
    EXPECT_EQ(db.originatorAddress, "123 Example Street");
    EXPECT_EQ(db.fileUpdatedDate, "21 Jul 2008");
    EXPECT_EQ(db.lastIndividual, 33);
    EXPECT_EQ(db.lastFamily, 14);
    int inUse = 0;
    for (int n = 1; n <= db.lastIndividual; ++n)
        inUse += db.individual(n).inUse();
    EXPECT_EQ(inUse, 33);
    expectLinksAgree(db);
    EXPECT_EQ(displayName(db.individual(11)), "Maria Elisabetha L\xC3\xA4mmerhirt");
    // The change date under CHAN leaves the death date alone.
    EXPECT_EQ(db.individual(1).deathDate.str(), "1619");
    EXPECT_EQ(db.individual(11).birthDate.str(), "1644");
    EXPECT_EQ(db.individual(11).deathDate.str(), "1694");
}

// Each test gets a new folder under the test temp directory, removed again after it.
class GedcomLoadFile : public testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, as the tests may run in several processes at once.
        m_folder = fs::path(testing::TempDir()) /
                   ("kinloft-reader-" + std::to_string(std::random_device{}()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string write(const std::string &name, std::string_view text) {
        const fs::path path = m_folder / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path m_folder;
    Database m_db;
    Options m_options;
    OptionsHost m_host;
};

// A missing file and a directory fail with their errno value, its strerror text and a banner built
// from it; the database set up beforehand is untouched.
TEST_F(GedcomLoadFile, UnreadableFileLeavesTheDatabaseUnchanged) {
    m_db.lastIndividual = 7;
    m_db.individual(7).surname = "Kept";
    struct Case {
        std::string path;
        int code;
    } cases[] = {{(m_folder / "missing.ged").string(), ENOENT}, {m_folder.string(), EISDIR}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const LoadResult result = loadGedcomFile(m_db, m_options, m_host, c.path, LoadMode::open);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.failure->code, c.code);
        EXPECT_EQ(result.failure->description, std::strerror(c.code));
        EXPECT_EQ(result.banner, "Load cancelled ... " + std::string(std::strerror(c.code)) +
                                     " ... please select from the menu or toolbar");
        EXPECT_EQ(m_db.lastIndividual, 7);
        EXPECT_EQ(m_db.individual(7).surname.str(), "Kept");
    }
}

// An open clears the two option slots set beforehand; with no parameter file beside the family
// file the banner says only the data was loaded, and the current file name has no folder.
TEST_F(GedcomLoadFile, OpenClearsRepeatValuesAndReadsTheParameterFile) {
    const std::string path = write("family.ged", "0 @I1@ INDI\r\n1 NAME A /B/\r\n0 TRLR\r\n");
    m_options.setText(51, "Smith");
    m_options.setText(60, "x");
    const LoadResult result = loadGedcomFile(m_db, m_options, m_host, path, LoadMode::open);
    ASSERT_TRUE(result.ok()) << result.failure->description;
    EXPECT_EQ(result.currentFileName, "family.ged");
    EXPECT_EQ(result.banner, kBannerDataLoaded); // no parameter file beside it
    EXPECT_EQ(m_options.text(51), "");
    EXPECT_EQ(m_options.text(60), "");
    EXPECT_EQ(m_db.individual(1).surname.str(), "B");
}

// The backslashes are part of one file name here, yet the current file name keeps only what
// follows the last of them. With two individuals already there I1 lands at 3, and the option set
// before the append keeps its value.
TEST_F(GedcomLoadFile, AppendKeepsOptionsAndNamesTheFileWithoutFolders) {
    m_db.lastIndividual = 2;
    m_options.setText(51, "Smith");
    const std::string path = write("win\\folder\\more.ged", "0 @I1@ INDI\n1 NAME A /B/\n");
    const LoadResult result = loadGedcomFile(m_db, m_options, m_host, path, LoadMode::append);
    ASSERT_TRUE(result.ok()) << result.failure->description;
    EXPECT_EQ(result.currentFileName, "more.ged");
    EXPECT_EQ(result.banner, kBannerDataLoaded);
    EXPECT_EQ(m_options.text(51), "Smith");
    EXPECT_EQ(m_db.individual(3).surname.str(), "B");
}

TEST_F(GedcomLoadFile, FailingLineCancelsTheLoadAndKeepsWhatWasRead) {
    const std::string path = write(
        "bad.ged", "0 @I1@ INDI\n1 NAME A /B/\n0 @I32767@ INDI\n0 @X@ INDI\n0 @I2@ INDI\n1 OCCU x\n");
    m_options.setText(51, "Smith");
    const LoadResult result = loadGedcomFile(m_db, m_options, m_host, path, LoadMode::open);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.banner, "Load cancelled ... Individual number above 32767 at line 4 ... "
                             "please select from the menu or toolbar");
    EXPECT_EQ(m_db.individual(1).surname.str(), "B");
    EXPECT_EQ(m_db.individual(2).occupation, "");
    EXPECT_EQ(m_options.text(51), "Smith");
}

TEST_F(GedcomLoadFile, Windows1252FileIsDecodedOnLoad) {
    const std::string path = write("cp.ged", "0 @I1@ INDI\r\n1 NAME Ren\xE9 /Dupr\xE9/\r\n");
    ASSERT_TRUE(loadGedcomFile(m_db, m_options, m_host, path, LoadMode::open).ok());
    // The name's bytes that aren't UTF-8 are converted on load, so the displayed name is UTF-8.
    EXPECT_EQ(displayName(m_db.individual(1)), "Ren\xC3\xA9 Dupr\xC3\xA9");
}

// A file is read in pieces (64 KiB on a load); whatever falls on a piece
// boundary reads as it does from the whole text.
TEST_F(GedcomLoadFile, FileReadInPiecesReadsLikeTheWholeText) {
    constexpr std::size_t kPiece = 65536;
    // A text whose bytes `at` the end of the first piece are `middle`.
    const auto around = [](std::string_view middle, std::size_t before, std::string_view after) {
        std::string text = "0 @I1@ INDI\r\n1 NAME A /B/\r\n1 NOTE ";
        text.append(kPiece - before - text.size(), 'x');
        return text + std::string(middle) + std::string(after);
    };
    // The last record finds no number left: the file is read three times.
    const std::string tail = "2 CONT y\r\n1 SEX F\r\n0 @I32767@ INDI\r\n0 @X@ INDI\r\n";
    struct Case {
        const char *name;
        std::string text;
    } cases[] = {
        {"CR LF split", around("\r\n", 1, tail)},
        {"lone CR at the end of a piece", around("\r", 1, tail)},
        {"two lone CRs across", around("\r\r", 1, tail)},
        {"LF at the end of a piece", around("\n", 1, tail)},
        {"character split", around("\xC3\xA9", 1, "\r\n" + tail)},
        {"broken character across", around("\xC3", 1, "A\r\n" + tail)},
        {"only the last byte is not UTF-8",
         around("z\r\n", 1, "1 OCCU Zo\xC3\xAB\r\n" + tail + "\xE9")},
        {"byte order mark", "\xEF\xBB\xBF" + around("\r\n", 1, "1 OCCU Zo\xC3\xAB\r\n" + tail)},
        {"line longer than two pieces", around(std::string(3 * kPiece, 'n'), 1, "\r\n" + tail)},
        {"no line end at all", "0 @I1@ INDI\n1 SEX M"},
        {"empty", ""},
        {"small mixed", "\xEF\xBB\xBF"
                        "0 @I1@ INDI\r1 NAME Zo\xC3\xAB /M/\n\r1 NOTE a\r\n2 CONT b\r"
                        "\r\n1 SEX\n"},
        {"small Windows-1252", "0 @I1@ INDI\r\n1 NAME Ren\xE9 /D/\r\n1 OCCU caf\xE9\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Database fromText;
        // Each text is read whole, through loadGedcomFile, and through readGedcomStream in pieces
        // of 1 to 64 bytes; all must agree on failing, on the line reported and on the whole
        // database.
        const auto textFailure = readGedcomText(fromText, c.text, LoadMode::open);
        const std::string path = write("pieces.ged", c.text);
        const LoadResult result = loadGedcomFile(m_db, m_options, m_host, path, LoadMode::open);
        ASSERT_EQ(result.ok(), !textFailure);
        if (textFailure) {
            EXPECT_EQ(result.failure->description, textFailure->description);
            EXPECT_EQ(result.failure->line, textFailure->line);
        }
        EXPECT_EQ(describe(m_db), describe(fromText));
        for (std::size_t piece : {1, 2, 3, 7, 64}) {
            SCOPED_TRACE(piece);
            // Opened in binary, and closed by the test after the read.
            std::FILE *file = std::fopen(path.c_str(), "rb");
            ASSERT_TRUE(file);
            Database db;
            const auto failure = readGedcomStream(db, file, LoadMode::open, piece);
            std::fclose(file);
            ASSERT_EQ(static_cast<bool>(failure), static_cast<bool>(textFailure));
            if (failure) {
                EXPECT_EQ(failure->line, textFailure->line);
            }
            EXPECT_EQ(describe(db), describe(fromText));
        }
    }
    // The whole-text reading these are compared with.
    Database db;
    const auto failure = readGedcomText(db, around("\r\n", 1, tail), LoadMode::open);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 7);
    // The prefix before the x run is 34 bytes, so the run is 65536 - 1 - 34 = 65501 bytes, kPiece
    // - 35; the CONT line adds a blank and y.
    EXPECT_EQ(db.individual(1).hiddenNote, std::string(kPiece - 35, 'x') + " y");
}

} // namespace
} // namespace kinloft
