// The traditional family tree on paper: the height and width checks with
// their questions, the title box, pages in strips of columns with their
// footers, the cells' lines and texts, Cancel Print and failures.

#include "charts/familytreeprint.h"

#include "chartfamilies.h"
#include "charts/charttexts.h"
#include "support/golden.h"
#include "support/recordingsurface.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::defaultOptions;
using test::RecordingSurface;
using test::ScriptedUi;
using Lines = std::vector<std::string>;

TreePrintJob jobFor(std::int16_t subject) {
    TreePrintJob job;
    job.subject = subject;
    job.currentFileName = "fam.ged";
    job.today = "05-Sep-26";
    return job;
}

struct PrintRun {
    TreePrintOutcome outcome;
    Lines banners;
};

PrintRun print(const Database &db, Options &options, ScriptedUi &ui, RecordingSurface &surface,
          TreePrintJob job) {
    PrintRun run;
    job.showBanner = [&run](const std::string &banner) { run.banners.push_back(banner); };
    DescendantWalk walk;
    run.outcome = printFamilyTree(db, options, walk, ui, ui, surface, job);
    return run;
}

std::size_t countOps(const RecordingSurface &surface, const std::string &part) {
    return static_cast<std::size_t>(
        std::count_if(surface.delivered.begin(), surface.delivered.end(),
                      [&](const std::string &op) { return op.find(part) != std::string::npos; }));
}

// Generation height in lines: 4.02 less the fine adjustment, plus one per
// ticked option; the generations that fit follow from it.
TEST(FamilyTreePrint, GenerationHeight) {
    struct Case {
        double adjustment;
        bool dates, marriageDates, notes;
        double lines;
        int fit;
    };
    // The recording surface: 63 lines, title 1.8 and main 1 line high, no
    // margins: 58.2 lines for the tree.
    const Case cases[] = {
        {-3, false, false, false, 7.02, 8},
        {3, false, false, false, 1.02, 57},
        {0, true, true, true, 7.02, 8},
        {0, true, false, false, 5.02, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        Options options = defaultOptions();
        options.setNumber(slot::treeHeightAdjustment, c.adjustment);
        options.setNumber(slot::showDates, c.dates);
        options.setNumber(slot::showMarriageDates, c.marriageDates);
        options.setNumber(slot::showNotes, c.notes);
        RecordingSurface surface;
        const TreeHeights heights = treeHeights(surface, options);
        EXPECT_NEAR(heights.generation, c.lines, 1e-9);
        EXPECT_NEAR(heights.available, 58.2, 1e-9);
        EXPECT_NEAR(heights.treeTop, 2.8, 1e-9);
        EXPECT_EQ(heights.generationsFit, c.fit);
    }
}

// Pages across: Int(maxCol / N + 0.98); name widths from the options.
TEST(FamilyTreePrint, PagesAcross) {
    struct Case {
        int maxCol;
        double pageWidth;
        bool numbers, places;
        double factor;
        int perPage, pages;
    };
    // W = page width - 12 (half-inch margins); B = 20, +5 with numbers, +13
    // with places, times the factor when it lies strictly between 0.5 and 1.5.
    const Case cases[] = {
        {10, 112, false, false, 1, 5, 2},  {11, 112, false, false, 1, 5, 3},
        {5, 112, false, false, 1, 5, 1},   {3, 32, false, false, 1, 1, 3},
        {10, 112, true, false, 1, 4, 3},   {10, 112, false, true, 1, 3, 4},
        {10, 112, false, false, 1.5, 5, 2}, {10, 112, false, false, 0.8, 6, 2},
        {10, 31, false, false, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maxCol);
        SCOPED_TRACE(c.pageWidth);
        Options options = defaultOptions();
        options.setNumber(slot::showNumbers, c.numbers);
        options.setNumber(slot::showPlaces, c.places);
        options.setNumber(slot::widthFactor, c.factor);
        RecordingSurface surface(c.pageWidth, 63);
        const TreeWidths widths = treeWidths(surface, options, c.maxCol);
        EXPECT_EQ(widths.perPage, c.perPage);
        EXPECT_EQ(widths.pagesAcross, c.pages);
        if (c.perPage > 0) {
            EXPECT_NEAR(widths.column, widths.width / c.perPage, 1e-9);
        }
    }
}

// The Smiths two pages wide (three name widths a page): questions, title,
// footers on each page, connector, marriage and drop lines, a highlighted
// and a hidden person, dates and marriage dates in italics.
TEST(FamilyTreePrint, SmithFamilyTwoPagesGolden) {
    Database db = test::smithFamily();
    db.individual(4).printTags = kTagHighlight;
    db.individual(8).printTags = kTagHideDescendants;
    db.individual(8).alias = "Ev";
    db.individual(6).treeNote = "Lived at the mill";
    db.family(2).familyNotes = "Second";
    Options options = defaultOptions();
    options.setNumber(slot::showNumbers, 1);
    options.setNumber(slot::showAlias, 1);
    options.setNumber(slot::colourMode, 1);
    ScriptedUi ui;
    ui.answers = {Answer::yes, Answer::yes};
    ui.inputs = {std::string("The Smiths")};
    RecordingSurface surface(96, 63);
    const PrintRun run = print(db, options, ui, surface, jobFor(1));
    EXPECT_EQ(run.outcome.end, TreePrintEnd::printed);
    EXPECT_EQ(run.outcome.banner, kBannerPrintingComplete);
    EXPECT_EQ(run.banners, (Lines{"Processing data for tree starting with.. John Smith",
                                  kBannerPreparingPrint}));
    EXPECT_EQ(ui.transcript,
              (Lines{"ask \"Paper too short for maximum generations requested\": \"Paper size, "
                     "font size, and tree options selected will allow only up to 7 generations "
                     "to be printed.  OK to continue?\" [information, default Yes] -> Yes",
                     "ask \"Width of Printout\": \"Family Tree printout will be 2 pages wide (3 "
                     "name-widths per page).  OK to continue?\" [information, default Yes] -> Yes",
                     "input \"Tree Title\": \"Enter title for tree\" default \"Family Tree for "
                     "John Smith\" -> \"The Smiths\""}));
    EXPECT_EQ(countOps(surface, "Page 1\""), 1u);
    EXPECT_EQ(countOps(surface, "Page 2\""), 1u);
    EXPECT_FALSE(ui.busyNow);
    test::expectGolden("print-tree-smith.txt", surface.text());
}

// One name width per page: every column on a page of its own, each with
// its footer.
TEST(FamilyTreePrint, OneColumnPerPage) {
    Options options = defaultOptions();
    ScriptedUi ui;
    ui.answers = {Answer::yes, Answer::yes};
    ui.inputs = {std::string("T")};
    RecordingSurface surface(32, 63);
    const PrintRun run = print(test::smithFamily(), options, ui, surface, jobFor(1));
    ASSERT_EQ(run.outcome.end, TreePrintEnd::printed);
    EXPECT_EQ(surface.count("page "), 3u);
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(countOps(surface, "    Page " + std::to_string(page) + "\""), 1u) << page;
    EXPECT_NE(ui.transcript[1].find("4 pages wide (1 name-widths per page)"), std::string::npos);
}

// Every way the printout is refused before a page: nothing printed, the
// banner and message of each.
TEST(FamilyTreePrint, Refusals) {
    struct Case {
        const char *name;
        double width, height;
        std::vector<Answer> answers;
        std::optional<std::string> title;
        std::int16_t subject;
        TreePrintEnd end;
        std::string banner;
        std::string lastTranscript;
    };
    const Case cases[] = {
        {"page too short", 96, 17, {}, {}, 1, TreePrintEnd::refused,
         kBannerTreePreparationCancelled,
         "tell \"page too short\": \"Paper height insufficient to print a traditional family "
         "tree\" [warning]"},
        {"generations declined", 96, 63, {Answer::no}, {}, 1, TreePrintEnd::refused,
         kBannerTreePreparationCancelled, ""},
        {"paper too narrow", 31, 63, {Answer::yes}, {}, 1, TreePrintEnd::refused,
         kBannerTreeTooNarrow,
         "tell \"Paper too narrow\": \"Paper width too narrow to print family tree\" [warning]"},
        {"width declined", 50, 63, {Answer::yes, Answer::no}, {}, 1, TreePrintEnd::refused,
         kBannerTreeWidthDeclined, ""},
        {"no title", 200, 63, {Answer::yes}, std::string(), 1, TreePrintEnd::noTitle,
         "Printing Cancelled  ... please select from the menu or toolbar", ""},
        {"no descendants", 200, 63, {Answer::yes}, {}, 7, TreePrintEnd::noDescendants,
         "Please click on a name or select from the menu or toolbar",
         "tell \"No tree to display or print!\": \"Dora White has no descendants!\" [warning]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Options options = defaultOptions();
        ScriptedUi ui;
        ui.answers.assign(c.answers.begin(), c.answers.end());
        ui.inputs = {c.title};
        RecordingSurface surface(c.width, c.height);
        const PrintRun run = print(test::smithFamily(), options, ui, surface, jobFor(c.subject));
        EXPECT_EQ(run.outcome.end, c.end);
        EXPECT_EQ(run.outcome.banner, c.banner);
        if (!c.lastTranscript.empty()) {
            ASSERT_FALSE(ui.transcript.empty());
            EXPECT_EQ(ui.transcript.back(), c.lastTranscript);
        }
        EXPECT_TRUE(surface.delivered.empty());
        EXPECT_FALSE(surface.documentOpen());
        EXPECT_FALSE(ui.busyNow);
    }
}

// The tree on screen: its generation rows decide the question.
TEST(FamilyTreePrint, QuestionForTheTreeOnScreen) {
    Options options = defaultOptions();
    options.setNumber(slot::maxGenerations, 3);
    ScriptedUi ui;
    ui.answers = {Answer::no};
    RecordingSurface surface(96, 20); // 15.2 lines: two generations of 7.02
    TreePrintJob job = jobFor(1);
    job.rowsOnScreen = 3;
    print(test::smithFamily(), options, ui, surface, job);
    ASSERT_FALSE(ui.transcript.empty());
    EXPECT_EQ(ui.transcript.front(),
              "ask \"Paper too short for generations displayed\": \"Paper size, font size, and "
              "tree options selected will allow only 2 generations to be printed.  OK to "
              "continue?\" [information, default Yes] -> No");
}

// Two generations fit: the grandchild's row is not walked, so the tree of
// the printout has two rows.
TEST(FamilyTreePrint, FewerGenerationsWhenThePaperIsShort) {
    Options options = defaultOptions();
    ScriptedUi ui;
    ui.answers = {Answer::yes};
    ui.inputs = {std::string("T")};
    RecordingSurface surface(200, 20);
    const PrintRun run = print(test::smithFamily(), options, ui, surface, jobFor(1));
    ASSERT_EQ(run.outcome.end, TreePrintEnd::printed);
    EXPECT_EQ(countOps(surface, "Dora"), 0u);
    EXPECT_EQ(countOps(surface, "Alice"), 1u);
}

// Cancel Print at the third cell: nothing more is drawn and nothing goes
// out; a failing printer ends the printout with its description.
TEST(FamilyTreePrint, CancelAndFailure) {
    {
        Options options = defaultOptions();
        ScriptedUi ui;
        ui.answers = {Answer::yes};
        ui.inputs = {std::string("T")};
        RecordingSurface surface(200, 63);
        bool cancelled = false;
        TreePrintJob job = jobFor(1);
        job.hooks.cancelled = [&cancelled] { return cancelled; };
        ui.onYield = [&](int count) {
            if (count == 3) {
                cancelled = true;
                surface.abortDocument();
            }
        };
        const PrintRun run = print(test::smithFamily(), options, ui, surface, job);
        EXPECT_EQ(run.outcome.end, TreePrintEnd::cancelled);
        EXPECT_EQ(run.outcome.banner, "");
        EXPECT_EQ(ui.yields, 3);
        EXPECT_TRUE(surface.delivered.empty());
    }
    {
        Options options = defaultOptions();
        ScriptedUi ui;
        ui.answers = {Answer::yes};
        ui.inputs = {std::string("T")};
        RecordingSurface surface(200, 63);
        surface.failFrom = 20;
        const PrintRun run = print(test::smithFamily(), options, ui, surface, jobFor(1));
        EXPECT_EQ(run.outcome.end, TreePrintEnd::failed);
        EXPECT_EQ(run.outcome.banner,
                  "Printing Cancelled Printer not ready ... please select from the menu or toolbar");
        EXPECT_TRUE(surface.delivered.empty());
    }
}

} // namespace
} // namespace kinloft
