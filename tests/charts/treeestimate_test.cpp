// How the printed family tree fits the page, on the recording surface
// (96 cells by 63 lines; a font of s points is s/10 lines high and s/10
// cells a character).

#include "charts/treeestimate.h"

#include "support/recordingsurface.h"

#include <gtest/gtest.h>

#include <limits>

namespace kinloft {
namespace {

Options defaults() {
    Options options;
    OptionsHost host;
    options.resetToDefaults(host);
    return options;
}

TEST(TreeEstimate, GenerationsFollowMarginsSizesAndTickedOptions) {
    struct Case {
        const char *what;
        void (*change)(Options &);
        double generationLines;
        int generations;
    };
    // Defaults: A = 63 - 2 - 1.8 (title 18) - 1 (main 10) = 58.2; dates,
    // marriage dates and notes ticked: G = 7.02 lines.
    const Case cases[] = {
        {"defaults", [](Options &) {}, 7.02, 8},
        {"height -3", [](Options &o) { o.setNumber(slot::treeHeightAdjustment, -3); }, 10.02, 5},
        {"height +3", [](Options &o) { o.setNumber(slot::treeHeightAdjustment, 3); }, 4.02, 14},
        {"greyed foreign name counts 2",
         [](Options &o) { o.setNumber(slot::treeShowForeignName, 2); }, 9.02, 6},
        {"alias", [](Options &o) { o.setNumber(slot::showAlias, 1); }, 8.02, 7},
        {"nothing ticked",
         [](Options &o) {
             for (int n : {slot::showDates, slot::showMarriageDates, slot::showNotes})
                 o.setNumber(n, 0);
         },
         4.02, 14},
        // 63 - 6 x 4 - 2 - 1.8 - 1 = 34.2
        {"margins", [](Options &o) { o.topMargin = 2, o.bottomMargin = 2; }, 7.02, 4},
        // Main size 20: h = 2, A = 63 - 2 - 1.8 - 2 = 57.2, G = 14.04.
        {"main size 20", [](Options &o) { o.mainFontSize = 20; }, 7.02, 4},
        // Title below 9 points prints at 18, main below 7 at 10: as defaults.
        {"small sizes fall back", [](Options &o) { o.titleFontSize = 8, o.mainFontSize = 6; },
         7.02, 8},
        // A band of no height fits nowhere.
        {"height 9 from a file", [](Options &o) { o.setNumber(slot::treeHeightAdjustment, 9); },
         -1.98, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Options options = defaults();
        c.change(options);
        EXPECT_NEAR(generationLines(options), c.generationLines, 1e-9);
        test::RecordingSurface surface;
        surface.setFontSize(12);
        const std::optional<TreeHeightFit> fit = treeHeightFit(surface, options);
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit->generations, c.generations);
        EXPECT_DOUBLE_EQ(fit->top, 6.0 * options.topMargin + 1.8 + fit->lineHeight);
        // Measuring leaves the surface's font as it was.
        EXPECT_EQ(surface.fontSize(), 12);
    }
}

TEST(TreeEstimate, NamesAcrossFollowMarginsAndNameParts) {
    struct Case {
        const char *what;
        void (*change)(Options &);
        double nameWidth;
        int names;
    };
    // W = 96 - 12 = 84; "Ggggggggg GGGGGGGGGG" is 20 cells at 10 points.
    const Case cases[] = {
        {"defaults", [](Options &) {}, 20, 4},
        {"ID numbers", [](Options &o) { o.setNumber(slot::showNumbers, 1); }, 25, 3},
        {"places", [](Options &o) { o.setNumber(slot::showPlaces, 1); }, 33, 2},
        {"width factor 0.6", [](Options &o) { o.setNumber(slot::widthFactor, 0.6); }, 12, 7},
        // 1.5 lies outside the open interval: no factor.
        {"width factor 1.5", [](Options &o) { o.setNumber(slot::widthFactor, 1.5); }, 20, 4},
        {"no margins", [](Options &o) { o.leftMargin = 0, o.rightMargin = 0; }, 20, 4},
        {"narrow page", [](Options &o) { o.leftMargin = 3.5, o.rightMargin = 3.5; }, 20, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Options options = defaults();
        c.change(options);
        test::RecordingSurface surface;
        const std::optional<TreeWidthFit> fit = treeWidthFit(surface, options);
        ASSERT_TRUE(fit);
        EXPECT_DOUBLE_EQ(fit->nameWidth, c.nameWidth);
        EXPECT_EQ(fit->namesPerPage, c.names);
        EXPECT_DOUBLE_EQ(fit->columnWidth, c.names > 0 ? fit->width / c.names : 0);
    }
}

TEST(TreeEstimate, NothingIsEstimatedOnAFailedSurface) {
    test::RecordingSurface surface;
    surface.failFrom = 1;
    surface.printLine("x");
    EXPECT_FALSE(treeHeightFit(surface, defaults()));
    EXPECT_FALSE(treeWidthFit(surface, defaults()));
}

TEST(TreeEstimate, WholePartRoundsDownAndStaysInRange) {
    EXPECT_EQ(wholePart(7.9, 1), 7);
    EXPECT_EQ(wholePart(-0.5, 1), -1);
    EXPECT_EQ(wholePart(1, 0), 0);
    EXPECT_EQ(wholePart(1e300, 1e-300), std::numeric_limits<int>::max());
}

} // namespace
} // namespace kinloft
