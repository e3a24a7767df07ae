/*
 * Tests the descendants chart's text export: the proposed file name, the lines written to the
 * file, and the save flow that saveChartAsText drives through a scripted UI. The TextExport
 * fixture builds each request from the screen chart of the Smith family, starting at person 1. The
 * scripted UI hands back queued file names and answers in order and records every prompt in a
 * transcript. The tests then check the outcome, the banners, the transcript and the bytes on disk.
 */
#include "charts/compactcharttext.h"

#include "chartfamilies.h"
#include "charts/compactchart.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace kinloft {
namespace {

using Lines = std::vector<std::string>;

// The proposed name is the forenames and surname with leading spaces trimmed, plus ".txt". If that
// name is too short, the family file's stem with ".TXT" is used instead. "Jo X" (4 characters) is
// accepted but "A B" (3) is not. The "Jö" case, 3 characters in 4 bytes, also falls back, which
// shows the length is counted in characters rather than bytes.
TEST(CompactChartText, ProposedNameFromTheSubjectOrTheFamilyFile) {
    struct Case {
        const char *forenames, *surname, *file, *proposed;
    } cases[] = {
        {"John", "Smith", "fam.ged", "John Smith.txt"},
        {"  Jo", "X", "fam.ged", "Jo X.txt"}, // exactly 4 characters
        {"A", "B", "fam.ged", "fam.TXT"},
        {"", "", "untitled.ged", "untitled.TXT"},
        {"Jö", "", "fam.ged", "fam.TXT"}, // 3 characters in 4 bytes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.proposed);
        Individual ind;
        ind.forenames = c.forenames;
        ind.surname = c.surname;
        EXPECT_EQ(proposedTextFileName(ind, c.file), c.proposed);
    }
}

// Expected layout: a heading naming the subject, one empty line, the chart lines, an empty line, a
// footer with the source file and its update date, and a footer with the saved path and the save
// date.
TEST(CompactChartText, FileLinesAreHeadingChartEmptyLineAndTwoFooters) {
    EXPECT_EQ(chartTextFileLines({"", "|- John Smith [1] "}, "John Smith", "fam.ged", "01-Mar-24",
                                 "/home/u/John Smith.txt", "05-Sep-26"),
              (Lines{"Descendants chart for ... John Smith", "", "|- John Smith [1] ", "",
                     "Chart produced from File fam.ged updated 01-Mar-24",
                     "This text file, /home/u/John Smith.txt, saved on 05-Sep-26 using "
                     "Kinloft v4.00"}));
}

class TextExport : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in the buffer in place, so each test gets its own fresh
    // directory and the name must be read back from the buffer.
    void SetUp() override {
        char name[] = "/tmp/kinloft-chart-text-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string path(const std::string &name) const { return m_dir + "/" + name; }
    // Binary mode keeps the CR LF pairs as written, so the tests can compare exact bytes.
    static std::string read(const std::string &file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    // The chart lines come from the same screen chart the list shows, so the file must match the
    // on-screen layout. The showBanner callback collects every progress banner for later checks.
    TextExportOutcome run() {
        TextExportRequest request;
        request.subject = 1;
        request.chartLines = screenChart(db, test::defaultOptions(), walk, 1).lines;
        request.currentFileName = "fam.ged";
        request.today = "05-Sep-26";
        request.showBanner = [this](const std::string &banner) { banners.push_back(banner); };
        return saveChartAsText(db, ui, request);
    }

    std::string m_dir;
    Database db = test::smithFamily();
    DescendantWalk walk;
    test::ScriptedUi ui;
    Lines banners;
};

TEST_F(TextExport, WritesTheChartWithCrLfAfterTheNameRules) {
    {
        std::ofstream existing(path("old.txt"));
        existing << "keep me";
    }
    // Three dialog results are queued. The mixed-case "UnTitled" name is still rejected with a
    // warning. The non-empty old.txt triggers an overwrite question, answered No, which reopens
    // the dialog. The bare "smiths" is accepted and gets ".txt" appended.
    ui.files = {path("UnTitled chart.txt"), path("old.txt"), path("smiths")};
    ui.answers = {Answer::no};
    const TextExportOutcome outcome = run();
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, path("smiths.txt"));
    EXPECT_EQ(outcome.actionBanner,
              "Saving of text file complete ... please select from the menu or toolbar");
    EXPECT_FALSE(outcome.message);
    EXPECT_EQ(banners, Lines{"Chart is being processed for saving as text file on disc"});
    // The dialog proposes the same subject-derived name each time it reopens.
    EXPECT_EQ(ui.transcript,
              (Lines{"save \"Text files|*.txt|\" proposed \"John Smith.txt\" -> \"" +
                         path("UnTitled chart.txt") + "\"",
                     "tell \"'Untitled' file\": \"Please choose a different name for your "
                     "file\" [warning]",
                     "save \"Text files|*.txt|\" proposed \"John Smith.txt\" -> \"" +
                         path("old.txt") + "\"",
                     "ask \"Overwrite warning\": \"File already exists, O.K. to overwrite? \" "
                     "[question, default No] -> No",
                     "save \"Text files|*.txt|\" proposed \"John Smith.txt\" -> \"" +
                         path("smiths") + "\""}));
    // Declining the overwrite must leave the existing contents untouched.
    EXPECT_EQ(read(path("old.txt")), "keep me");
    // Every line, including the last footer, ends in CR LF.
    EXPECT_EQ(read(path("smiths.txt")), "Descendants chart for ... John Smith\r\n"
                                        "\r\n"
                                        "|- John Smith [1] 1900-1970\r\n"
                                        "   m1 1924 Mary Jones [2] 1902-\r\n"
                                        "  .   |- Alice [4] 1925-\r\n"
                                        "  .   |  m 1950 Carl White [6] d 1990\r\n"
                                        "  .   |     |- Dora [7] \r\n"
                                        "  .   |- Bob [5] \r\n"
                                        "   m2 Ann Brown [3] \r\n"
                                        "      |- Evan [8] \r\n"
                                        "\r\n"
                                        "Chart produced from File fam.ged updated 01-Mar-24\r\n"
                                        "This text file, " +
                                            path("smiths.txt") +
                                            ", saved on 05-Sep-26 using Kinloft v4.00\r\n");
    // The busy state set during saving must be cleared once the save is done.
    EXPECT_FALSE(ui.busyNow);
}

// Only the save dialog appears in the transcript: a zero-length existing file does not trigger the
// overwrite question.
TEST_F(TextExport, AnEmptyFileIsReplacedWithoutAsking) {
    { std::ofstream empty(path("empty.txt")); }
    ui.files = {path("empty.txt")};
    EXPECT_TRUE(run().saved);
    EXPECT_EQ(ui.transcript.size(), 1u);
    EXPECT_NE(read(path("empty.txt")).find("Descendants chart for ... John Smith\r\n"),
              std::string::npos);
}

TEST_F(TextExport, CancellingOrAFailedWriteSavesNothingAndSaysSo) {
    // A nullopt from the dialog stands for the user cancelling it.
    ui.files = {std::nullopt};
    TextExportOutcome outcome = run();
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.actionBanner,
              "Saving Cancelled no file was chosen ... please select from the menu or toolbar");
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->title, "Saving was unsuccessful");
    EXPECT_EQ(outcome.message->text,
              "Saving Cancelled ... no file was chosen ...  Your chart has NOT been saved to disk");
    EXPECT_EQ(outcome.message->icon, MessageIcon::warning);

    // The folder does not exist, so the write itself fails after a name has been chosen.
    ui.files = {path("no-such-folder/chart.txt")};
    outcome = run();
    EXPECT_FALSE(outcome.saved);
    // rfind at position 0 is a starts-with test. The banner must begin "Saving Cancelled " and,
    // per the next check, must carry a reason rather than an empty one.
    EXPECT_EQ(outcome.actionBanner.rfind("Saving Cancelled ", 0), 0u);
    EXPECT_NE(outcome.actionBanner, "Saving Cancelled  ... please select from the menu or toolbar");
    ASSERT_TRUE(outcome.message);
    // A failed write must not create the missing folder, and it must clear the busy state just as
    // success does.
    EXPECT_FALSE(std::filesystem::exists(path("no-such-folder")));
    EXPECT_FALSE(ui.busyNow);
}

} // namespace
} // namespace kinloft
