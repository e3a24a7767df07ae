// The command line's "addresses" command: the lines of the address list as
// the window's chart list holds them, or the message when nobody has an
// address.

#include "charts/listtexts.h"
#include "mainwindow/session.h"

#include "support/runcli.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using kinloft::test::runCli;

// Gathers the family files to check: the sample file in the source tree, plus each ".ged" file in
// the sibling shared data folder when that folder exists. Without the folder the test runs on the
// sample alone.
std::vector<std::filesystem::path> familyFiles() {
    std::vector<std::filesystem::path> files = {std::filesystem::path(KINLOFT_SOURCE_DIR) /
                                                "data/sample.ged"};
    const std::filesystem::path shared =
        std::filesystem::path(KINLOFT_SOURCE_DIR) / "../shared/data";
    if (std::filesystem::is_directory(shared))
        for (const auto &entry : std::filesystem::directory_iterator(shared))
            if (entry.path().extension() == ".ged") files.push_back(entry.path());
    return files;
}

// The expected output comes from a real window session on the same file, so the command line and
// the window's chart list are held to the same lines rather than to a copy kept in the test.
TEST(AddressesCommand, PrintsWhatTheWindowShows) {
    int withAddresses = 0;
    for (const std::filesystem::path &file : familyFiles()) {
        SCOPED_TRACE(file.string());
        test::ScriptedUi ui;
        OptionsHost host;
        Session session(ui, host);
        session.startUp();
        session.openFilePath(file.string());
        ASSERT_TRUE(session.view.fileInMemory);
        session.showAddressList();

        std::string expected;
        // A visible list means the file had addresses: its lines, each ended by "\n", are the
        // expected output. Otherwise the command must print the no-address message as a "title:"
        // line and a "text:" line.
        if (session.view.list1Visible) {
            ++withAddresses;
            for (const std::string &line : session.view.list1Lines)
                expected += line + "\n";
        } else {
            expected =
                std::string("title: ") + kNoAddressesTitle + "\ntext: " + kNoAddressesText + "\n";
        }
        const test::CliResult run = runCli("addresses '" + file.string() + "'");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected);
    }
    // At least one file must have produced a list, or only the message branch would have been
    // tested.
    EXPECT_GE(withAddresses, 1);
}

TEST(AddressesCommand, SampleFileLines) {
    const std::string sample =
        (std::filesystem::path(KINLOFT_SOURCE_DIR) / "data/sample.ged").string();
    const test::CliResult run = runCli("addresses " + sample);
    EXPECT_EQ(run.status, 0);
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the first person's name-and-phone line and the indented address below it.
    EXPECT_EQ(run.out.rfind("Claire ASHCOMBE [36]   Phone 07700 900461\n"
                            "     Flat 2, 9 Minster Yard, Dunmere, Northumbria DN3 9MY\n",
                            0),
              0u)
        << run.out;
}

TEST(AddressesCommand, UsageAndLoadErrors) {
    const std::string sample =
        (std::filesystem::path(KINLOFT_SOURCE_DIR) / "data/sample.ged").string();
    // Status 2 means a wrong number of arguments (none, or two files); status 1 means the named
    // file could not be loaded.
    EXPECT_EQ(runCli("addresses").status, 2);
    EXPECT_EQ(runCli("addresses " + sample + " " + sample).status, 2);
    EXPECT_EQ(runCli("addresses /nonexistent/missing.ged").status, 1);
}

} // namespace
} // namespace kinloft
