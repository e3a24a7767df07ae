/*
 * Tests the printed descendants chart. printChartPages drives a DescendantWalk and draws onto a
 * RecordingSurface, which logs each drawing call as a text operation such as text, line, size,
 * page, font or abort and keeps the delivered pages apart. Several tests compare the whole log
 * with a golden file, others parse it with printedTexts and printedPieces to check positions,
 * pages and footers. printDescendantsChart wraps the printout in the user's dialogs through a
 * ScriptedUi whose queued inputs and answers are consumed in order and recorded in a transcript.
 * PrintHooks let a test yield, cancel or watch the Cancel Print button while the walk runs.
 */
#include "charts/compactchartprint.h"

#include "chartfamilies.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "support/golden.h"
#include "support/recordingsurface.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;
using test::defaultOptions;
using test::RecordingSurface;
using Lines = std::vector<std::string>;

// File name, file update date and print date for the page footers; the footer checks below look
// for these exact strings, such as "File fam.ged updated 01-Mar-24".
const FrameTexts kTexts{"fam.ged", "01-Mar-24", "05-Sep-26"};

// Options is taken by non-const reference because printing can change it, as the foreign-name test
// shows with treeShowForeignName.
PrintResult print(RecordingSurface &surface, const Database &db, Options &options,
                  std::int16_t subject, const std::string &title = "Chart",
                  const PrintHooks &hooks = {}) {
    // A fresh walk for each call, so no earlier run can leave it busy.
    DescendantWalk walk;
    return printChartPages(surface, db, options, walk, subject, title, kTexts, hooks);
}

// The lines printed with the given text, in order.
Lines printedTexts(const RecordingSurface &surface) {
    Lines texts;
    for (const std::string &op : surface.operations) {
        // Keeps only text and line operations, both of the form kind x,y "text".
        if (op.rfind("text ", 0) != 0 && op.rfind("line ", 0) != 0) continue;
        const std::size_t quote = op.find('"');
        // Takes everything after the first quote and drops the closing quote: for text 9,9.6 "Dora
        // " the result is "Dora ".
        texts.push_back(op.substr(quote + 1, op.size() - quote - 2));
    }
    return texts;
}

TEST(CompactChartPrint, SubjectWithoutMarriagesGolden) {
    Options options = defaultOptions();
    RecordingSurface surface;
    const PrintResult result =
        print(surface, test::smithFamily(), options, 7, "Descendants chart for Dora White");
    // Printed means the walk finished and the document was ended normally.
    EXPECT_EQ(result.end, PrintEnd::printed);
    test::expectGolden("print-subject-alone.txt", surface.text());
    // The pages went out as printed.
    EXPECT_EQ(surface.delivered.size() + 2, surface.operations.size()); // all but "scale" and "end"
}

// The Smiths with much switched on: colours, numbers, places, aliases,
// notes, a highlighted spouse and child, a hidden grandchild, a spouse
// with a later marriage of her own, and a bottom margin with its footer.
TEST(CompactChartPrint, FamilyWithEveryPieceGolden) {
    Database db = test::smithFamily();
    db.individual(1).alias = " Jack ";
    db.individual(1).birthPlace = "York";
    db.individual(4).treeNote = "Emigrated to Canada in 1950 with her family and stayed";
    db.individual(4).deathPlace = "Toronto";
    db.individual(6).printTags = kTagHighlight;
    db.individual(5).printTags = kTagHighlight;
    db.individual(7).printTags = kTagHideDescendants;
    db.family(1).familyNotes = " Banns read ";
    // Person 3, John's second wife, gets a marriage of her own with person 10 in a family that
    // holds no descendant of John.
    addPerson(db, 10, "Tom", "Green", 'M');
    addFamily(db, 4, 10, 3).marriageDate = "1960";
    Options options = defaultOptions();
    options.setNumber(slot::colourMode, 1);
    options.setNumber(slot::showNumbers, 1);
    options.setNumber(slot::showPlaces, 1);
    options.setNumber(slot::showAlias, 1);
    options.setText(slot::marriageSymbol, "+");
    options.bottomMargin = 0.5f;
    RecordingSurface surface;
    EXPECT_EQ(print(surface, db, options, 1, "The Smiths").end, PrintEnd::printed);
    test::expectGolden("print-smith-family.txt", surface.text());
}

// Subject, spouse and five children on a short page: the fifth child no
// longer fits, and the sibling line goes on from the top of page 2.
TEST(CompactChartPrint, PageBreakInsideASiblingGroupGolden) {
    Database db;
    addPerson(db, 1, "Paul", "Page", 'M');
    addPerson(db, 2, "Rita", "Page", 'F');
    for (std::int16_t n = 3; n <= 7; ++n)
        addPerson(db, n, std::string("Child") + char('A' + n - 3), "Page", n % 2 ? 'M' : 'F');
    addFamily(db, 1, 1, 2, {3, 4, 5, 6, 7});
    Options options = defaultOptions();
    options.setNumber(slot::maxGenerations, 3);
    options.bottomMargin = 0.5f;
    // A page 96 cells wide and 20 lines tall; a single page operation means the chart runs onto
    // exactly one further page.
    RecordingSurface surface(96, 20);
    EXPECT_EQ(print(surface, db, options, 1, "Page break").end, PrintEnd::printed);
    EXPECT_EQ(surface.count("page "), 1u);
    test::expectGolden("print-page-break.txt", surface.text());
}

// A printed piece of text as the recording wrote it, with the font size in
// force.
struct PrintedText {
    // Coordinates are in the surface's units; size is the font size in points, 10 until a size
    // operation changes it, and page starts at 1.
    double x = 0, y = 0, size = 10;
    std::string text;
    int page = 1;
};
std::vector<PrintedText> printedPieces(const RecordingSurface &surface) {
    std::vector<PrintedText> pieces;
    // Size and page carry forward from the latest size and page operations, so each piece records
    // the state in force when it was drawn.
    double size = 10;
    int page = 1;
    for (const std::string &op : surface.operations) {
        if (op.rfind("size ", 0) == 0) size = std::stod(op.substr(5));
        if (op.rfind("page ", 0) == 0) page = std::stoi(op.substr(5));
        if (op.rfind("text ", 0) != 0 && op.rfind("line ", 0) != 0) continue;
        PrintedText piece;
        const std::size_t comma = op.find(',');
        const std::size_t quote = op.find('"');
        // For text 9,9.6 "x" the comma is at 6, so x is the single character at 5, "9".
        piece.x = std::stod(op.substr(5, comma - 5));
        // y stops two characters before the quote to skip the blank after the coordinates: with
        // the comma at 6 and the quote at 11, y is the three characters from 7, "9.6".
        piece.y = std::stod(op.substr(comma + 1, quote - comma - 2));
        piece.size = size;
        piece.page = page;
        piece.text = op.substr(quote + 1, op.size() - quote - 2);
        pieces.push_back(piece);
    }
    return pieces;
}

// Three marriages of twenty children each, on pages of 20 lines.
Database threeBigFamilies() {
    Database db;
    addPerson(db, 1, "Paul", "Page", 'M');
    for (std::int16_t m = 0; m < 3; ++m) {
        const auto wife = static_cast<std::int16_t>(2 + m);
        addPerson(db, wife, "Wife", "Page", 'F');
        const auto family = static_cast<std::int16_t>(1 + m);
        // Each family starts childless and receives its twenty children one by one, numbered 10 to
        // 29, 30 to 49 and 50 to 69.
        addFamily(db, family, 1, wife);
        for (std::int16_t c = 0; c < 20; ++c) {
            const auto child = static_cast<std::int16_t>(10 + 20 * m + c);
            addPerson(db, child, "Child", "Page", 'M');
            db.addChild(family, child);
        }
    }
    return db;
}

TEST(CompactChartPrint, EveryPageButTheLastEndsWithItsFooterOnThePaperWhateverTheMargins) {
    const Database db = threeBigFamilies();
    struct Case {
        float left, bottom;
    } cases[] = {{0.5f, 0}, {0.5f, 0.5f}, {-1, -1}, {0.5f, 0.1f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "/" + std::to_string(c.bottom));
        Options options = defaultOptions();
        options.leftMargin = c.left;
        options.bottomMargin = c.bottom;
        RecordingSurface surface(96, 20);
        ASSERT_EQ(print(surface, db, options, 1).end, PrintEnd::printed);
        const int pages = surface.pageNumber();
        ASSERT_GE(pages, 4);
        // The footer top is 6 times the bottom margin above the page end, with 0.8 as the least: a
        // margin of 0.5 gives 20 - 3 = 17, while 0, -1 and 0.1 (6 × 0.1 = 0.6) all take the 0.8
        // floor and give 19.2.
        const double footerTop = 20 - std::max(0.8, 6.0 * c.bottom);
        std::vector<int> numbered;
        for (const PrintedText &piece : printedPieces(surface)) {
            SCOPED_TRACE(piece.text);
            const bool footer =
                piece.text.rfind("File ", 0) == 0 || piece.text.rfind("Printed on ", 0) == 0;
            if (!footer) {
                // The chart's own lines stay above the page footer.
                if (piece.page < pages) {
                    // A piece of size s is s/10 tall, so its bottom edge y + s/10 must stay at or
                    // above the footer top; pieces on the last page are not checked here.
                    EXPECT_LE(piece.y + piece.size / 10, footerTop + 1e-9);
                }
                continue;
            }
            EXPECT_EQ(piece.size, 8);
            EXPECT_GE(piece.x, 0);
            EXPECT_GE(piece.y, 0);
            // Footers are 8 points, so 0.8 tall, and must end on the 20-unit page.
            EXPECT_LE(piece.y + 0.8, 20 + 1e-9);
            if (piece.text.rfind("File fam.ged Page ", 0) == 0) {
                EXPECT_NEAR(piece.y, footerTop, 1e-9);
                // The page number follows the 18 characters of "File fam.ged Page ".
                numbered.push_back(std::stoi(piece.text.substr(18)));
            }
        }
        std::vector<int> expected;
        for (int n = 1; n < pages; ++n)
            expected.push_back(n);
        // Pages 1 to pages-1 each carry one numbered footer, in order; nothing on the last page
        // matches that form.
        EXPECT_EQ(numbered, expected);
    }
}

// Entries, notes and a title too wide for a narrow page of 60 cells at 12
// points: long places, a long family note, a note cut to 40 characters, a
// place without a blank, and a page break inside a wrapped entry.
Database longTexts() {
    Database db;
    Individual &bart = addPerson(db, 1, "Bartholomew", "Fitzwilliam-Worthington", 'M');
    bart.birthDate = "1850";
    bart.birthPlace = "St Mary's Workhouse, Much Wenlock";
    bart.deathDate = "1921";
    bart.deathPlace = "Lower Mill Farm, Church Stretton";
    addPerson(db, 2, "Harriet Ann", "Llewellyn-Pryce", 'F').birthDate = "1880";
    db.individual(2).deathDate = "1950";
    addPerson(db, 3, "Edward", "Fitzwilliam-Worthington", 'M').treeNote =
        "Emigrated to Canada in 1950 with his family and stayed there";
    addPerson(db, 4, "Mary", "Fitzwilliam-Worthington", 'F').birthPlace =
        "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch";
    addPerson(db, 5, "Ann", "Brown", 'F');
    addPerson(db, 6, "Clara Josephine", "Montgomery-Hastings", 'F');
    addPerson(db, 7, "Percival Augustus", "Fitzwilliam-Worthington", 'M').birthDate = "1905";
    Family &first = addFamily(db, 1, 1, 2, {3, 4});
    first.marriageDate = "1875";
    first.familyNotes = "Divorced 1921 after a long separation; the later mill inheritance went "
                        "to the children";
    addFamily(db, 2, 1, 5);
    addFamily(db, 3, 3, 6, {7});
    db.fileUpdatedDate = "01-Mar-24";
    return db;
}

TEST(CompactChartPrint, LongEntriesNotesAndTitleWrapInsideThePageGolden) {
    Options options = defaultOptions();
    options.setNumber(slot::showNumbers, 1);
    options.setNumber(slot::showPlaces, 1);
    options.setNumber(slot::showNotes, 1);
    options.mainFontSize = 12;
    options.bottomMargin = 0.5f;
    // A page 60 cells wide and 30 tall; at 12 points each character takes 1.2 cells.
    RecordingSurface surface(60, 30);
    ASSERT_EQ(print(surface, longTexts(), options, 1,
                    "Descendants chart for Bartholomew Fitzwilliam-Worthington")
                  .end,
              PrintEnd::printed);
    test::expectGolden("print-long-texts.txt", surface.text());

    // Nothing passes the right margin (60 - 6 cells); blanks at a line's end
    // take no room.
    for (const PrintedText &piece : printedPieces(surface)) {
        SCOPED_TRACE(piece.text);
        const std::size_t end = piece.text.find_last_not_of(' ');
        // Width counts characters up to the last non-blank, each size/10 wide: 20 characters at 12
        // points take 24 cells.
        const double width = end == std::string::npos ? 0 : double(end + 1) * piece.size / 10;
        EXPECT_LE(piece.x + width, 54 + 1e-9);
    }
    EXPECT_GE(surface.count("page "), 1u);
}

TEST(CompactChartPrint, DescendantsWhoMarriedEachOtherGolden) {
    Database db = test::cousinsWhoMarried();
    db.individual(8).printTags = kTagHighlight; // all-black mode: underlined
    Options options = defaultOptions();
    RecordingSurface surface;
    EXPECT_EQ(print(surface, db, options, 1, "Cousins").end, PrintEnd::printed);
    test::expectGolden("print-cousins-married.txt", surface.text());
    const Lines texts = printedTexts(surface);
    // The reference is drawn as a text piece of its own, and Ivan's forename as "Ivan " with a
    // trailing blank.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "(see above)"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ivan "), 1);

    // With repeated branches in full there is no reference, and Ivan twice.
    options.setNumber(81, 1);
    RecordingSurface full;
    print(full, db, options, 1, "Cousins");
    const Lines fullTexts = printedTexts(full);
    EXPECT_EQ(std::count(fullTexts.begin(), fullTexts.end(), "(see above)"), 0);
    EXPECT_EQ(std::count(fullTexts.begin(), fullTexts.end(), "Ivan "), 2);
}

TEST(CompactChartPrint, RepeatedBranchesStopAtTheNameLimitAndSaySo) {
    const Database db = test::siblingsWhoMarry(25);
    Options options = defaultOptions();
    options.setNumber(slot::maxGenerations, 24);
    options.setNumber(slot::showRepeatedBranches, 1);
    DescendantWalk walk;
    RecordingSurface surface;
    const PrintResult result =
        printChartPages(surface, db, options, walk, 1, "Kin", kTexts, {}, /*nameLimit=*/7);
    EXPECT_EQ(result.end, PrintEnd::printed);
    EXPECT_TRUE(result.cut);
    EXPECT_FALSE(walk.isRunning());
    const Lines texts = printedTexts(surface);
    // Seven names, then the note, then the closing footer.
    std::size_t names = 0;
    for (const std::string &text : texts)
        if (text.rfind("Son ", 0) == 0 || text.rfind("Daughter ", 0) == 0) ++names;
    EXPECT_EQ(names, 7u);
    const auto note = std::find(texts.begin(), texts.end(), printedChartCutText(7));
    ASSERT_NE(note, texts.end());
    // The closing footer still follows the cut note and pages are delivered, so a cut printout
    // ends normally.
    EXPECT_NE(std::find(note, texts.end(), "File fam.ged updated 01-Mar-24"), texts.end());
    EXPECT_FALSE(surface.delivered.empty());

    // A chart within the limit is not cut.
    RecordingSurface whole;
    const PrintResult complete =
        printChartPages(whole, test::smithFamily(), options, walk, 1, "Kin", kTexts, {}, 8);
    EXPECT_FALSE(complete.cut);
    const Lines wholeTexts = printedTexts(whole);
    EXPECT_EQ(std::find(wholeTexts.begin(), wholeTexts.end(), printedChartCutText(8)),
              wholeTexts.end());
}

TEST(CompactChartPrint, GenerationLabelsFollowTheGenerationLimit) {
    const Database db = test::smithFamily();
    for (int limit : {3, 4}) {
        SCOPED_TRACE(limit);
        Options options = defaultOptions();
        options.setNumber(slot::maxGenerations, limit);
        RecordingSurface surface;
        print(surface, db, options, 1);
        const Lines texts = printedTexts(surface);
        // The chart of person 1 has three generations, yet the greatgrandchildren label is printed
        // whenever the limit is above 3, so the labels follow the limit and not the data; the
        // children label appears either way.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Greatgrandchildren ....."),
                  limit > 3 ? 1 : 0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Children"), 1);
    }
}

TEST(CompactChartPrint, PrintedDateTextWithPlaces) {
    struct Case {
        const char *birth, *birthPlace, *death, *deathPlace;
        double dates, places;
        const char *text;
    } cases[] = {
        {"1900", "York", "1970", "Leeds", 1, 1, "1900 (York)-1970 (Leeds)"},
        {"1900", "", "1970", "", 1, 1, "1900-1970"},
        {"1900", "York", "", "Leeds", 1, 1, "1900 (York)- (d Leeds)"},
        {"", "York", "1970", "Leeds", 1, 1, "(b York) d 1970 (Leeds)"},
        {"", "York", "", "Leeds", 1, 1, "(b York)  (d Leeds)"},
        {"", "", "", " Leeds ", 1, 1, " (d Leeds)"},
        {"1900", "York", "1970", "Leeds", 1, 0, "1900-1970"},
        {"1900", "York", "1970", "Leeds", 0, 1, "(b York)  (d Leeds)"},
        {"1900", "York", "1970", "Leeds", 0, 0, ""},
    };
    // A shown date is followed by its place in brackets; a place whose date is missing or hidden
    // gets a "b " or "d " prefix inside the brackets; the dash between birth and death keeps its
    // place; " Leeds " is trimmed inside the brackets.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Individual ind;
        ind.birthDate = c.birth;
        ind.birthPlace = c.birthPlace;
        ind.deathDate = c.death;
        ind.deathPlace = c.deathPlace;
        Options options = defaultOptions();
        options.setNumber(slot::showDates, c.dates);
        options.setNumber(slot::showPlaces, c.places);
        EXPECT_EQ(printedDateText(ind, options), c.text);
    }
}

TEST(CompactChartPrint, GenerationStepFromPageWidthAndWidthFactor) {
    struct Case {
        double pageWidth;
        const char *factor;
        double genStep;
    } cases[] = {
        {96, "1", (84.0 - 40) / 12},   {96, "1.2", (84.0 - 40) * 1.2 / 12},
        {96, "1.5", (84.0 - 40) / 12}, {96, "0.5", (84.0 - 40) / 12},
        {96, "", (84.0 - 40) / 12},    {40, "1", (28.0 - 40) / 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.pageWidth) + "/" + c.factor);
        RecordingSurface surface(c.pageWidth, 63);
        Options options = defaultOptions();
        options.setText(slot::widthFactor, c.factor);
        const ChartColumns columns = chartColumns(surface, options);
        EXPECT_DOUBLE_EQ(columns.genStep, c.genStep);
        // Generation 1 starts at x 9 and each deeper generation adds one step.
        EXPECT_DOUBLE_EQ(columns.entryX(1), 9);
        EXPECT_DOUBLE_EQ(columns.entryX(3), 9 + 2 * c.genStep);
    }
    // On a page narrower than 40 cells deeper generations move left.
    RecordingSurface narrow(40, 63);
    // With a step of -1, generation 2 starts at 8.
    EXPECT_LT(chartColumns(narrow, defaultOptions()).entryX(2), 9);
}

TEST(CompactChartPrint, HighlightIsUnderlinedBlackInAllBlackModeAndColouredOtherwise) {
    Database db = test::smithFamily();
    db.individual(7).printTags = kTagHighlight;
    for (double mode : {0.0, 1.0}) {
        SCOPED_TRACE(mode);
        Options options = defaultOptions();
        options.setNumber(slot::colourMode, mode);
        RecordingSurface surface;
        print(surface, db, options, 7);
        const auto &ops = surface.operations;
        // Dora's forename at (9, 9.6), the subject's entry position; the operations before it are
        // searched for the underline and the colour in force.
        const auto name = std::find(ops.begin(), ops.end(), "text 9,9.6 \"Dora \"");
        ASSERT_NE(name, ops.end()) << surface.text();
        const Lines before(ops.begin(), name);
        const bool underlined =
            std::find(before.rbegin(), before.rend(), "underline on") != before.rend();
        EXPECT_EQ(underlined, mode == 0);
        EXPECT_NE(
            std::find(before.begin(), before.end(), mode == 0 ? "colour 0,0,0" : "colour 128,0,0"),
            before.end());
    }
}

TEST(CompactChartPrint, CancelAtAYieldPrintsNothingMore) {
    const Database db = test::smithFamily();
    Options options = defaultOptions();
    RecordingSurface surface;
    int yields = 0;
    bool cancelled = false;
    std::vector<bool> buttonShown;
    PrintHooks hooks;
    // The third person entry's yield: Cancel Print confirmed.
    hooks.yield = [&] {
        // The abort is made inside the third yield, as the click would; the next cancelled() check
        // sees it, and no further yield may follow, which yields == 3 confirms.
        if (++yields == 3) {
            ASSERT_TRUE(abortPrinting(surface));
            cancelled = true;
        }
    };
    hooks.cancelled = [&] { return cancelled; };
    hooks.showPrintCancel = [&](bool shown) { buttonShown.push_back(shown); };
    const PrintResult result = print(surface, db, options, 1, "Chart", hooks);
    EXPECT_EQ(result.end, PrintEnd::cancelled);
    EXPECT_EQ(yields, 3);
    EXPECT_EQ(surface.operations.back(), "abort");
    EXPECT_TRUE(surface.delivered.empty());
    EXPECT_FALSE(surface.documentOpen());
    // The Cancel Print button is shown once at the start and hidden once at the end.
    EXPECT_EQ(buttonShown, (std::vector<bool>{true, false}));

    // Cancelled without the click's abort: the printout discards the pages itself.
    RecordingSurface second;
    int count = 0;
    PrintHooks stopOnly;
    // Cancellation is reported on the second check only, with no abort from outside; the abort
    // then comes from printChartPages itself.
    stopOnly.cancelled = [&] { return ++count == 2; };
    EXPECT_EQ(print(second, db, options, 1, "Chart", stopOnly).end, PrintEnd::cancelled);
    EXPECT_EQ(second.operations.back(), "abort");
    EXPECT_TRUE(second.delivered.empty());
}

TEST(CompactChartPrint, ASurfaceFailureDiscardsTheDocument) {
    const Database db = test::smithFamily();
    Options options = defaultOptions();
    RecordingSurface surface;
    // From the 40th operation on the surface fails with "Printer not ready"; that operation is not
    // recorded and the abort takes its place.
    surface.failFrom = 40;
    const PrintResult result = print(surface, db, options, 1);
    EXPECT_EQ(result.end, PrintEnd::failed);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->description, "Printer not ready");
    EXPECT_EQ(surface.operations.size(), 40u); // 39 recorded, then the abort
    EXPECT_EQ(surface.operations.back(), "abort");
    EXPECT_TRUE(surface.delivered.empty());
}

TEST(CompactChartPrint, ForeignNameInItsOwnFontOrSwitchedOffWhenTheFontIsRefused) {
    Database db = test::smithFamily();
    db.individual(7).foreignName = " Dvora ";
    Options options = defaultOptions();
    // Mode 2 draws the foreign name in the "alefbet" font at x 20 and switches back to the main
    // font right after.
    options.setNumber(slot::foreignNameMode, 2);
    options.setNumber(slot::treeShowForeignName, 1);

    RecordingSurface surface;
    PrintResult result = print(surface, db, options, 7);
    EXPECT_FALSE(result.foreignNameSwitchedOff);
    const std::string text = surface.text();
    EXPECT_NE(text.find("font \"alefbet\"\ntext 20,9.6 \" Dvora \"\nfont \"Courier New\"\n"),
              std::string::npos)
        << text;

    RecordingSurface refusing;
    // When the surface refuses the font, printing clears treeShowForeignName in options itself and
    // still completes without the foreign name.
    refusing.refusedFonts.insert("alefbet");
    result = print(refusing, db, options, 7);
    EXPECT_TRUE(result.foreignNameSwitchedOff);
    EXPECT_EQ(options.number(slot::treeShowForeignName), 0);
    EXPECT_EQ(result.end, PrintEnd::printed);
    EXPECT_EQ(refusing.text().find("Dvora"), std::string::npos);

    // Mode 1 prints it in the main font.
    options.setNumber(slot::foreignNameMode, 1);
    // Set again because the refused run cleared it.
    options.setNumber(slot::treeShowForeignName, 1);
    RecordingSurface plain;
    print(plain, db, options, 7);
    EXPECT_EQ(plain.count("font "), 0u);
    EXPECT_EQ(plain.count("text 20,9.6 \" Dvora \""), 1u);
}

TEST(CompactChartPrint, ASecondWalkIsRefusedWhileOneRuns) {
    const Database db = test::smithFamily();
    Options options = defaultOptions();
    DescendantWalk walk;
    PrintResult inner;
    RecordingSurface surface;
    WalkSteps steps;
    // The person step starts a printout on the same walk while that walk is running from subject
    // 7; the nested call returns busy and draws nothing.
    steps.person = [&](const DescendantWalk &, int) {
        inner = printChartPages(surface, db, options, walk, 1, "Chart", kTexts, {});
        return StepResult::proceed;
    };
    walk.run(db, 7, {}, steps);
    EXPECT_EQ(inner.end, PrintEnd::busy);
    EXPECT_TRUE(surface.operations.empty());
}

// The command as the window runs it, with the user's answers scripted.
struct PrintCommand {
    Database db = test::smithFamily();
    Options options = defaultOptions();
    DescendantWalk walk;
    test::ScriptedUi ui;
    RecordingSurface surface;
    std::vector<std::string> banners;

    // screenLines, when given, is the line count of the shown screen chart and is checked against
    // the 50-name threshold instead of the counted names; the Smith family's 8 names never ask.
    DescendantsPrintOutcome run(std::optional<std::size_t> screenLines = std::nullopt) {
        DescendantsPrintJob job;
        job.subject = 1;
        job.currentFileName = "fam.ged";
        job.today = "05-Sep-26";
        job.screenLines = screenLines;
        // Collects the banners shown while the chart is prepared; the final banner comes back in
        // the outcome.
        job.showBanner = [this](const std::string &banner) { banners.push_back(banner); };
        return printDescendantsChart(db, options, walk, ui, ui, surface, job);
    }
};

TEST(CompactChartPrintCommand, PrintsWithTheTitleTyped) {
    PrintCommand command;
    // The title dialog's answer; the default offered is "Descendants chart for" followed by the
    // subject's name.
    command.ui.inputs.push_back("My title");
    const DescendantsPrintOutcome outcome = command.run();
    EXPECT_EQ(outcome.result.end, PrintEnd::printed);
    EXPECT_EQ(outcome.banner, "Printing complete .... please select from the menu or toolbar");
    EXPECT_EQ(command.banners, Lines{"Data being processed for printing ....... please wait!"});
    EXPECT_EQ(command.ui.transcript,
              Lines{"input \"Tree Title\": \"Enter title for tree\" default \"Descendants chart "
                    "for John Smith\" -> \"My title\""});
    // The title is drawn as a line operation at (6, 1.8).
    EXPECT_EQ(command.surface.count("line 6,1.8 \"My title\""), 1u);
    EXPECT_FALSE(command.surface.delivered.empty());
    EXPECT_FALSE(command.ui.busyNow);
    // The closing footer names the file and the day.
    const std::string text = command.surface.text();
    // The closing footer: the file line, then x back at 6 for the next line operation.
    EXPECT_NE(text.find(" \"File fam.ged updated 01-Mar-24\"\nx 6\nline 6,"), std::string::npos);
    EXPECT_NE(text.find(" \"Printed on 05-Sep-26 using Kinloft v4.00\"\n"), std::string::npos);
}

TEST(CompactChartPrintCommand, ListLengthQuestionUsesTheScreenLinesWhenShown) {
    struct Case {
        std::optional<std::size_t> screenLines;
        bool asked;
    } cases[] = {{std::nullopt, false}, {50, false}, {51, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screenLines ? *c.screenLines : 0);
        PrintCommand command;
        // When the question is asked, answering No ends before any title is requested; otherwise
        // only a title is queued because no question comes.
        if (c.asked)
            command.ui.answers.push_back(Answer::no);
        else
            command.ui.inputs.push_back("T");
        const DescendantsPrintOutcome outcome = command.run(c.screenLines);
        if (c.asked) {
            EXPECT_EQ(outcome.result.end, PrintEnd::declined);
            EXPECT_EQ(outcome.banner,
                      "Chart preparation cancelled ... please select from menu or toolbar");
            EXPECT_EQ(command.ui.transcript,
                      Lines{"ask \"List length warning!\": \"Listing will include about 51 "
                            "names.  OK to continue?\" [information, default Yes] -> No"});
            EXPECT_TRUE(command.surface.operations.empty());
        } else {
            EXPECT_EQ(outcome.result.end, PrintEnd::printed);
        }
    }
}

TEST(CompactChartPrintCommand, AnEmptyOrCancelledTitlePrintsNothing) {
    for (const std::optional<std::string> &answer :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        PrintCommand command;
        // An empty optional is a cancelled dialog and an empty string an empty title; both end as
        // noTitle with nothing drawn and the busy state cleared.
        command.ui.inputs.push_back(answer);
        const DescendantsPrintOutcome outcome = command.run();
        EXPECT_EQ(outcome.result.end, PrintEnd::noTitle);
        EXPECT_EQ(outcome.banner, "Printing Cancelled  ... please select from the menu or toolbar");
        EXPECT_TRUE(command.surface.operations.empty());
        EXPECT_FALSE(command.ui.busyNow);
    }
}

TEST(CompactChartPrintCommand, APrinterFailureEndsWithItsDescription) {
    PrintCommand command;
    command.ui.inputs.push_back("T");
    // Failing from the 10th operation; the final banner embeds the failure's description.
    command.surface.failFrom = 10;
    const DescendantsPrintOutcome outcome = command.run();
    EXPECT_EQ(outcome.result.end, PrintEnd::failed);
    EXPECT_EQ(outcome.banner,
              "Printing Cancelled Printer not ready ... please select from the menu or toolbar");
    EXPECT_TRUE(command.surface.delivered.empty());
}

TEST(CompactChartPrintCommand, CancelPrintLeavesTheBannerToTheClick) {
    PrintCommand command;
    command.ui.inputs.push_back("T");
    bool cancelled = false;
    // onYield receives the running yield count; at the second the document is aborted as the
    // Cancel Print click would do.
    command.ui.onYield = [&](int count) {
        if (count == 2) cancelled = abortPrinting(command.surface);
    };
    // Only the subject and the cancel hook are set; no file name, date or banner callback.
    DescendantsPrintJob job;
    job.subject = 1;
    job.hooks.cancelled = [&] { return cancelled; };
    const DescendantsPrintOutcome outcome = printDescendantsChart(
        command.db, command.options, command.walk, command.ui, command.ui, command.surface, job);
    EXPECT_EQ(outcome.result.end, PrintEnd::cancelled);
    // On cancel the outcome's banner is empty, leaving the message to the click that cancelled.
    EXPECT_EQ(outcome.banner, "");
    EXPECT_EQ(command.ui.yields, 2);
    EXPECT_TRUE(command.surface.delivered.empty());
}

} // namespace
} // namespace kinloft
