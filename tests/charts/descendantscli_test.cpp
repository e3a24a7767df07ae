// The command line's "descendants" command: the chart lines as the chart
// list shows them, with the options of the file's parameter file.

#include "chartfamilies.h"
#include "charts/compactchart.h"
#include "gedcom/gedcomwriter.h"
#include "gedcom/parameterfile.h"

#include "support/runcli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <stdlib.h>
#include <sys/wait.h>

namespace kinloft {
namespace {

using kinloft::test::runCli;

// The GEDCOM file and a parameter file beside it are written first, so the command reads its
// options from disk. A false return from replaceFileSafely and writeParameterFile means success.
// The options changed here, surname repetition and the "+" marriage symbol, show up in the
// expected output below.
TEST(DescendantsCommand, PrintsTheScreenLinesWithTheFilesOptions) {
    char name[] = "/tmp/kinloft-cli-chart-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string dir = name;
    const std::string path = dir + "/fam.ged";

    Database db = test::smithFamily();
    GedcomTextRequest request;
    request.fileLine = "FAM.GED";
    request.date = "05-Sep-26";
    request.dateCheck = acceptingDateCheck();
    ASSERT_FALSE(replaceFileSafely(path, gedcomText(db, request)));
    Options options = test::defaultOptions();
    options.setNumber(slot::repeatSurnames, 1);
    options.setText(slot::marriageSymbol, "+");
    ASSERT_FALSE(writeParameterFile(path, db, options));

    const kinloft::test::CliResult run = runCli("descendants " + path + " 1");
    // Output starts with an empty line, the same leading line the screen chart has.
    EXPECT_EQ(run.status, 0);
    // The file keeps surnames in capitals; option 13 repeats every one.
    EXPECT_EQ(run.out, "\n"
                       "|- John SMITH [1] 1900-1970\n"
                       "   +1 m 1924 Mary JONES [2] 1902-\n"
                       "  .   |- Alice SMITH [4] 1925-\n"
                       "  .   |  + m 1950 Carl WHITE [6] d 1990\n"
                       "  .   |     |- Dora WHITE [7] \n"
                       "  .   |- Bob SMITH [5] \n"
                       "   +2 Ann BROWN [3] \n"
                       "      |- Evan SMITH [8] \n");

    // A subject with no descendants prints just the opening empty line and their own line. Exit
    // status 2 covers an unknown person number, a non-numeric argument and a missing argument.
    // Status 1 covers a file that cannot be found.
    EXPECT_EQ(runCli("descendants " + path + " 7").out, "\n|- Dora WHITE [7] \n");
    EXPECT_EQ(runCli("descendants " + path + " 9").status, 2);
    EXPECT_EQ(runCli("descendants " + path + " x").status, 2);
    EXPECT_EQ(runCli("descendants " + path).status, 2);
    EXPECT_EQ(runCli("descendants " + dir + "/missing.ged 1").status, 1);
    std::filesystem::remove_all(dir);
}

// A man recorded as a child of his own family, with repeated branches
// shown: the family that closes the loop is a repeated family.
TEST(DescendantsCommand, AFamilyOnItsOwnPathIsShownAsRepeated) {
    char name[] = "/tmp/kinloft-cli-loop-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string dir = name;
    const std::string path = dir + "/loop.ged";

    // Person 1 appears in family 1 both as a spouse and among its children, so walking down from
    // person 1 comes back to the same family.
    Database db;
    test::addPerson(db, 1, "John", "LOOP", 'M');
    test::addFamily(db, 1, 1, 0, {1});
    GedcomTextRequest request;
    request.fileLine = "LOOP.GED";
    request.date = "05-Sep-26";
    request.dateCheck = acceptingDateCheck();
    ASSERT_FALSE(replaceFileSafely(path, gedcomText(db, request)));
    Options options = test::defaultOptions();
    options.setNumber(81, 1);
    options.setNumber(slot::maxGenerations, 20);
    ASSERT_FALSE(writeParameterFile(path, db, options));

    const kinloft::test::CliResult run = runCli("descendants " + path + " 1");
    EXPECT_EQ(run.status, 0);
    // The second visit shows the family only as a "(see above)" marker and goes no further, even
    // with up to 20 generations allowed.
    EXPECT_EQ(run.out, "\n"
                       "|- John LOOP [1] \n"
                       "   m \n"
                       "      |- John [1] \n"
                       "         m  (see above)\n");
    std::filesystem::remove_all(dir);
}

// Siblings who marry for 25 generations, every repeated branch shown: the
// chart stops where the list would, and says so.
TEST(DescendantsCommand, AChartLongerThanTheListStopsThereAndSaysSo) {
    char name[] = "/tmp/kinloft-cli-kin-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string dir = name;
    const std::string path = dir + "/kin.ged";
    // With 25 intermarrying generations, 24 allowed and repeated branches shown, the chart grows
    // past the line limit stated in the expected message.
    Database db = test::siblingsWhoMarry(25);
    GedcomTextRequest request;
    request.fileLine = "KIN.GED";
    request.date = "05-Sep-26";
    request.dateCheck = acceptingDateCheck();
    ASSERT_FALSE(replaceFileSafely(path, gedcomText(db, request)));
    Options options = test::defaultOptions();
    options.setNumber(slot::showRepeatedBranches, 1);
    options.setNumber(slot::maxGenerations, 24);
    ASSERT_FALSE(writeParameterFile(path, db, options));

    // The redirections are applied left to right: stderr first joins the captured pipe, then
    // stdout alone goes to /dev/null. This captures only the warning. The exit status is still 0
    // when the chart is cut short.
    const kinloft::test::CliResult run = runCli("descendants " + path + " 1 2>&1 >/dev/null");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "kinloft-cli: The chart was cut short: only its first 32767 lines are "
                       "shown.\n");
    // Counting stdout lines confirms exactly 32767 lines are printed, the opening empty line
    // included, matching the warning's figure.
    const kinloft::test::CliResult lines = runCli("descendants " + path + " 1 2>/dev/null | wc -l");
    EXPECT_EQ(lines.out, "32767\n");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kinloft
