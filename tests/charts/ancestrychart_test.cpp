// The ancestry chart's engine: the slots and the row grid, the row texts,
// the screen picture with its click targets, the printed page (golden files
// in tests/data/charts/), its generations, labels, fonts, colours, cancel
// and failure, and the bitmap file's name rules.

#include "chartfamilies.h"
#include "charts/ancestrybitmap.h"
#include "charts/ancestrychart.h"
#include "charts/ancestrychartprint.h"
#include "charts/ancestrytexts.h"
#include "charts/charttexts.h"
#include "support/golden.h"
#include "support/recordingsurface.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kinloft {
namespace {

using test::RecordingSurface;
using Lines = std::vector<std::string>;

// Ancestor number n is individual n: a full pedigree of seven generations
// with long names, every father and mother known.
Database fullPedigree() {
    // Even numbers are male and odd numbers female, so each number can be a father (2n) or a
    // mother (2n+1).
    Database db;
    for (int n = 1; n <= 127; ++n) {
        Individual &ind =
            test::addPerson(db, static_cast<std::int16_t>(n), "Wilhelmina" + std::to_string(n),
                            "Habsburg-Lothringen", n % 2 == 0 ? 'M' : 'F');
        ind.birthDate = "12 Sep 1801";
        ind.deathDate = "30 Dec 1899";
    }
    // Family n has husband 2n, wife 2n+1 and child n. Ancestor n's parents are thus 2n and 2n+1,
    // exactly the slot numbering, so every slot from 1 to 127 is filled.
    for (int n = 1; n <= 63; ++n)
        test::addFamily(db, static_cast<std::int16_t>(n), static_cast<std::int16_t>(2 * n),
                        static_cast<std::int16_t>(2 * n + 1), {static_cast<std::int16_t>(n)});
    db.fileUpdatedDate = "03-May-24";
    return db;
}

// The ancestor numbers with somebody in them.
std::map<int, std::int16_t> filled(const AncestrySlots &ancestors) {
    // Slot 0 is never read; ancestor numbers start at 1, and empty slots hold 0 and are left out
    // of the map.
    std::map<int, std::int16_t> out;
    for (int n = 1; n <= kAncestrySlotCount; ++n)
        if (ancestors[static_cast<std::size_t>(n)] != 0)
            out[n] = ancestors[static_cast<std::size_t>(n)];
    return out;
}

TEST(AncestryGrid, RowsHoldTheInOrderTreeWithFathersAbove) {
    // The grid is an in-order layout of the tree. The subject sits on the middle row 64, the
    // father halfway above (32) and the mother halfway below (96). The 7th-generation ancestors 64
    // to 127 fill rows 1 to 127 at every other row.
    const std::pair<int, int> cases[] = {{64, 1}, {32, 2},   {96, 3}, {16, 4},   {48, 5},
                                         {80, 6}, {112, 7},  {1, 64}, {3, 65},   {127, 127},
                                         {8, 8},  {120, 15}, {4, 16}, {124, 31}, {2, 32}};
    for (const auto &[row, number] : cases) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ancestorOnRow(row), number);
    }
    std::set<int> seen;
    for (int row = 1; row <= kChartRows; ++row)
        seen.insert(ancestorOnRow(row));
    EXPECT_EQ(seen.size(), 127u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 127);
    // Rows outside 1 to 127 give 0, meaning no ancestor.
    EXPECT_EQ(ancestorOnRow(0), 0);
    EXPECT_EQ(ancestorOnRow(128), 0);

    // A generation is the count of binary digits of the number. For example, 4 to 7 are generation
    // 3 and 64 to 127 are generation 7.
    const std::pair<int, int> generations[] = {{1, 1},  {2, 2},  {3, 2},  {4, 3},  {7, 3},  {8, 4},
                                               {31, 5}, {32, 6}, {63, 6}, {64, 7}, {127, 7}};
    for (const auto &[number, generation] : generations)
        EXPECT_EQ(ancestryGeneration(number), generation) << number;
}

TEST(AncestrySlots, ParentsFillTheirPlacesAndNobodyEndsALine) {
    // The cousins who married: Gary's grandparents are Hope's too.
    Database cousins = test::cousinsWhoMarried();
    // The same couple appears twice: as individuals 1 and 2 in slots 14 and 15, and again in slots
    // 8 and 9, because both lines lead to them.
    EXPECT_EQ(filled(collectAncestors(cousins, 9)), (std::map<int, std::int16_t>{{1, 9},
                                                                                 {2, 7},
                                                                                 {3, 8},
                                                                                 {4, 3},
                                                                                 {5, 5},
                                                                                 {6, 6},
                                                                                 {7, 4},
                                                                                 {14, 1},
                                                                                 {15, 2},
                                                                                 {8, 1},
                                                                                 {9, 2}}));
    // Individual 1 has no parents in this file, so only the subject's own slot is filled.
    EXPECT_EQ(filled(collectAncestors(cousins, 1)), (std::map<int, std::int16_t>{{1, 1}}));

    // A mother without a husband: the father's line stays empty.
    Database db = test::cousinsWhoMarried();
    db.family(2).husband = 0;
    // With no husband, slot 2 and every slot above it stay empty; the mother in slot 3 remains.
    EXPECT_EQ(filled(collectAncestors(db, 7)), (std::map<int, std::int16_t>{{1, 7}, {3, 5}}));

    // Links that name nothing in the file count as nobody, and so does
    // everyone above them.
    struct Case {
        const char *what;
        std::int16_t parentFamily;
        std::int16_t husband;
        std::map<int, std::int16_t> expected;
    };
    // A parent family outside the table, or negative, empties both parents. A bad husband link
    // empties only slot 2 and what lies above it.
    const Case cases[] = {
        {"family beyond the table", 900, 3, {{1, 7}}},
        {"negative family", -4, 3, {{1, 7}}},
        {"father beyond the table", 2, 30000, {{1, 7}, {3, 5}}},
        {"father beyond lastIndividual", 2, 12, {{1, 7}, {3, 5}}},
        {"negative father", 2, -2, {{1, 7}, {3, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Database broken = test::cousinsWhoMarried();
        // Record 12 exists in the table but beyond lastIndividual, with parents.
        test::addPerson(broken, 12, "Ghost", "Grey", 'M').parentFamily = 1;
        // Record 12 has parents, but setting lastIndividual to 9 puts it outside the file. The
        // case that points at it must show nobody, not its parents.
        broken.lastIndividual = 9;
        broken.individual(7).parentFamily = c.parentFamily;
        broken.family(2).husband = c.husband;
        EXPECT_EQ(filled(collectAncestors(broken, 7)), c.expected);
    }
}

TEST(AncestryRows, GenerationsDateTextsAndTheTextsTheOptionsAsk) {
    Options options = test::defaultOptions();
    // Only "3" to "7" are taken as they stand. Blank text, non-numbers, and numbers below or above
    // that range all fall back to 6.
    const std::pair<const char *, int> generations[] = {{"2", 6}, {"8", 6}, {"", 6},  {"many", 6},
                                                        {"3", 3}, {"5", 5}, {"7", 7}, {"-1", 6}};
    for (const auto &[text, expected] : generations) {
        options.setText(slot::maxAncestryGenerations, text);
        EXPECT_EQ(printedGenerations(options), expected) << '"' << text << '"';
    }

    struct DateCase {
        std::string birth;
        std::string death;
        const char *expected;
    };
    // A field whose first character is NUL was never set.
    const DateCase dates[] = {{"1900", "1970", "1900-1970"},
                              {"1 Jan 1900", "", "1 Jan 1900-"},
                              {"", "1970", "d 1970"},
                              {"", "", ""},
                              {std::string("\0 1900", 6), std::string("\0", 1), ""}};
    for (const DateCase &c : dates) {
        Individual ind;
        ind.birthDate = c.birth;
        ind.deathDate = c.death;
        EXPECT_EQ(ancestryDateText(ind), c.expected) << c.birth << "/" << c.death;
    }

    Database db = test::smithFamily();
    // The blanks around the alias and the foreign name are trimmed away: the rows show "Jack" and
    // "Yochanan" with single blanks.
    db.individual(1).alias = "  Jack ";
    db.individual(1).foreignName = " Yochanan ";
    const AncestrySlots ancestors = collectAncestors(db, 4);
    struct TextCase {
        const char *what;
        double alias, numbers, foreign, mode;
        const char *screen;
        const char *printed;
    };
    // The screen always shows the number; paper only with option 33.
    const TextCase texts[] = {
        {"nothing extra", 0, 0, 0, 1, "John Smith [1]  1900-1970", "John Smith 1900-1970"},
        {"numbers", 0, 1, 0, 1, "John Smith [1]  1900-1970", "John Smith [1] 1900-1970"},
        {"alias", 1, 0, 0, 1, "John Smith [1]  Jack 1900-1970", "John Smith Jack 1900-1970"},
        {"foreign name", 0, 0, 1, 1, "John Smith [1]  Yochanan 1900-1970",
         "John Smith Yochanan 1900-1970"},
        {"foreign name facility off", 0, 0, 1, 0, "John Smith [1]  1900-1970",
         "John Smith 1900-1970"},
        {"all", 1, 1, 1, 2, "John Smith [1]  Yochanan Jack 1900-1970",
         "John Smith [1] Yochanan Jack 1900-1970"},
    };
    for (const TextCase &c : texts) {
        SCOPED_TRACE(c.what);
        options.setNumber(slot::ancestryShowAlias, c.alias);
        options.setNumber(slot::ancestryShowNumbers, c.numbers);
        options.setNumber(slot::ancestryShowForeignName, c.foreign);
        options.setNumber(slot::foreignNameMode, c.mode);
        // Subject 4 has two parents, so three rows come back, in row order. The father (individual
        // 1) is on row 32, and the subject is on row 64 next.
        const std::vector<AncestryRow> screen = ancestryScreenRows(db, options, ancestors);
        ASSERT_EQ(screen.size(), 3u);
        EXPECT_EQ(screen[0].row, 32);
        EXPECT_EQ(screen[0].individual, 1);
        EXPECT_EQ(screen[0].text, c.screen);
        EXPECT_EQ(screen[1].text, "Alice Smith [4]  1925-");
        EXPECT_EQ(ancestryPrintRows(db, options, ancestors)[0].text, c.printed);
    }
}

TEST(AncestryRows, ScreenShowsFiveGenerationsPaperWhatOption31Says) {
    const Database db = fullPedigree();
    const AncestrySlots ancestors = collectAncestors(db, 1);
    Options options = test::defaultOptions();
    const std::vector<AncestryRow> screen = ancestryScreenRows(db, options, ancestors);
    // The screen caps at five generations: 31 rows, from row 4 (ancestor 16) down to row 124
    // (ancestor 31).
    ASSERT_EQ(screen.size(), 31u);
    EXPECT_EQ(screen.front().row, 4);
    EXPECT_EQ(screen.front().ancestorNumber, 16);
    EXPECT_EQ(screen.back().row, 124);
    for (const std::pair<const char *, std::size_t> &c :
         {std::pair<const char *, std::size_t>{"3", 7}, {"6", 63}, {"7", 127}, {"9", 63}}) {
        options.setText(slot::maxAncestryGenerations, c.first);
        const std::vector<AncestryRow> printed = ancestryPrintRows(db, options, ancestors);
        EXPECT_EQ(printed.size(), c.second) << c.first;
    }
    options.setText(slot::maxAncestryGenerations, "3");
    // Three generations keep their places on the 127-row grid.
    const std::vector<AncestryRow> printed = ancestryPrintRows(db, options, ancestors);
    // Row 16 is ancestor 4 and row 112 is ancestor 7, the same rows they hold on the full grid.
    EXPECT_EQ(printed.front().row, 16);
    EXPECT_EQ(printed.back().row, 112);
}

// ------------------------------------------------------------------ screen

TEST(AncestryScreen, DrawsFiveColumnsConnectorsAndTargets) {
    Database db = test::cousinsWhoMarried();
    // Ancestor 3 is individual 8, who is highlighted.
    db.individual(8).printTags = kTagHighlight;
    db.individual(1).birthDate = "3 Mar 1850";
    const Options options = test::defaultOptions();
    RecordingSurface area(120, 40);
    const std::vector<AncestryTarget> targets =
        drawAncestryScreen(area, db, options, collectAncestors(db, 9), false);
    test::expectGolden("ancestry-screen-cousins.txt", area.text());

    // One target per drawn name, at the name; Adam and Beth twice.
    ASSERT_EQ(targets.size(), 11u);
    std::map<int, AncestryTarget> byNumber;
    for (const AncestryTarget &t : targets)
        byNumber[t.ancestorNumber] = t;
    // Five columns share the width less 30 cells, so each column starts 22.5 cells from the last.
    // Ancestor 14 is generation 4 and so starts at 3 × 22.5 = 67.5.
    const double step = (120.0 - 30) / 4;
    EXPECT_DOUBLE_EQ(byNumber[1].x, 0);
    EXPECT_DOUBLE_EQ(byNumber[14].x, 3 * step);
    // Row 64 of 128 scaled to the area's height less half a text line: 64 × (40 − 0.4125) / 128.
    EXPECT_DOUBLE_EQ(byNumber[1].y, 64 * (40 - 0.5 * 0.825) / 128);
    EXPECT_DOUBLE_EQ(byNumber[1].height, 0.825);
    // "Ivan Grey [9]  " in 8.25 points.
    EXPECT_NEAR(byNumber[1].width, 15 * 0.825, 1e-9);
    // The click target covers its text height (0.825). 0.1 below the top is inside; 1 below is
    // past the box.
    EXPECT_TRUE(byNumber[1].contains(1, byNumber[1].y + 0.1));
    EXPECT_FALSE(byNumber[1].contains(1, byNumber[1].y + 1));

    // On white the highlighted mother is drawn like everyone else.
    RecordingSurface white(120, 40);
    drawAncestryScreen(white, db, options, collectAncestors(db, 9), true);
    // Exactly one blue, bold line on the dark background; on white there is neither colour nor
    // bold.
    EXPECT_EQ(area.count("colour 0,0,255"), 1u);
    EXPECT_EQ(area.count("bold on"), 1u);
    EXPECT_EQ(white.count("colour 0,0,255"), 0u);
    EXPECT_EQ(white.count("bold on"), 0u);
    // The caller ends the picture.
    EXPECT_TRUE(area.documentOpen());
}

TEST(AncestryScreen, NeverDrawsMoreThanThirtyOnePlacesAndASubjectAloneHasNoConnector) {
    const Database db = fullPedigree();
    const Options options = test::defaultOptions();
    RecordingSurface area(200, 60);
    const std::vector<AncestryTarget> all =
        drawAncestryScreen(area, db, options, collectAncestors(db, 1), false);
    // Thirty-one targets, one per place in five generations. The two sixth- and seventh-generation
    // ancestors are not drawn.
    EXPECT_EQ(all.size(), 31u);
    // Two lines for each of the 30 ancestors.
    EXPECT_EQ(area.count("draw "), 60u);
    // The great-great-grandparents' long names end inside the area: the
    // columns make room for them.
    for (const AncestryTarget &t : all)
        EXPECT_LE(t.x + t.width, 200) << t.ancestorNumber;
    const double widest = 0.825 * std::string("Wilhelmina16 Habsburg-Lothringen [16]  12 Sep "
                                              "1801-30 Dec 1899")
                                      .size();
    // The first target returned starts where the widest generation-five text, at 0.825 a
    // character, ends one cell short of the right edge.
    EXPECT_DOUBLE_EQ(all.front().x, 200 - widest - 1);

    RecordingSurface alone(200, 60);
    // Individual 127 has no parent family, so it is drawn alone with no connector lines.
    const std::vector<AncestryTarget> targets =
        drawAncestryScreen(alone, db, options, collectAncestors(db, 127), false);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(alone.count("draw "), 0u);
}

TEST(AncestryScreen, TheForeignNameFontIsItsOwnAndAFontTheScreenLacksLeavesItOut) {
    Database db = test::smithFamily();
    db.individual(4).foreignName = "Aleksandra";
    Options options = test::defaultOptions();
    options.setNumber(slot::ancestryShowForeignName, 1);
    options.setNumber(slot::foreignNameMode, 2);
    options.setText(slot::foreignFontName, "Hebrew Sans");
    RecordingSurface area(120, 40);
    drawAncestryScreen(area, db, options, collectAncestors(db, 4), false);
    const std::string text = area.text();
    // The foreign name is drawn in its own font at size 12. Afterwards the main font and its 8.25
    // size are set again, so later text is unaffected.
    EXPECT_NE(text.find("font \"Hebrew Sans\"\nsize 12\ntext "), std::string::npos) << text;
    EXPECT_NE(text.find("\" Aleksandra\"\nfont \"Courier New\"\nsize 8.25\n"), std::string::npos);

    RecordingSurface refusing(120, 40);
    refusing.refusedFonts = {"Hebrew Sans"};
    drawAncestryScreen(refusing, db, options, collectAncestors(db, 4), false);
    // When the surface refuses the foreign font, the foreign name is left out of the screen
    // picture.
    EXPECT_EQ(refusing.text().find("Aleksandra"), std::string::npos);
    // The screen does not switch the option off; paper does.
    EXPECT_TRUE(options.isSet(slot::ancestryShowForeignName));
}

// ------------------------------------------------------------------- paper

struct PrintRun {
    // Holds one print's surface, result and counters for the hooks, so a test can check how often
    // the engine yielded and whether the cancel window was shown and hidden.
    PrintRun() = default;
    PrintRun(double width, double height) : surface(width, height) {}
    RecordingSurface surface;
    PrintResult result;
    int yields = 0;
    bool cancelShown = false;
    bool cancelHidden = false;
};

// cancelAtYield 0 never cancels. A positive value reports a cancel once that many yields have
// happened, so the engine stops at its next check.
void printPage(PrintRun &run, const Database &db, Options &options, std::int16_t subject,
               int cancelAtYield = 0) {
    PrintHooks hooks;
    hooks.yield = [&run] { ++run.yields; };
    hooks.cancelled = [&run, cancelAtYield] {
        return cancelAtYield > 0 && run.yields >= cancelAtYield;
    };
    hooks.showPrintCancel = [&run](bool shown) {
        (shown ? run.cancelShown : run.cancelHidden) = true;
    };
    run.result = printAncestryPage(run.surface, db, options, collectAncestors(db, subject),
                                   "Ancestry chart for Test",
                                   {"fam.ged", db.fileUpdatedDate, "05-Sep-26"}, hooks);
}

// The y of each printed person line's first text (the forenames), by name.
std::map<std::string, double> personTops(const RecordingSurface &surface) {
    std::map<std::string, double> tops;
    for (const std::string &op : surface.operations) {
        // A text operation reads: text x,y "words". The substr steps past the blank and the
        // opening quote and drops the closing quote. Only a single word followed by one blank (the
        // forenames piece) is kept, and its y lies between the comma and the blank.
        if (op.rfind("text ", 0) != 0) continue;
        const std::size_t comma = op.find(',');
        const std::size_t space = op.find(' ', comma);
        const std::string words = op.substr(space + 2, op.size() - space - 3);
        if (words.empty() || words.back() != ' ' || words.find(' ') != words.size() - 1) continue;
        tops[words] = std::stod(op.substr(comma + 1, space - comma - 1));
    }
    return tops;
}

TEST(AncestryPrint, GoldenPages) {
    struct Case {
        const char *golden;
        std::int16_t subject;
        const char *generations;
        bool colours;
    };
    const Case cases[] = {
        {"ancestry-print-subject-alone.txt", 1, "6", false},
        {"ancestry-print-cousins-3.txt", 9, "3", false},
        {"ancestry-print-cousins-6-colour.txt", 9, "6", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        Database db = test::cousinsWhoMarried();
        db.individual(8).printTags = kTagHighlight;
        db.individual(7).alias = "Gaz";
        Options options = test::defaultOptions();
        options.setText(slot::maxAncestryGenerations, c.generations);
        options.setNumber(slot::ancestryShowNumbers, 1);
        options.setNumber(slot::ancestryShowAlias, 1);
        if (c.colours) options.setNumber(slot::colourMode, 1);
        PrintRun run;
        printPage(run, db, options, c.subject);
        EXPECT_EQ(run.result.end, PrintEnd::printed);
        // The engine yields once per grid row, 127 times, whatever number of generations is
        // printed.
        EXPECT_EQ(run.yields, 127);
        EXPECT_TRUE(run.cancelShown && run.cancelHidden);
        test::expectGolden(c.golden, run.surface.text());
        EXPECT_FALSE(run.surface.delivered.empty());
        EXPECT_FALSE(run.surface.documentOpen());
    }
}

TEST(AncestryPrint, HighlightIsColouredOrUnderlinedInAllBlack) {
    Database db = test::cousinsWhoMarried();
    db.individual(8).printTags = kTagHighlight;
    for (const bool colours : {false, true}) {
        SCOPED_TRACE(colours);
        Options options = test::defaultOptions();
        options.setNumber(slot::colourMode, colours ? 1 : 0);
        PrintRun run;
        printPage(run, db, options, 9);
        const std::string text = run.surface.text();
        // Hope's line and no other.
        const std::string hope = colours ? "colour 128,0,0\ntext " : "underline on\ntext ";
        const std::size_t at = text.find(hope);
        ASSERT_NE(at, std::string::npos) << text;
        // The first quoted text after the highlight operation must be the highlighted person's
        // forenames, so the styling covers that line and not a neighbour.
        EXPECT_EQ(text.find("\"Hope \"", at), text.find('"', at));
        EXPECT_EQ(run.surface.count("underline on"), colours ? 0u : 1u);
    }
}

TEST(AncestryPrint, NamesOfNeighbouringRowsNeverOverlap) {
    // Seven generations put a row every half line; the lines get smaller.
    for (const char *generations : {"5", "6", "7"}) {
        for (const double height : {63.0, 66.0, 70.0}) {
            SCOPED_TRACE(std::string(generations) + " generations, page " + std::to_string(height));
            const Database db = fullPedigree();
            Options options = test::defaultOptions();
            options.setText(slot::maxAncestryGenerations, generations);
            PrintRun run(93, height);
            printPage(run, db, options, 1);
            ASSERT_EQ(run.result.end, PrintEnd::printed);
            // The size of the person lines: the last size before the first.
            double size = 0;
            for (const std::string &op : run.surface.operations) {
                if (op.rfind("size ", 0) == 0) size = std::stod(op.substr(5));
                if (op.find("\"Wilhelmina") != std::string::npos) break;
            }
            std::vector<double> tops;
            for (const auto &[name, top] : personTops(run.surface))
                tops.push_back(top);
            std::sort(tops.begin(), tops.end());
            // One person line per filled slot: 2^g − 1, so 31, 63 or 127.
            ASSERT_EQ(tops.size(), (1u << std::stoi(generations)) - 1);
            for (std::size_t i = 1; i < tops.size(); ++i)
                EXPECT_LE(size / 10, tops[i] - tops[i - 1] + 1e-9) << i;
            if (std::string(generations) == "5") {
                // Five generations leave enough room for the full 10-point size.
                EXPECT_EQ(size, 10);
            }
        }
    }
}

TEST(AncestryPrint, LabelsThatWouldOverlapAreStaggeredUpAndDown) {
    const Database db = fullPedigree();
    for (const double width : {60.0, 96.0}) {
        SCOPED_TRACE(width);
        Options options = test::defaultOptions();
        options.setText(slot::maxAncestryGenerations, "7");
        PrintRun run(width, 63);
        printPage(run, db, options, 1);
        struct Label {
            std::size_t length;
            double x, y;
        };
        std::vector<Label> labels;
        for (const std::string &op : run.surface.operations) {
            // Only a text operation whose quoted text is exactly one of the generation labels
            // counts, and its x and y are read back.
            for (const char *label : kGenerationLabels) {
                if (op.rfind("text ", 0) != 0 ||
                    op.find(std::string("\"") + label + "\"") == std::string::npos)
                    continue;
                const std::size_t comma = op.find(',');
                labels.push_back({std::strlen(label), std::stod(op.substr(5, comma - 5)),
                                  std::stod(op.substr(comma + 1))});
            }
        }
        ASSERT_EQ(labels.size(), 7u);
        // Labels are 8 points: 0.8 cells a character. Each label that the
        // one before runs into moves 0.8 line: up for an even generation,
        // down for an odd one, and the next labels stay there.
        int shifts = 0;
        for (std::size_t i = 1; i < labels.size(); ++i) {
            const bool overlap = labels[i - 1].x + 0.8 * labels[i - 1].length > labels[i].x;
            // For example, i = 1 is the second label, generation 2, which is even. If the first
            // label runs into it, it moves up 0.8; if not, it stays level with the one before.
            const double expected = overlap ? ((i + 1) % 2 == 0 ? -0.8 : 0.8) : 0;
            EXPECT_NEAR(labels[i].y - labels[i - 1].y, expected, 1e-9) << i + 1;
            shifts += overlap;
        }
        if (width == 60) {
            // A 60-cell page is narrow enough that at least four of the seven labels must be
            // moved.
            EXPECT_GE(shifts, 4);
        }
    }
}

TEST(AncestryPrint, AForeignNameFontThePrinterRefusesSwitchesTheOptionOff) {
    Database db = test::smithFamily();
    db.individual(1).foreignName = "Yochanan";
    db.individual(2).foreignName = "Miriam";
    Options options = test::defaultOptions();
    options.setNumber(slot::ancestryShowForeignName, 1);
    options.setNumber(slot::foreignNameMode, 3);
    options.setText(slot::foreignFontName, "Hebrew Sans");
    PrintRun run;
    run.surface.refusedFonts = {"Hebrew Sans"};
    printPage(run, db, options, 4);
    EXPECT_EQ(run.result.end, PrintEnd::printed);
    EXPECT_TRUE(run.result.foreignNameSwitchedOff);
    EXPECT_FALSE(options.isSet(slot::ancestryShowForeignName));
    // The font was tried once; the lines went on, dates and all.
    EXPECT_EQ(run.surface.count("font \"Hebrew Sans\" refused"), 1u);
    EXPECT_EQ(run.surface.text().find("Miriam"), std::string::npos);
    // Person lines carry on after the refusal, date texts included.
    EXPECT_NE(run.surface.text().find("\" 1902-\""), std::string::npos);
}

TEST(AncestryPrint, CancelStopsAtTheNextRowAndAFailureDiscardsThePage) {
    const Database db = fullPedigree();
    Options options = test::defaultOptions();
    PrintRun cancelled;
    // Cancelling at the 40th yield stops the loop there, and the partly drawn page is aborted
    // rather than delivered.
    printPage(cancelled, db, options, 1, 40);
    EXPECT_EQ(cancelled.result.end, PrintEnd::cancelled);
    EXPECT_EQ(cancelled.yields, 40);
    EXPECT_TRUE(cancelled.surface.delivered.empty());
    EXPECT_EQ(cancelled.surface.operations.back(), "abort");
    EXPECT_TRUE(cancelled.cancelHidden);

    PrintRun failed;
    failed.surface.failFrom = 200;
    printPage(failed, db, options, 1);
    EXPECT_EQ(failed.result.end, PrintEnd::failed);
    ASSERT_TRUE(failed.result.failure);
    EXPECT_EQ(failed.result.failure->description, "Printer not ready");
    EXPECT_TRUE(failed.surface.delivered.empty());
    // The failure at operation 200 ends the print before every row has yielded.
    EXPECT_LT(failed.yields, 127);
}

TEST(AncestryPrint, TheCommandAsksForTheTitleAndReportsHowItEnded) {
    const Database db = test::smithFamily();
    Options options = test::defaultOptions();
    const AncestrySlots ancestors = collectAncestors(db, 4);
    struct Case {
        std::optional<std::string> title;
        std::size_t failFrom;
        std::string banner;
        bool delivered;
    };
    // A given title prints. A cancelled or empty title cancels before anything reaches the
    // surface. A printer failing at operation 3 puts its description into the cancelled banner.
    const Case cases[] = {
        {"Alice's people", 0, kBannerAncestryPrinted, true},
        {std::nullopt, 0, "Printing Cancelled  ... please select from the menu or toolbar", false},
        {"", 0, "Printing Cancelled  ... please select from the menu or toolbar", false},
        {"Alice", 3,
         "Printing Cancelled Printer not ready ... please select from the menu or "
         "toolbar",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.banner);
        test::ScriptedUi ui;
        ui.inputs.push_back(c.title);
        RecordingSurface surface;
        surface.failFrom = c.failFrom;
        std::vector<std::string> banners;
        AncestryPrintJob job;
        job.subject = 4;
        job.currentFileName = "smith.ged";
        job.today = "05-Sep-26";
        job.showBanner = [&banners](const std::string &b) { banners.push_back(b); };
        const AncestryPrintOutcome outcome =
            printAncestryChart(db, options, ancestors, ui, ui, surface, job);
        EXPECT_EQ(outcome.banner, c.banner);
        // The preparing banner is shown exactly once, before the outcome, in every case.
        EXPECT_EQ(banners, Lines{kBannerAncestryPreparing});
        // The default title offered is built from the subject's full name.
        EXPECT_EQ(ui.transcript.front(),
                  "input \"Tree Title\": \"Enter title for tree\" default \"Ancestry chart for "
                  "Alice Smith\" -> " +
                      (c.title ? "\"" + *c.title + "\"" : std::string("cancel")));
        EXPECT_EQ(!surface.delivered.empty(), c.delivered);
        if (!c.title || c.title->empty()) {
            EXPECT_TRUE(surface.operations.empty());
        }
        // The busy state is cleared however the command ends.
        EXPECT_FALSE(ui.busyNow);
        // Every row yielded to the window.
        if (c.delivered) {
            EXPECT_EQ(ui.yields, 127);
        }
    }
}

// ------------------------------------------------------------------ bitmap

TEST(AncestryBitmap, ProposedNamesAndTheDialogRules) {
    Individual ann;
    ann.forenames = " Ann";
    ann.surname = "Lee ";
    // The blanks around the names are trimmed before ".bmp" is added.
    EXPECT_EQ(proposedBitmapName(ann, "fam.ged"), "Ann Lee.bmp");
    Individual shortName;
    shortName.surname = "Li";
    // A short name such as "Li" is not used: the proposal falls back to the family file's base
    // name with ".BMP".
    EXPECT_EQ(proposedBitmapName(shortName, "fam.ged"), "fam.BMP");

    // The process id keeps the folder apart from other test runs at the same time.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kinloft-bmpname-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string existing = (dir / "chart.bmp").string();
    std::ofstream(existing) << "old";
    test::ScriptedUi ui;
    // The dialogs are answered in turn. "Untitled Chart" is refused. "chart" exists, and the
    // overwrite question is answered No, so the dialog opens again. "chart" is chosen again and
    // Yes is given, which returns the existing chart.bmp.
    ui.files = {(dir / "Untitled Chart").string(), (dir / "chart").string(),
                (dir / "chart").string(), (dir / "other").string()};
    ui.answers = {Answer::no, Answer::yes};
    const std::optional<SaveFileChoice> first = chooseBitmapFile(ui, ui, "Ann Lee.bmp");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path, existing);
    EXPECT_EQ(ui.transcript,
              (Lines{"save \"Bitmap files|*.bmp|\" proposed \"Ann Lee.bmp\" -> \"" +
                         (dir / "Untitled Chart").string() + "\"",
                     "tell \"'Untitled' file\": \"Please choose a different name for your "
                     "file\" [warning]",
                     "save \"Bitmap files|*.bmp|\" proposed \"Ann Lee.bmp\" -> \"" +
                         (dir / "chart").string() + "\"",
                     "ask \"Overwrite warning\": \"File already exists, O.K. to overwrite? \" "
                     "[question, default No] -> No",
                     "save \"Bitmap files|*.bmp|\" proposed \"Ann Lee.bmp\" -> \"" +
                         (dir / "chart").string() + "\"",
                     "ask \"Overwrite warning\": \"File already exists, O.K. to overwrite? \" "
                     "[question, default No] -> Yes"}));
    // "other" does not exist, so it is taken without a question once ".bmp" is added.
    EXPECT_EQ(chooseBitmapFile(ui, ui, "x.bmp")->path, (dir / "other.bmp").string());
    ui.files = {std::nullopt};
    // A cancelled dialog gives no choice at all.
    EXPECT_FALSE(chooseBitmapFile(ui, ui, "x.bmp"));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kinloft
