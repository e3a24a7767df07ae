// Switching the highlight tag on a line of the descendants chart on screen,
// and clearing every tag of a kind.

#include "charts/printtags.h"

#include "chartfamilies.h"

#include <gtest/gtest.h>

namespace kinloft {
namespace {

TEST(PrintTags, HighlightEditsTheChartLineInPlace) {
    struct Case {
        const char *line;
        const char *toggled;
    };
    const Case cases[] = {
        {"|- Bob [5] ", "|- Bob [5]  ****"},
        {"|- Bob [5]  ****", "|- Bob [5]  "},
        // Drawn with the chart's own marks, which have other blanks.
        {"|- Bob [5]  **** ", "|- Bob [5]  "},
        {"|- Bob [5]  ****> ", "|- Bob [5]  >"},
        {"|- Bob [5]  > ", "|- Bob [5]  ****>"},
        {"|- Bob [5]  ****>", "|- Bob [5]  >"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(toggledHighlightLine(c.line), c.toggled);
    }
}

TEST(PrintTags, ClearingOneKindKeepsTheOther) {
    Database db = test::smithFamily();
    db.individual(2).printTags = kTagHighlight | kTagHideDescendants;
    db.individual(8).printTags = kTagHighlight;
    clearPrintTag(db, kTagHighlight);
    EXPECT_EQ(db.individual(2).printTags, kTagHideDescendants);
    EXPECT_EQ(db.individual(8).printTags, 0);
}

} // namespace
} // namespace kinloft
