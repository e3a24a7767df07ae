// kinloft-cli relation FILE A B --path and kinloft-cli connect FILE A B: the
// chain of the answer, and the shortest chain in the whole file, on one
// "path: " line.

#include "support/runcli.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using kinloft::test::CliResult;
using kinloft::test::runCli;

// Ann and Bert's son Carl and daughter Dora; Carl's son Ed married Dora's
// daughter Flo; Ed's child Gus has no sex recorded. Hugh stands alone.
const char *const kFamily =
    "0 HEAD\r\n"
    "0 @I1@ INDI\r\n1 NAME Ann /Root/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Bert /Root/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Carl /Root/\r\n1 SEX M\r\n1 FAMC @F1@\r\n1 FAMS @F2@\r\n"
    "0 @I4@ INDI\r\n1 NAME Dora /Root/\r\n1 SEX F\r\n1 FAMC @F1@\r\n1 FAMS @F3@\r\n"
    "0 @I5@ INDI\r\n1 NAME Ed /Root/\r\n1 SEX M\r\n1 FAMC @F2@\r\n1 FAMS @F4@\r\n"
    "0 @I6@ INDI\r\n1 NAME Flo /Side/\r\n1 SEX F\r\n1 FAMC @F3@\r\n1 FAMS @F4@\r\n"
    "0 @I7@ INDI\r\n1 NAME Gus /Root/\r\n1 FAMC @F4@\r\n"
    "0 @I8@ INDI\r\n1 NAME Hugh /Alone/\r\n1 SEX M\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I3@\r\n1 CHIL @I5@\r\n"
    "0 @F3@ FAM\r\n1 WIFE @I4@\r\n1 CHIL @I6@\r\n"
    "0 @F4@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I6@\r\n1 CHIL @I7@\r\n"
    "0 TRLR\r\n";

TEST(ConnectCli, ThePathOfTheAnswerAndTheShortestPath) {
    const kinloft::test::ScratchFolder scratch;
    const std::string file = (scratch.path() / "family.ged").string();
    std::ofstream(file, std::ios::binary) << kFamily;

    struct Case {
        const char *arguments;
        const char *lastLine; // the last line printed
        int status;
    };
    const Case cases[] = {
        // The answer's chain goes through the common ancestor it names
        // (Bert) from the first individual given.
        {"relation FILE 6 5 --path", "path: I6 daughter I4 daughter I2 father I3 father I5", 0},
        {"relation FILE 5 6 --path", "path: I5 son I3 son I2 father I4 mother I6", 0},
        {"relation FILE 7 4 --path", "path: I7 child I6 daughter I4", 0},
        {"relation FILE 1 5 --path", "path: I1 mother I3 father I5", 0},
        {"relation FILE 3 3 --path", "path: none", 0},
        {"relation FILE 8 1 --path", "path: none", 0},
        // Without --path the output ends with the banner, as before.
        {"relation FILE 3 4",
         "banner: Search completed - please click on a name or select from the menu or toolbar", 0},
        // Blood before marriage: Ed and Flo are married, and cousins.
        {"connect FILE 5 6", "path: I5 son I3 son I2 father I4 mother I6", 0},
        {"connect FILE 4 7", "path: I4 mother I6 mother I7", 0},
        {"connect FILE 6 3", "path: I6 daughter I4 daughter I2 father I3", 0},
        {"connect FILE 8 1", "path: none", 0},
        {"connect FILE 3 3", "path: I3", 0},
        {"connect FILE 3 9", "", 2},
        {"connect FILE 3", "", 2},
        {"connect FILE 3 4 5", "", 2},
        {"relation FILE 3 4 --paths", "", 2},
        {"relation FILE 3 4 --path 5", "", 2},
    };
    for (const Case &c : cases) {
        std::string arguments = c.arguments;
        arguments.replace(arguments.find("FILE"), 4, file);
        SCOPED_TRACE(c.arguments);
        const CliResult run = runCli(arguments);
        EXPECT_EQ(run.status, c.status);
        std::string out = run.out;
        if (!out.empty()) out.pop_back(); // the last line's end
        EXPECT_EQ(out.substr(out.rfind('\n') + 1), c.lastLine);
    }

    // --path adds one line to what relation prints.
    const CliResult plain = runCli("relation " + file + " 6 5");
    const CliResult withPath = runCli("relation " + file + " 6 5 --path");
    EXPECT_EQ(withPath.out, plain.out + "path: I6 daughter I4 daughter I2 father I3 father I5\n");

    const CliResult missing =
        runCli("connect " + (scratch.path() / "missing.ged").string() + " 1 2");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
}

} // namespace
