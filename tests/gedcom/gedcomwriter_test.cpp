/*
 * Tests the GEDCOM writer by building small databases in memory, rendering them with gedcomText
 * and comparing the output line by line. The person and family helpers fill records and keep
 * lastIndividual and lastFamily at the highest number used. lines splits the output on CR LF, and
 * body then drops the 16 header and submitter lines and the trailer, so most tests see only the
 * records. The tests cover the header, record and link lines, compacted and branch renumbering,
 * the splitting of notes into NOTE, CONT and CONC pieces, and a read back through readGedcomText.
 * The BranchWrite fixture builds a three-generation tree and runs processBranchRoot to fill the
 * BranchSelection that branch saves use.
 */
#include "gedcom/gedcomwriter.h"

#include "core/text.h"
#include "core/descendantwalk.h"
#include "gedcom/branchsave.h"
#include "gedcom/gedcomreader.h"
#include "support/familybuilder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;

// Makes room for individual n before writing to it. lastIndividual is raised only when n is above
// it, so adding 4 and then 1 leaves it at 4.
Individual &person(Database &db, int n, const char *forenames, const char *surname, char sex) {
    db.makeRoomForIndividual(n);
    Individual &ind = db.individual(n);
    ind.forenames = forenames;
    ind.surname = surname;
    ind.sex = sex;
    if (n > db.lastIndividual) db.lastIndividual = static_cast<std::int16_t>(n);
    return ind;
}

// Each partner gets the family through addMarriage, and a zero partner is skipped, so family(db,
// 1, 3, 0) links only the husband. Children are added in the order given, which sets the order of
// the CHIL lines.
Family &family(Database &db, int f, int husband, int wife, std::initializer_list<int> children = {}) {
    db.makeRoomForFamily(f);
    Family &fam = db.family(f);
    fam.husband = static_cast<std::int16_t>(husband);
    fam.wife = static_cast<std::int16_t>(wife);
    if (husband) db.addMarriage(static_cast<std::int16_t>(husband), static_cast<std::int16_t>(f));
    if (wife) db.addMarriage(static_cast<std::int16_t>(wife), static_cast<std::int16_t>(f));
    for (int c : children) db.addChild(static_cast<std::int16_t>(f), static_cast<std::int16_t>(c));
    if (f > db.lastFamily) db.lastFamily = static_cast<std::int16_t>(f);
    return fam;
}

// A piece with no CR LF after it fails the expectation and is dropped. A bare LF stays inside a
// line.
std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        // Stops here because with npos the substring length and the next start would be
        // meaningless.
        if (end == std::string::npos) break;
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// The lines after the header and submitter record (16 lines), without the trailer.
std::vector<std::string> body(Database &db, SaveKind kind = SaveKind::ordinary,
                              const BranchSelection *branch = nullptr) {
    // The fixed file line and date keep the header the same in every call, and acceptingDateCheck
    // keeps date checks from changing the output.
    GedcomTextRequest request;
    request.kind = kind;
    request.branch = branch;
    request.fileLine = "family.GED";
    request.date = "13-Dec-26";
    request.dateCheck = acceptingDateCheck();
    std::vector<std::string> all = lines(gedcomText(db, request));
    EXPECT_GE(all.size(), 17u);
    EXPECT_EQ(all.back(), "0 TRLR");
    // Skips the 16 lines of the header and the submitter record, and leaves out the last line,
    // which the check above requires to be the trailer.
    return {all.begin() + 16, all.end() - 1};
}

TEST(GedcomWriter, HeaderLinesInOrderWithCharacterSetFromTheContent) {
    Database db;
    person(db, 1, "John", "Smith", 'M');
    GedcomTextRequest request;
    request.fileLine = "smith.GED";
    request.date = "05-Sep-26";
    request.header = {"Ann Smith", "1 High St", "0113 496 0000"};
    request.dateCheck = acceptingDateCheck();
    // The header, like the database, holds only ASCII text here, so the character set line reads
    // IBMPC.
    const std::vector<std::string> header(lines(gedcomText(db, request)));
    const std::vector<std::string> expected = {
        "0 HEAD", "1 SOUR KLF", "2 VERS 4.00", "2 NAME KINLOFT",
        std::string("3 ADDR ") + kMakerAddress, "1 DEST PAF", "1 DATE 05-Sep-26", "1 CHAR IBMPC",
        "1 SUBM @SUBM@", "1 FILE smith.GED", "1 GEDC", "2 VERS 5", "0 @SUBM@ SUBM",
        "1 NAME Ann Smith", "1 ADDR 1 High St", "2 PHON 0113 496 0000"};
    ASSERT_GE(header.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 16), expected);

    // An accented name makes the same request name UTF-8 as its character set instead.
    person(db, 2, "Zoë", "Émond", 'F');
    EXPECT_NE(gedcomText(db, request).find("\r\n1 CHAR UTF-8\r\n"), std::string::npos);
}

TEST(GedcomWriter, IndividualAndFamilyLines) {
    Database db;
    // Mary is added before John, yet the records come out in number order, I1 before I4.
    Individual &mary = person(db, 4, "Mary Ann", "Jones", 'F');
    mary.birthDate = "12 Mar 1901";
    Individual &john = person(db, 1, "John", "Smith", 'M');
    john.alias = " Jack ";
    john.occupation = "Miner";
    john.phone = "555";
    john.deathPlace = "Leeds";
    john.deathSource = "Parish register";
    john.burialPlace = "St Mary's";
    john.treeNote = "Vicar";
    john.hiddenNote = "see letters";
    Family &fam = family(db, 1, 1, 4);
    fam.familyNotes = "Divorced 1950";
    // A second family with the same couple shows that each marriage gets its own FAMS line on both
    // partners.
    family(db, 2, 1, 4);

    // The alias is written trimmed, the phone goes under the occupation, and the two notes are
    // joined with "/". The note "Divorced 1950" is followed by a DIV line, and F2, which has no
    // notes, gets neither line.
    const std::vector<std::string> expected = {
        "0 @I1@ INDI", "1 NAME John /SMITH/", "1 ALIA Jack", "1 SEX M", "1 OCCU Miner",
        "2 PHON 555", "1 DEAT", "2 PLAC Leeds", "2 SOUR Parish register", "1 BURI ",
        "2 PLAC St Mary's", "1 NOTE Vicar/see letters", "1 FAMS @F1@", "1 FAMS @F2@",
        "0 @I4@ INDI", "1 NAME Mary Ann /JONES/", "1 SEX F", "1 BIRT", "2 DATE 12 Mar 1901",
        "1 FAMS @F1@", "1 FAMS @F2@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I4@", "1 MARR", "1 NOTE Divorced 1950", "1 DIV ",
        "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I4@"};
    EXPECT_EQ(body(db), expected);
}

TEST(GedcomWriter, SourcesAndPeopleOfUnknownSexAreNotLost) {
    Database db;
    // With no names, no sex and no links, this record is treated as a gap and written nowhere.
    person(db, 1, "", "", ' ');                              // a gap: never written
    person(db, 2, "Pat", "Doe", '1').birthSource = "Census"; // sex left unknown by the file
    person(db, 3, "Sam", "Doe", 'M').deathSource = "Will";
    Family &fam = family(db, 1, 3, 2);
    fam.marriageSource = "Banns book";
    const std::vector<std::string> expected = {
        "0 @I2@ INDI", "1 NAME Pat /DOE/", "1 SEX U", "1 BIRT", "2 SOUR Census", "1 FAMS @F1@",
        "0 @I3@ INDI", "1 NAME Sam /DOE/", "1 SEX M", "1 DEAT", "2 SOUR Will", "1 FAMS @F1@",
        "0 @F1@ FAM", "1 HUSB @I3@", "1 WIFE @I2@", "1 MARR", "2 SOUR Banns book"};
    EXPECT_EQ(body(db), expected);
    // Compacted, the unknown-sex person is numbered too.
    const std::vector<std::string> compacted = body(db, SaveKind::compacted);
    EXPECT_EQ(compacted[0], "0 @I1@ INDI");
    EXPECT_EQ(compacted[6], "0 @I2@ INDI");
    EXPECT_EQ(compacted[13], "1 HUSB @I2@");
    EXPECT_EQ(compacted[14], "1 WIFE @I1@");
}

TEST(GedcomWriter, EmptyRecordsAndNamelessLinkedPeople) {
    Database db;
    // Has no names and no links, so it is left out like a gap.
    person(db, 1, "", "", 'M');                   // empty record: dropped
    person(db, 2, "", "", 'F').parentFamily = 1;  // nameless child: kept
    person(db, 3, "A", "B", 'M');
    // Sets the child in slot 1 directly and then the count by hand, without addChild. The nameless
    // child is still written because of this link.
    family(db, 1, 3, 0).children[1] = 2;
    db.family(1).childCount = 1;
    const std::vector<std::string> written = body(db);
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ(written[0], "0 @I2@ INDI");
    EXPECT_EQ(written[1], "1 NAME  //"); // the name value is " //"
}

TEST(GedcomWriter, CompactedSaveRenumbersEveryLink) {
    Database db;
    person(db, 1, "A", "X", 'M');
    person(db, 2, "B", "X", 'F');
    person(db, 5, "C", "X", 'M');
    family(db, 3, 1, 2, {5});
    const std::vector<std::string> expected = {
        "0 @I1@ INDI", "1 NAME A /X/", "1 SEX M", "1 FAMS @F1@",
        "0 @I2@ INDI", "1 NAME B /X/", "1 SEX F", "1 FAMS @F1@",
        "0 @I3@ INDI", "1 NAME C /X/", "1 SEX M", "1 FAMC @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@"};
    // Individuals 1, 2 and 5 become 1, 2 and 3, and family 3 becomes F1. Every HUSB, WIFE, CHIL,
    // FAMS and FAMC line uses the new numbers.
    EXPECT_EQ(body(db, SaveKind::compacted), expected);
    // The listing gives the members by their old numbers, and renumbering is indexed by old
    // number: 5 maps to 3.
    const ParameterListing listing = parameterListingFor(db, SaveKind::compacted, nullptr);
    EXPECT_EQ(listing.members, (std::vector<std::int16_t>{1, 2, 5}));
    EXPECT_EQ(listing.renumbering[5], 3);
}

TEST(GedcomWriter, NotesAreBrokenIntoPiecesOfAtMost69Characters) {
    // Traced for the second case: a60 fills the first piece, because adding " " and b20 would make
    // 81 characters. " "+b20 (21 characters) is a CONT piece. " "+c70 would be 71, so it is cut
    // after 68 c's into a 69-character CONT, and "cc end" follows as CONC. For 66 a's followed by
    // three blanks, the cut falls after 65 a's, so the run of blanks stays whole inside the CONC
    // piece.
    const std::string a60(60, 'a'), b20(20, 'b');
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {std::string(69, 'a'), {"1 NOTE " + std::string(69, 'a')}},
        {a60 + " " + b20 + " " + std::string(70, 'c') + " end",
         {"1 NOTE " + a60, "2 CONT  " + b20, "2 CONT  " + std::string(68, 'c'), "2 CONC cc end"}},
        // A long word goes on with CONC, without a blank; nothing is lost.
        {std::string(150, 'w'),
         {"1 NOTE " + std::string(69, 'w'), "2 CONC " + std::string(69, 'w'),
          "2 CONC " + std::string(12, 'w')}},
        // A break never falls inside a run of blanks: the single blank
        // before it is taken, or the word after the run is cut.
        {a60 + " x  yyyyyyyyyy",
         {"1 NOTE " + a60, "2 CONT  x  yyyyyyyyyy"}},
        {std::string(66, 'a') + "   " + std::string(10, 'b'),
         {"1 NOTE " + std::string(65, 'a'), "2 CONC a   " + std::string(10, 'b')}},
        // Characters, not bytes, are counted, and a word is cut between
        // whole characters.
        {std::string("é") + std::string(68, 'x'), {"1 NOTE é" + std::string(68, 'x')}},
        {std::string(68, 'x') + "éé",
         {"1 NOTE " + std::string(68, 'x') + "é", "2 CONC é"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Individual ind;
        ind.hiddenNote = c.text;
        const std::vector<std::string> got = noteLines(ind);
        EXPECT_EQ(got, c.expected);
        // 7 is the length of "1 NOTE ", "2 CONT " and "2 CONC ", so what remains is the piece
        // itself, and it must stay within 69 characters.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_LE(characterCount(got[i]) - 7, 69u);
    }
}

// However the blanks fall, the pieces give the text back when CONT adds
// one blank and CONC none, each piece read without its outer blanks.
TEST(GedcomWriter, NotePiecesJoinBackToTheText) {
    // Texts with long runs of blanks and a tab are where cutting at a blank could lose characters
    // when the pieces are trimmed.
    const std::string texts[] = {
        std::string(300, 'z'),
        std::string(40, 'a') + std::string(100, ' ') + std::string(40, 'b'),
        "x" + std::string(200, ' ') + "y",
        std::string(68, 'q') + "  r " + std::string(80, 's') + " \t t",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        Individual ind;
        ind.hiddenNote = text;
        std::string joined;
        for (const std::string &line : noteLines(ind)) {
            // The piece is read from after the seven-character prefix, with its outer blanks
            // trimmed. Each CONT then puts back the one blank taken at its break.
            const std::string piece(trimmed(std::string_view(line).substr(7)));
            if (line.starts_with("2 CONT")) joined += ' ';
            joined += piece;
        }
        EXPECT_EQ(joined, text);
    }
}

// 120000 repeats of the sentence produce more than 100000 pieces, which tests that length and the
// building of the joined text.
TEST(GedcomWriter, NoteOfAHundredThousandPiecesLosesNothing) {
    Individual ind;
    std::string text;
    for (int i = 0; i < 120000; ++i)
        text += "line " + std::to_string(i) + " of a long letter, written out in words to fill it ";
    text += "end";
    ind.hiddenNote = text;
    const std::vector<std::string> got = noteLines(ind);
    ASSERT_GT(got.size(), 100000u);
    std::string joined;
    for (const std::string &line : got) {
        ASSERT_LE(characterCount(line) - 7, 69u);
        // Here the pieces are joined as written, untrimmed: the blank a CONT piece carries at its
        // start is the blank at its break, so simple joining has to give the text back.
        joined += line.substr(7);
    }
    EXPECT_EQ(joined, text);
}

TEST(GedcomWriter, LongNoteReadsBackTheSame) {
    Database db;
    Individual &ind = person(db, 1, "A", "B", 'M');
    ind.treeNote = "Vicar";
    std::string hidden;
    for (int i = 0; i < 30; ++i) hidden += "word" + std::to_string(i) + " and ";
    hidden += "end";
    ind.hiddenNote = hidden;
    GedcomTextRequest request;
    request.dateCheck = acceptingDateCheck();
    const std::string text = gedcomText(db, request);
    Database back;
    // readGedcomText returns false when the read succeeds. The combined "Vicar/..." note must
    // split back into the tree note and the hidden note.
    ASSERT_FALSE(readGedcomText(back, text, LoadMode::open));
    EXPECT_EQ(back.individual(1).treeNote, "Vicar");
    EXPECT_EQ(back.individual(1).hiddenNote, hidden);
}

} // namespace
} // namespace kinloft

namespace kinloft {
namespace {

// Root A married to B with children C and D; C married to E with child F;
// A has parents P+Q, B has parents R+S and an earlier marriage to X.
class BranchWrite : public ::testing::Test {
protected:
    // Builds the tree described above, then walks it from root 1 to fill selection with the branch
    // members and their numbers.
    void SetUp() override {
        using test::addFamily;
        using test::addPerson;
        for (auto [n, name, sex] : {std::tuple{1, "A", 'M'}, {2, "B", 'F'}, {3, "C", 'M'},
                                    {4, "D", 'F'}, {5, "E", 'F'}, {6, "F", 'M'}, {7, "P", 'M'},
                                    {8, "Q", 'F'}, {9, "R", 'M'}, {10, "S", 'F'}, {11, "X", 'M'}})
            addPerson(db, static_cast<std::int16_t>(n), name, "Tree", sex);
        addFamily(db, 1, 7, 8, {1});  // A's parents
        addFamily(db, 2, 9, 10, {2}); // B's parents
        addFamily(db, 3, 11, 2);      // B's other marriage
        addFamily(db, 4, 1, 2, {3, 4});
        addFamily(db, 5, 3, 5, {6});
        DescendantWalk walk;
        // The DescendantWalk is a local, so only selection and db last beyond SetUp.
        processBranchRoot(db, walk, selection, 1, true, false);
    }
    Database db;
    BranchSelection selection;
};

// With renumbering, members are numbered in walk order: A, B, C, then C's wife E and child F, then
// D. Family 4 becomes F1 and family 5 becomes F2, and the families of the parents and of B's other
// marriage are left out.
TEST_F(BranchWrite, RenumberedBranchHoldsOnlyItsMembersAndFamilies) {
    const std::vector<std::string> expected = {
        "0 @I1@ INDI", "1 NAME A /TREE/", "1 SEX M", "1 FAMS @F1@",
        "0 @I2@ INDI", "1 NAME B /TREE/", "1 SEX F", "1 FAMS @F1@",
        "0 @I3@ INDI", "1 NAME C /TREE/", "1 SEX M", "1 FAMS @F2@", "1 FAMC @F1@",
        "0 @I4@ INDI", "1 NAME E /TREE/", "1 SEX F", "1 FAMS @F2@",
        "0 @I5@ INDI", "1 NAME F /TREE/", "1 SEX M", "1 FAMC @F2@",
        "0 @I6@ INDI", "1 NAME D /TREE/", "1 SEX F", "1 FAMC @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I6@",
        "0 @F2@ FAM", "1 HUSB @I3@", "1 WIFE @I4@", "1 CHIL @I5@"};
    EXPECT_EQ(body(db, SaveKind::branchRenumbered, &selection), expected);
}

// Keeping its numbers, the branch writes its members I1 to I6 and its families F4 and F5 in number
// order.
TEST_F(BranchWrite, BranchKeepingNumbersWritesThemInNumberOrder) {
    const std::vector<std::string> written = body(db, SaveKind::branchKeepIds, &selection);
    std::vector<std::string> records;
    for (const std::string &line : written)
        if (line.rfind("0 ", 0) == 0) records.push_back(line);
    EXPECT_EQ(records, (std::vector<std::string>{"0 @I1@ INDI", "0 @I2@ INDI", "0 @I3@ INDI",
                                                 "0 @I4@ INDI", "0 @I5@ INDI", "0 @I6@ INDI",
                                                 "0 @F4@ FAM", "0 @F5@ FAM"}));
    // B keeps her own marriage to A only; the first root has no parents' family.
    EXPECT_EQ(std::count(written.begin(), written.end(), "1 FAMS @F3@"), 0);
    EXPECT_EQ(std::count(written.begin(), written.end(), "1 FAMC @F1@"), 0);
    // The listing holds the member numbers in increasing order.
    const ParameterListing listing = parameterListingFor(db, SaveKind::branchKeepIds, &selection);
    EXPECT_EQ(listing.members, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(BranchWrite, ChildrenBeyondTheBranchAreNotNamed) {
    // A child of a branch family who is not a branch member (as below the
    // depth limit) gets no CHIL line: the file names only people it holds.
    selection.memberNumber[6] = 0; // F
    const std::vector<std::string> written = body(db, SaveKind::branchKeepIds, &selection);
    EXPECT_EQ(std::count(written.begin(), written.end(), "1 CHIL @I6@"), 0);
    EXPECT_EQ(std::count(written.begin(), written.end(), "1 CHIL @I3@"), 1);
}

} // namespace
} // namespace kinloft
