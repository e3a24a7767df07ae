#pragma once
// The ancestry chart (pedigree): the subject at the left half-way down,
// each generation one column further right, every father above and every
// mother below their child. Screen and paper share the ancestor slots and
// the 127-row grid; each has its own geometry. The screen chart shows five
// generations with a click target over every name; the printout (in
// ancestrychartprint.h) three to seven, on one page.

#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/options.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kinloft {

// Ancestor slots 1..128 in Ahnentafel order (2k father and 2k+1 mother of
// k); 0 is nobody. Only 1..127 are ever filled; entry 0 is unused.
constexpr int kAncestrySlotCount = 128;
constexpr int kChartRows = 127;
constexpr int kScreenGenerations = 5;
constexpr int kLastScreenSlot = 31;
using AncestrySlots = std::array<std::int16_t, kAncestrySlotCount + 1>;

// The ancestors of `subject`: slot 1 the subject, then parents before
// grandparents. A parent family or parent that is not a record of the
// file counts as nobody, and so does everyone above a nobody. The same
// person may fill several ancestors.
AncestrySlots collectAncestors(const Database &db, std::int16_t subject);

// 1 for slot 1, 2 for 2..3, 3 for 4..7, ... 7 for 64..127.
int ancestryGeneration(int ancestorNumber);

// The ancestor number drawn on row 1..127 (top to bottom): writing the row
// as 2^j (2m + 1), it is 2^(6-j) + m. Row 64 holds the subject.
int ancestorOnRow(int row);

// The generations the printout shows: option 31 when it is 3..7, else 6.
int printedGenerations(const Options &options);

// "birth-death", "birth-", "d death" or nothing.
std::string ancestryDateText(const Individual &ind);

// One drawn row: its place in the grid, whom it shows and the text.
struct AncestryRow {
    int row = 0;
    int ancestorNumber = 0;
    std::int16_t individual = 0;
    std::string text;
};

// The rows of the screen chart, top to bottom, with the screen text:
// name, " [" number "] ", then as the options say the religious/foreign
// name and the alias, then the dates.
std::vector<AncestryRow> ancestryScreenRows(const Database &db, const Options &options,
                                            const AncestrySlots &ancestors);
// The rows of the printout (the generations of option 31) with the text of
// the printed person line.
std::vector<AncestryRow> ancestryPrintRows(const Database &db, const Options &options,
                                           const AncestrySlots &ancestors);

// A click target over a drawn name, in character cells of the chart area.
struct AncestryTarget {
    int ancestorNumber = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// The screen chart drawn onto `area`, whose page size is the size of the
// chart area. The last generation keeps room at the right for its widest
// name (at least 30 cells, at most half the area). On a coloured background highlighted people are
// light blue and bold; on white (the bitmap file) they are not. The document is left open: the
// caller ends it when the picture is complete.
std::vector<AncestryTarget> drawAncestryScreen(PageSurface &area, const Database &db,
                                               const Options &options,
                                               const AncestrySlots &ancestors,
                                               bool whiteBackground);

// The three texts of the bitmap file: the title and the program line at
// the top left, the data line at the bottom.
void drawBitmapTexts(PageSurface &area, const std::string &subjectName,
                     const std::string &currentFileName, const std::string &fileUpdatedDate);

} // namespace kinloft
