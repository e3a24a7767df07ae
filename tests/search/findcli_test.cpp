// The command line's "find" command: the lines the Find person box lists,
// each after the individual number and a tab; nothing when no one matches.

#include "mainwindow/session.h"

#include "support/runcli.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <string>

namespace kinloft {
namespace {

using kinloft::test::runCli;

// One sample file, found through the KINLOFT_SOURCE_DIR build macro, feeds every test here; the
// single quotes added around it in each command keep a path with spaces as one argument.
const std::string kSample = std::string(KINLOFT_SOURCE_DIR) + "/data/sample.ged";

TEST(FindCommand, PrintsNumberTabLineBestFirst) {
    // "ridl" starts only the RIDLEY surname here; the three lines come in the index's ranking
    // order, not in number order (18, 11, 17).
    const auto result = runCli("find '" + kSample + "' ridl");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "18\tRIDLEY Annie         b 1893        18    1893-\n"
                          "11\tRIDLEY Joseph        b 1865        11    1865-1938\n"
                          "17\tRIDLEY Walter        b 1890        17    1890-1962\n");
}

TEST(FindCommand, ListsWhatTheWindowFinds) {
    test::ScriptedUi ui;
    OptionsHost host;
    Session session(ui, host);
    session.startUp();
    session.openFilePath(kSample);
    ASSERT_TRUE(session.view.fileInMemory);
    // The queries cover a surname, two words, a sound-alike spelling, an I-number and a single
    // letter.
    for (const char *query : {"ashcombe", "ashcomb tho", "Rydley", "zoe", "I5", "e"}) {
        SCOPED_TRACE(query);
        std::string expected;
        // The expected text comes from the window's own search, so the command line must print its
        // result lines in the same order.
        for (const FoundPerson &found : session.findPeople(query).people)
            expected += std::to_string(found.number) + "\t" + found.line + "\n";
        // Without this check, an empty search result would match an empty output and pass
        // unchecked.
        ASSERT_FALSE(expected.empty());
        const auto result = runCli("find '" + kSample + "' '" + query + "'");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, expected);
    }
}

// A missing or extra query argument exits with status 2 and an unreadable file with status 1; no
// match, an empty query or an unused number still exits with 0, printing nothing.
TEST(FindCommand, NothingFoundAndUsage) {
    struct Case {
        std::string arguments;
        std::string out;
        int status;
    } cases[] = {
        {"find '" + kSample + "' nobody", "", 0},
        {"find '" + kSample + "' ''", "", 0},
        {"find '" + kSample + "' 9999", "", 0},
        {"find '" + kSample + "'", "", 2},
        {"find '" + kSample + "' a b", "", 2},
        {"find /nonexistent/file.ged anna", "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto result = runCli(c.arguments);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.status, c.status);
    }
}

} // namespace
} // namespace kinloft
