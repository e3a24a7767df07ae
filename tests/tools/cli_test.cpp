// The command line's contract: load, dump, idlist, alphalist (with appended
// files), dates, save and branch.

#include "support/runcli.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::runCli;

// Each test gets its own scratch folder. write puts a file there and returns its full path for
// building a command line, and read returns a file's whole text by name.
class CommandLine : public ::testing::Test {
protected:
    std::string write(const std::string &name, const std::string &text) {
        const std::string path = (m_dir / name).string();
        // Binary mode lets the fixtures' \r\n endings reach the program as written. The unnamed
        // stream closes at the end of this statement, so the file is complete before its path is
        // used.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string read(const std::string &name) { return test::readAll(m_dir / name); }
    test::ScratchFolder m_scratch;
    // Members are initialised in declaration order, so m_scratch must stay above m_dir, which
    // reads its path.
    fs::path m_dir = m_scratch.path();
};

// Individuals 1, 2 and 4 and family 1 joining them, with slot 3 left empty so the tests can see
// how a gap is counted, listed and closed up; the birth date is in a typed form that save
// rewrites, and the note runs onto a CONT line.
const char *const kSmith =
    "0 HEAD\r\n1 DATE 01-Jan-26\r\n0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
    "1 BIRT\r\n2 DATE 3.3.1900\r\n1 NOTE Vicar/see\r\n2 CONT letters\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Ann /Brown/\r\n1 SEX F\r\n1 DEAT\r\n2 DATE 1950\r\n1 FAMS @F1@\r\n"
    "0 @I4@ INDI\r\n1 NAME Tom /Smith/\r\n1 SEX M\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I4@\r\n0 TRLR\r\n";

TEST_F(CommandLine, LoadDumpAndTheTwoLists) {
    const std::string smith = write("smith.ged", kSmith);
    // The numbers reported are the highest in use, not counts: three individuals give
    // lastIndividual=4.
    EXPECT_EQ(runCli("load " + smith).out, "lastIndividual=4\nlastFamily=1\n");

    const std::string dump = runCli("dump " + smith).out;
    // The note "Vicar/see" with its CONT line "letters" splits at the slash: the text before it
    // goes to treeNote, and the rest, joined with the continuation, goes to hiddenNote.
    for (const char *line : {"H.fileUpdatedDate=01-Jan-26\n", "O.27=m\n", "I1.surname=Smith\n",
                             "I1.treeNote=Vicar\n", "I1.hiddenNote=see letters\n",
                             "I1.spouseFamilies=1\n", "F1.children=4\n", "F1.childCount=1\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    EXPECT_EQ(dump.find("I3."), std::string::npos) << "a blank slot has no fields";

    // idlist gives a line to every slot up to the last number, so the empty slot 3 still appears,
    // its blank forename and surname leaving two spaces.
    EXPECT_EQ(runCli("idlist " + smith).out, "1 John Smith\n2 Ann Brown\n3  \n4 Tom Smith\n");
    // alphalist sorts by surname then forename, so the nameless slot comes first; each row pads
    // the name, then shows b and the birth date or, with none, d and the death date as for Ann,
    // then the number.
    EXPECT_EQ(runCli("alphalist " + smith).out,
              "                                   3    \n"
              "Brown Ann            d 1950        2    \n"
              "Smith John           b 3.3.1900    1    \n"
              "Smith Tom                          4    \n");
}

TEST_F(CommandLine, AppendedFilesAreNumberedAboveTheFirst) {
    const std::string smith = write("smith.ged", kSmith);
    const std::string more = write("more.ged", "0 @I1@ INDI\n1 NAME Eve /Green/\n1 SEX F\n"
                                               "1 FAMS @F1@\n0 @F1@ FAM\n1 WIFE @I1@\n");
    // The appended file's numbers start above the first file's last ones: its I1 becomes 5 (4 + 1)
    // and its F1 becomes F2, and its links follow, so F2's wife is 5.
    EXPECT_EQ(runCli("load " + smith + " " + more).out, "lastIndividual=5\nlastFamily=2\n");
    EXPECT_NE(runCli("dump " + smith + " " + more).out.find("F2.wife=5\n"), std::string::npos);
}

TEST_F(CommandLine, FailuresAndUsage) {
    const std::string bad = write("bad.ged", "0 @I1@ INDI\n1 NAME John /Smith/\n0 @F1@ FAM\n1 HUSB #I99999999999\n");
    // 2>&1 sends the error text into out so the cancel message can be checked.
    const test::CliResult failed = runCli("load " + bad + " 2>&1");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out.rfind("Load cancelled ... ", 0), 0u) << failed.out;
    EXPECT_NE(failed.out.find(" ... please select from the menu or toolbar\n"), std::string::npos);
    // Status 1 is a failure while running a command, such as a missing file; 2 is a usage error,
    // an unknown or missing command.
    EXPECT_EQ(runCli("load " + (m_dir / "missing.ged").string()).status, 1);
    EXPECT_EQ(runCli("frobnicate " + bad).status, 2);
    EXPECT_EQ(runCli("").status, 2);
}

TEST_F(CommandLine, LoadReportAndCheckPrintOneLineEach) {
    const std::string own = write("own.ged", kSmith);
    const std::string foreign =
        write("foreign.ged", "0 @P1@ INDI\n1 NAME Ann /Bell/\n1 FAMS @F1@\n1 EDUC x\n"
                             "0 @F1@ FAM\n1 WIFE @P1@\n1 CHIL @I7@\n");
    EXPECT_EQ(runCli("loadreport " + own).out, "");
    const test::CliResult report = runCli("loadreport " + foreign);
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.out, "1\tindividual records renumbered: their identifiers do not fit "
                          "Kinloft's numbers\t1\n"
                          "1\tEDUC lines: Kinloft has no field for them\t4\n");
    EXPECT_EQ(runCli("check " + own).out, "");
    const test::CliResult check = runCli("check " + foreign);
    EXPECT_EQ(check.status, 0);
    // I7 is named as a child of F1 but no record defines it; loadreport takes one file only, so
    // two give a usage error.
    EXPECT_EQ(check.out, "F1: child I7 is not in the file\n");
    EXPECT_EQ(runCli("loadreport " + own + " " + foreign).status, 2);
}

TEST_F(CommandLine, DatesAreNormalisedLineByLine) {
    const std::string dates = write("dates.txt", "12.3.1900\r\nabt 1900\nChristmas 1900\n");
    // dates reads standard input a line at a time, dropping the \r, and prints one normalised date
    // or "Not recognised" per line.
    EXPECT_EQ(runCli("dates < " + dates).out, "12 Mar 1900\nc 1900\nNot recognised\n");
}

TEST_F(CommandLine, SaveKeepsABackupAndCompacts) {
    const std::string smith = write("smith.ged", kSmith);
    const std::string out = (m_dir / "out.ged").string();
    // A plain save keeps the numbers as loaded, rewrites the typed date as 3 Mar 1900 and writes a
    // .klp parameter file beside the output.
    ASSERT_EQ(runCli("save " + smith + " " + out).status, 0);
    const std::string first = read("out.ged");
    EXPECT_NE(first.find("\r\n2 DATE 3 Mar 1900\r\n"), std::string::npos);
    EXPECT_NE(first.find("\r\n0 @I4@ INDI\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(m_dir / "out.klp"));

    // Saving again over out.ged keeps the old file as out.bkg; --compact closes the gap, so Tom
    // moves from 4 to 3, his surname written in capitals.
    ASSERT_EQ(runCli("save " + smith + " " + out + " --compact").status, 0);
    EXPECT_EQ(read("out.bkg"), first);
    const std::string compacted = read("out.ged");
    EXPECT_NE(compacted.find("\r\n0 @I3@ INDI\r\n1 NAME Tom /SMITH/\r\n"), std::string::npos);
    EXPECT_EQ(compacted.find("@I4@"), std::string::npos);

    EXPECT_EQ(runCli("save " + smith + " " + (m_dir / "untitled.ged").string()).status, 1);
    EXPECT_FALSE(fs::exists(m_dir / "untitled.ged"));
}

TEST_F(CommandLine, FailedSaveLeavesTheParameterFileInStepWithTheFamilyFile) {
    const std::string fam = write("fam.ged", "0 @I1@ INDI\r\n1 NAME A /B/\r\n1 SEX M\r\n"
                                             "0 @I3@ INDI\r\n1 NAME C /D/\r\n1 SEX F\r\n"
                                             "0 @I4@ INDI\r\n1 NAME E /F/\r\n1 SEX M\r\n0 TRLR\r\n");
    // A parameter file that highlights individual 4.
    ASSERT_EQ(runCli("save " + fam + " " + (m_dir / "plain.ged").string()).status, 0);
    std::string parameters = read("plain.klp");
    std::size_t at = 0;
    for (int line = 0; line < 71; ++line) at = parameters.find("\r\n", at) + 2;
    parameters.replace(at, parameters.find("\r\n", at) - at, "1");
    write("fam.klp", parameters + "4\r\n");
    ASSERT_NE(runCli("dump " + fam).out.find("I4.printTags=2\n"), std::string::npos);

    // The backup cannot be made: a compacted save (which would list 4 as 3)
    // changes neither file.
    fs::create_directory(m_dir / "fam.bkg");
    // A folder named fam.bkg makes the backup fail, and the save must stop with status 1 before
    // writing, so the parameter file still marks 4 rather than the 3 a compacted numbering would
    // give.
    const test::CliResult failed = runCli("save " + fam + " " + fam + " --compact 2>&1");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("Is a directory"), std::string::npos) << failed.out;
    const std::string dump = runCli("dump " + fam).out;
    EXPECT_NE(dump.find("I4.printTags=2\n"), std::string::npos);
    EXPECT_EQ(dump.find("I3.printTags=2\n"), std::string::npos);
}

TEST_F(CommandLine, BranchFileHoldsTheRootsDescendants) {
    const std::string smith = write("smith.ged", kSmith);
    // Without --keep-ids the branch is renumbered from 1, so Tom, root 4 with no descendants, is
    // written alone as I1; with it, a branch rooted at John keeps Tom as I4.
    ASSERT_EQ(runCli("branch " + smith + " " + (m_dir / "tom.ged").string() + " --root 4").status, 0);
    const std::string tom = read("tom.ged");
    EXPECT_NE(tom.find("\r\n0 @I1@ INDI\r\n1 NAME Tom /SMITH/\r\n1 SEX M\r\n0 TRLR\r\n"),
              std::string::npos)
        << tom;
    ASSERT_EQ(runCli("branch " + smith + " " + (m_dir / "all.ged").string() +
                     " --root 1 --keep-ids")
                  .status,
              0);
    EXPECT_NE(read("all.ged").find("\r\n0 @I4@ INDI\r\n"), std::string::npos);
    // A root with no record and a missing --root are both usage errors.
    EXPECT_EQ(runCli("branch " + smith + " " + (m_dir / "x.ged").string() + " --root 9").status, 2);
    EXPECT_EQ(runCli("branch " + smith + " " + (m_dir / "x.ged").string()).status, 2);
}

} // namespace
} // namespace kinloft
