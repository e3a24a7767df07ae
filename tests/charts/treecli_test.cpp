// The command line's "tree" command: the cells of the traditional family
// tree as the screen shows them, the message when there is no tree, and
// its usage errors.

#include "support/golden.h"
#include "support/runcli.h"

#include <gtest/gtest.h>

#include <string>

namespace kinloft {
namespace {

using test::runCli;

const std::string kSample = std::string(KINLOFT_SOURCE_DIR) + "/data/sample.ged";

TEST(TreeCommand, PrintsTheCellsOfTheSampleTree) {
    const test::CliResult run = runCli("tree " + kSample + " 1");
    EXPECT_EQ(run.status, 0);
    test::expectGolden("tree-sample-1.txt", run.out);
}

TEST(TreeCommand, TellsWhenThereIsNoTree) {
    const test::CliResult run = runCli("tree " + kSample + " 40");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "title: No tree to display or print!\n"
                       "text: Ruth ASHCOMBE has no descendants!\n");
}

TEST(TreeCommand, RefusesWhatIsNotAnIndividual) {
    for (const char *arguments : {" 0", " 41", " x", "", " 1 2"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(runCli("tree " + kSample + arguments).status, 2);
    }
    EXPECT_EQ(runCli("tree /nonexistent/missing.ged 1").status, 1);
}

} // namespace
} // namespace kinloft
