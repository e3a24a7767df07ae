// The check of the whole file in the session: Actions > "Verify family
// file ...", its window's lines picked through the name selection, the marks
// "checked, it is right" kept beside the family file through a save and a
// reopen, the thresholds, and the same findings as kinloft-cli verify.

#include "mainwindow/session.h"

#include "support/runcli.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"
#include "verify/daterange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Mary died the day before Ann was born; Bob followed two months later.
const char *const kFamily =
    "0 HEAD\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1860\r\n"
    "1 DEAT\r\n2 DATE 1930\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Mary /Brown/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1865\r\n"
    "1 DEAT\r\n2 DATE 28 FEB 1890\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Ann /Smith/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1 MAR 1890\r\n"
    "1 DEAT\r\n2 DATE 1960\r\n1 FAMC @F1@\r\n"
    "0 @I4@ INDI\r\n1 NAME Bob /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1 MAY 1890\r\n"
    "1 DEAT\r\n2 DATE 1970\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n0 TRLR\r\n";

class SessionVerifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.startUp();
        session.verifyToday = dayNumber(2026, 12, 13);
        path = scratch.write("family.ged", kFamily);
        session.openFilePath(path);
        ui.transcript.clear();
    }

    // The window's groups as "title" then "  names: text" lines.
    Lines shown() const {
        Lines out;
        for (const VerifyGroup &group : session.view.verify.groups) {
            out.push_back(group.title);
            for (const VerifyItem &item : group.items) {
                std::string names;
                for (const std::string &name : item.names)
                    names += (names.empty() ? "" : ", ") + name;
                out.push_back("  " + names + ": " + item.finding.text);
            }
        }
        return out;
    }
    Lines findingLines() const {
        Lines out;
        for (const VerifyGroup &group : session.view.verify.groups)
            for (const VerifyItem &item : group.items)
                out.push_back(findingLine(item.finding));
        return out;
    }

    test::ScratchFolder scratch;
    test::ScriptedUi ui;
    OptionsHost host;
    Session session{ui, host};
    std::string path;
};

TEST_F(SessionVerifyTest, TheMenuItemShowsTheFindingsGroupedWithCounts) {
    EXPECT_EQ(session.view.control("mnupafverify"), (ControlState{true, true}));
    const unsigned revision = session.view.verify.revision;
    ASSERT_TRUE(session.command(Command::verifyFile));
    EXPECT_TRUE(session.view.verify.visible);
    EXPECT_GT(session.view.verify.revision, revision);
    EXPECT_EQ(session.view.verify.caption, "Verify family file - family.ged");
    EXPECT_EQ(session.view.verify.summary, "3 findings");
    EXPECT_EQ(shown(), (Lines{"Born after the mother's death (2)",
                              "  Ann Smith [3], Mary Brown [2]: born 1 MAR 1890, mother died 28 FEB 1890",
                              "  Bob Smith [4], Mary Brown [2]: born 1 MAY 1890, mother died 28 FEB 1890",
                              "Children born less than 8 months apart (1)",
                              "  Ann Smith [3], Bob Smith [4]: born 1 MAR 1890, sibling born 1 MAY 1890"}));
    EXPECT_FALSE(ui.busyNow);

    // The window and the command line agree.
    const test::CliResult cli = test::runCli("verify '" + path + "'");
    EXPECT_EQ(cli.status, 0);
    std::string expected;
    for (const std::string &line : findingLines())
        expected += line + '\n';
    EXPECT_EQ(cli.out, expected);
}

TEST_F(SessionVerifyTest, ALineIsPickedLikeAListLine) {
    session.verifyFamilyFile();
    // Nothing pending: the pop-up menu for the person of the line.
    session.db.individual(2).printTags = kTagHighlight;
    const std::optional<PopupMenu> popup = session.clickVerifyLine(0, 0, 1);
    ASSERT_TRUE(popup.has_value());
    EXPECT_EQ(session.currentIndividual, 2);
    EXPECT_EQ(popup->highlightCaption, "Remove highlight from individual");
    EXPECT_EQ(session.popupSource, popupVerifyLine);
    // A chart pending: the click completes it for the line's first person.
    session.showDescendantsChart();
    EXPECT_FALSE(session.clickVerifyLine(1, 0).has_value());
    EXPECT_EQ(session.chartSubject, 3);
    EXPECT_EQ(session.pendingAction, actionNone);
    // A double click opens the Individual Form.
    ui.formEvents.clear();
    session.openVerifyLine(0, 1);
    EXPECT_EQ(session.currentIndividual, 4);
    EXPECT_EQ(ui.formEvents, (Lines{"show Form3 right"}));
    // Lines that are not there pick no one.
    for (auto [group, item, person] : {std::tuple{-1, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}})
        EXPECT_FALSE(session.clickVerifyLine(group, item, person).has_value());
}

TEST_F(SessionVerifyTest, MarksSurviveASaveAndReopenAndGoWhenTheFactsChange) {
    session.verifyFamilyFile();
    session.markVerifyLine(1, 0); // the children two months apart: twins' cousins, say
    EXPECT_EQ(session.view.verify.summary,
              "2 findings; 1 marked \"checked, it is right\" is not shown");
    EXPECT_EQ(session.view.verify.groups.size(), 1u);
    EXPECT_TRUE(fs::exists(scratch.path() / "family.klv"));

    // Saved under a new name (the dates normalised on the way), then
    // reopened: the mark follows the file and still matches.
    const std::string saved = (scratch.path() / "saved.ged").string();
    ui.files = {saved};
    session.saveFile();
    ASSERT_EQ(session.currentFileName, "saved.ged");
    EXPECT_TRUE(fs::exists(scratch.path() / "saved.klv"));
    session.openFilePath(saved);
    EXPECT_FALSE(session.view.verify.visible); // the window showed the old data
    session.verifyFamilyFile();
    EXPECT_EQ(session.view.verify.summary,
              "2 findings; 1 marked \"checked, it is right\" is not shown");
    EXPECT_EQ(test::runCli("verify '" + saved + "'").out,
              "born-after-mother-death\t3,2\tborn 1 Mar 1890, mother died 28 Feb 1890\n"
              "born-after-mother-death\t4,2\tborn 1 May 1890, mother died 28 Feb 1890\n");

    // Bob's birth corrected to another date that is still too close: a new
    // fact, so the finding is back and the mark is gone from the file.
    session.db.individual(4).birthDate = "2 May 1890";
    session.verifyFamilyFile();
    EXPECT_EQ(session.view.verify.summary, "3 findings");
    EXPECT_EQ(session.verifyMarkCount(), 0u);
    EXPECT_EQ(test::readAll(scratch.path() / "saved.klv").find("mark\t"), std::string::npos);
}

TEST_F(SessionVerifyTest, ThresholdsAreKeptBesideTheFileAndApplied) {
    session.verifyFamilyFile();
    VerifySettings settings = session.verifySettings();
    settings[childGapMonths] = 2; // two months apart is allowed now
    session.setVerifySettings(settings);
    EXPECT_EQ(session.view.verify.summary, "2 findings");
    session.openFilePath(path);
    EXPECT_EQ(session.verifySettings()[childGapMonths], 2);
    EXPECT_EQ(test::runCli("verify '" + path + "'").out.find("children-too-close"),
              std::string::npos);
    // A new file starts from the defaults.
    session.newFile();
    EXPECT_EQ(session.verifySettings(), VerifySettings{});
}

TEST_F(SessionVerifyTest, AnUnwritableFolderIsReportedAndTheMarkStaysForNow) {
    session.verifyFamilyFile();
    fs::remove(scratch.path() / "family.klv");
    fs::create_directory(scratch.path() / "family.klv"); // a folder where the file goes
    session.markVerifyLine(1, 0);
    ASSERT_FALSE(ui.transcript.empty());
    EXPECT_NE(ui.transcript.back().find(kVerifyKeepFailedText), std::string::npos)
        << ui.transcript.back();
    EXPECT_EQ(session.verifyMarkCount(), 1u);
}

} // namespace
} // namespace kinloft
