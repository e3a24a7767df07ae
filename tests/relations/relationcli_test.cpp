// kinloft-cli relation FILE A B: the messages of the search and the banner
// that follows, one item a line.

#include "support/runcli.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using kinloft::test::CliResult;
using kinloft::test::runCli;

// Ann and Bert's son Carl and daughter Dora; Carl's son Ed married Dora's
// daughter Flo.
const char *const kCousins =
    "0 HEAD\r\n"
    "0 @I1@ INDI\r\n1 NAME Ann /Root/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Bert /Root/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Carl /Root/\r\n1 SEX M\r\n1 FAMC @F1@\r\n1 FAMS @F2@\r\n"
    "0 @I4@ INDI\r\n1 NAME Dora /Root/\r\n1 SEX F\r\n1 FAMC @F1@\r\n1 FAMS @F3@\r\n"
    "0 @I5@ INDI\r\n1 NAME Ed /Root/\r\n1 SEX M\r\n1 FAMC @F2@\r\n1 FAMS @F4@\r\n"
    "0 @I6@ INDI\r\n1 NAME Flo /Side/\r\n1 SEX F\r\n1 FAMC @F3@\r\n1 FAMS @F4@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I3@\r\n1 CHIL @I5@\r\n"
    "0 @F3@ FAM\r\n1 WIFE @I4@\r\n1 CHIL @I6@\r\n"
    "0 @F4@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I6@\r\n"
    "0 TRLR\r\n";

// The CLI is run on a GEDCOM file written into a scratch folder; each case compares the whole of
// stdout and the exit status.
TEST(RelationCli, PrintsEachMessageThenTheBanner) {
    const kinloft::test::ScratchFolder scratch;
    const fs::path &dir = scratch.path();
    const std::string file = (dir / "cousins.ged").string();
    std::ofstream(file, std::ios::binary) << kCousins;

    struct Case {
        const char *arguments;
        const char *out;
        int status;
    };
    // The backslash pairs in the expected texts are printed as literal characters, so the message
    // text holds them as written. A duplicate pick still exits 0, with the cancelled banner; bad
    // arguments exit 2 and print nothing.
    const Case cases[] = {
        {"6 5",
         "title: Direct family link\n"
         "text: Common ancestor Bert Root is grandparent of Ed Root and grandparent of Flo Side "
         "\\n\\r\\n\\rEd Root and Flo Side are thus first cousins.\\n\\r\\n\\r\n"
         "title: Selections are married/partners\n"
         "text: Ed Root and Flo Side are married/partners.\n"
         "banner: Search complete - please click on a name or select from menu or toolbar\n",
         0},
        {"2 5",
         "title: Direct ancestor\n"
         "text: Bert Root and Ed Root are grandparent and grandchild\\n\\r\\n\\r\n"
         "banner: Search complete - please click on a name or select from menu or toolbar\n",
         0},
        {"3 3",
         "title: Duplicate selection\n"
         "text: The same person has been selected twice!  The search is cancelled\n"
         "banner: Search cancelled - please click on a name or select from the menu or toolbar\n",
         0},
        {"3 7", "", 2}, // no such individual
        {"3 x", "", 2}, // not a number
        {"3", "", 2},   // one person only
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult run = runCli("relation " + file + " " + c.arguments);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.status, c.status);
    }

    // An unreadable file gives status 1 with empty output, kept apart from the status 2 given for
    // bad arguments.
    const CliResult missing = runCli("relation " + (dir / "missing.ged").string() + " 1 2");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    fs::remove_all(dir);
}

} // namespace
