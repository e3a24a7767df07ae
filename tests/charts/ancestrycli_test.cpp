// The command line's "ancestry" command: the drawn rows of the screen chart
// and of the printout, with the options of the file's parameter file.

#include "chartfamilies.h"
#include "gedcom/gedcomwriter.h"
#include "gedcom/parameterfile.h"

#include "support/runcli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace kinloft {
namespace {

using kinloft::test::runCli;

TEST(AncestryCommand, PrintsTheScreenRowsThenThePrintedRows) {
    char name[] = "/tmp/kinloft-cli-ancestry-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string dir = name;
    const std::string path = dir + "/fam.ged";

    Database db = test::smithFamily();
    db.individual(6).alias = "Charlie";
    GedcomTextRequest request;
    request.fileLine = "FAM.GED";
    request.date = "05-Sep-26";
    request.dateCheck = acceptingDateCheck();
    ASSERT_FALSE(replaceFileSafely(path, gedcomText(db, request)));
    Options options = test::defaultOptions();
    options.setNumber(slot::ancestryShowAlias, 1);
    options.setNumber(slot::ancestryShowNumbers, 1);
    options.setText(slot::maxAncestryGenerations, "2");
    ASSERT_FALSE(writeParameterFile(path, db, options));

    // Father on row 32, the subject on 64, mother on 96, her parents on 80
    // and 112. The screen always shows the number; "2" prints six
    // generations.
    const kinloft::test::CliResult run = runCli("ancestry " + path + " 7");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "32\t2\t6\tCarl WHITE [6]  Charlie d 1990\n"
                       "64\t1\t7\tDora WHITE [7]  \n"
                       "80\t6\t1\tJohn SMITH [1]  1900-1970\n"
                       "96\t3\t4\tAlice SMITH [4]  1925-\n"
                       "112\t7\t2\tMary JONES [2]  1902-\n"
                       "print\n"
                       "32\t2\t6\tCarl WHITE [6] Charlie d 1990\n"
                       "64\t1\t7\tDora WHITE [7] \n"
                       "80\t6\t1\tJohn SMITH [1] 1900-1970\n"
                       "96\t3\t4\tAlice SMITH [4] 1925-\n"
                       "112\t7\t2\tMary JONES [2] 1902-\n");

    EXPECT_EQ(runCli("ancestry " + path + " 1").out, "64\t1\t1\tJohn SMITH [1]  1900-1970\n"
                                                     "print\n"
                                                     "64\t1\t1\tJohn SMITH [1] 1900-1970\n");
    for (const std::string bad : {" 9", " 0", " x", "", " 1 2"})
        EXPECT_EQ(runCli("ancestry " + path + bad).status, 2) << bad;
    EXPECT_EQ(runCli("ancestry " + dir + "/missing.ged 1").status, 1);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kinloft
