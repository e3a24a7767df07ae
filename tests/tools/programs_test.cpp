// The programs' own options (--help, --version, kinloft's --screenshot) and
// the one list of kinloft-cli's commands as --help, the README's table and
// the manual page name them.

#include "mainwindow/session.h"
#include "support/runcli.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kinloft {
namespace {

using test::runCli;
using test::runCommand;

std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A command's name: the text up to the first blank or colon.
std::string firstWord(const std::string &text) { return text.substr(0, text.find_first_of(" :")); }

std::set<std::string> namesOf(const std::vector<std::string> &entries) {
    std::set<std::string> names;
    for (const std::string &entry : entries) names.insert(firstWord(entry));
    return names;
}

// The rows of the command table under "## kinloft-cli": the first word of
// each row's first cell.
std::vector<std::string> readmeCommands(const std::string &readme) {
    std::vector<std::string> names;
    bool inSection = false;
    for (const std::string &line : linesOf(readme)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## kinloft-cli";
        if (inSection && line.rfind("| `", 0) == 0)
            names.push_back(firstWord(line.substr(3, line.find('`', 3) - 3)));
    }
    return names;
}

// The items of the COMMANDS section of the kinloft-cli page, markup taken
// out: "load FILE [APPEND_FILE...]: read the files; ...".
std::vector<std::string> manualCommands(const std::string &source) {
    std::vector<std::string> entries;
    bool inPage = false;
    bool inSection = false;
    for (const std::string &line : linesOf(source)) {
        if (line.rfind("# ", 0) == 0) inPage = line.rfind("# kinloft-cli(1)", 0) == 0;
        if (line.rfind("## ", 0) == 0) inSection = inPage && line == "## COMMANDS";
        if (!inSection || line.rfind("- ", 0) != 0) continue;
        std::string entry;
        for (char c : line.substr(2))
            if (c != '`' && c != '*') entry += c;
        entries.push_back(entry);
    }
    return entries;
}

// The commands of --help: a line "  NAME ARGUMENTS" and its meaning on the
// next line, more deeply indented, as "NAME ARGUMENTS: meaning".
std::vector<std::string> helpCommands(const std::string &help) {
    std::vector<std::string> entries;
    const std::vector<std::string> lines = linesOf(help);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' ') {
            const std::string &meaning = lines[i + 1];
            entries.push_back(line.substr(2) + ": " +
                              meaning.substr(meaning.find_first_not_of(' ')));
        }
    }
    return entries;
}

TEST(ProgramOptions, EveryListNamesTheSameCommands) {
    const test::CliResult help = runCli("--help");
    ASSERT_EQ(help.status, 0);
    const std::vector<std::string> fromHelp = helpCommands(help.out);
    const std::vector<std::string> fromManual =
        manualCommands(test::readAll(std::string(KINLOFT_SOURCE_DIR) + "/manpages.md"));
    const std::vector<std::string> fromReadme =
        readmeCommands(test::readAll(std::string(KINLOFT_SOURCE_DIR) + "/README.md"));
    ASSERT_GE(fromHelp.size(), 15u) << help.out;

    const std::set<std::string> names = namesOf(fromHelp);
    EXPECT_EQ(names.size(), fromHelp.size()) << "a command listed twice";
    EXPECT_EQ(std::set<std::string>(fromReadme.begin(), fromReadme.end()), names);
    EXPECT_EQ(fromReadme.size(), names.size()) << "a README row given twice";
    // The manual page gives each command as --help does: arguments and meaning.
    EXPECT_EQ(fromManual, fromHelp);

    // Every command --help lists is one the program knows: none answers with
    // "unknown command".
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(runCli(name + " 2>&1").out.find("unknown command"), std::string::npos);
    }
}

TEST(ProgramOptions, HelpVersionAndUsageOfTheCommandLine) {
    const std::string version = std::string(kMainCaption).substr(std::string("Kinloft v").size());
    EXPECT_EQ(runCli("--version").out, "kinloft-cli " + version + "\n");
    EXPECT_EQ(runCli("--version").status, 0);

    const test::CliResult help = runCli("--help");
    EXPECT_EQ(help.out.rfind("usage: kinloft-cli COMMAND", 0), 0u) << help.out;
    // A usage error shows the same text on standard error.
    const test::CliResult wrong = runCli("descendants 2>&1");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, help.out);
    EXPECT_EQ(runCli("--help extra").status, 2);
    EXPECT_EQ(runCli("--verbose").status, 2);
    const test::CliResult unknown = runCli("frobnicate x.ged 2>&1");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out.rfind("kinloft-cli: unknown command 'frobnicate'\n", 0), 0u);
}

#ifdef KINLOFT_PROGRAM

// Width and height from a PNG file's header; 0 x 0 when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string &bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {word(16), word(20)};
}

TEST(ProgramOptions, TheWindowProgramsVersionNeedsNoDisplay) {
    const std::string version = std::string(kMainCaption).substr(std::string("Kinloft v").size());
    // With a window system that cannot start, only an answer given before it
    // is reached gets through.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ";
    const test::CliResult shown = runCommand(noDisplay + KINLOFT_PROGRAM " --version 2>/dev/null");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "kinloft " + version + "\n");
    const test::CliResult help = runCommand(noDisplay + KINLOFT_PROGRAM " --help 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: kinloft [FILE]\n", 0), 0u) << help.out;
}

TEST(ProgramOptions, TheWindowIsPaintedWithTheFileNamedAndSaved) {
    test::ScratchFolder scratch;
    const std::string picture = (scratch.path() / "window.png").string();
    const std::string offscreen = "QT_QPA_PLATFORM=offscreen " KINLOFT_PROGRAM;
    const test::CliResult run = runCommand(offscreen + " --screenshot " + picture + " " +
                                           KINLOFT_SOURCE_DIR "/data/sample.ged 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    const auto [width, height] = pngSize(test::readAll(picture));
    EXPECT_GE(width, 400u);
    EXPECT_GE(height, 300u);

    const std::string unwritable = (scratch.path() / "missing" / "window.png").string();
    EXPECT_EQ(runCommand(offscreen + " --screenshot " + unwritable + " 2>/dev/null").status, 1);
    EXPECT_EQ(runCommand(offscreen + " --frobnicate 2>/dev/null").status, 2);
    EXPECT_EQ(runCommand(offscreen + " one.ged two.ged 2>/dev/null").status, 2);
}

#endif

} // namespace
} // namespace kinloft
