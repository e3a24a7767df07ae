/*
 * Builds the ancestor slots for a subject, maps them onto the 127-row grid and draws the screen
 * chart. collectAncestors fills the slots. ancestorOnRow turns each grid row into an ancestor
 * number. The row builders keep only rows whose slot names a record: the screen keeps slots 1..31,
 * and the printout keeps the generations printedGenerations allows. drawAncestryScreen places
 * those rows in five columns, draws each connector and each name piece by piece, and returns one
 * click target per name. drawBitmapTexts adds the bitmap's texts on the same surface, and both
 * leave its document open.
 */
#include "charts/ancestrychart.h"

#include "charts/ancestrytexts.h"
#include "charts/compactchart.h"
#include "charts/pageframe.h"
#include "core/ancestortable.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace kinloft {

namespace {

// The screen chart's font size; its name is option 5 when set.
constexpr double kScreenFontSize = 8.25;
// The religious/foreign name's own font on screen.
constexpr double kScreenForeignFontSize = 12;
// Palette entry for highlighted names, used only when the background is not white.
constexpr int kScreenHighlightColour = 9;
// Lengths of the vertical connector on screen, in lines, for generations 2..5.
constexpr std::array<double, 4> kScreenConnector = {4, 1.7, 0.8, 0.25};

// A slot value names a person only when it lies in 1..lastIndividual and the database has that
// slot, so 0, negatives and numbers past the last record all fail.
bool isPerson(const Database &db, int n) {
    return n >= 1 && n <= db.lastIndividual && db.hasIndividualSlot(n);
}

std::string trimmedText(const std::string &text) {
    return std::string(trimmed(text));
}

// How the religious/foreign name is shown (option 41): not at all, in the
// font of the line, or in a font of its own (option 91).
enum class ForeignNameFont { none, current, own };

// Any mode above 1 picks the own font, so 1.5 does as well as 2. Exactly 1 picks the line's font.
// 0, negatives and NaN fall through to none.
ForeignNameFont foreignNameFont(const Options &options) {
    const double mode = options.number(slot::foreignNameMode);
    if (mode > 1) return ForeignNameFont::own;
    if (mode == 1) return ForeignNameFont::current;
    return ForeignNameFont::none;
}

// The religious/foreign name when options 34 and 41 show it, else empty.
std::string shownForeignName(const Individual &ind, const Options &options) {
    if (!options.isSet(slot::ancestryShowForeignName)) return {};
    if (foreignNameFont(options) == ForeignNameFont::none) return {};
    return trimmedText(ind.foreignName);
}

std::string shownAlias(const Individual &ind, const Options &options) {
    return options.isSet(slot::ancestryShowAlias) ? trimmedText(ind.alias) : std::string();
}

// This is the text measured for the screen layout, not the one drawn. The number is always
// included here, with a blank after the bracket, so a shown foreign name follows two blanks.
std::string screenText(const Individual &ind, std::int16_t number, const Options &options) {
    std::string text = chartName(ind) + " [" + std::to_string(number) + "] ";
    if (const std::string foreign = shownForeignName(ind, options); !foreign.empty())
        text += " " + foreign;
    if (const std::string alias = shownAlias(ind, options); !alias.empty()) text += " " + alias;
    return text + " " + ancestryDateText(ind);
}

// Unlike the screen text, the number appears only when the ancestryShowNumbers option is set, and
// it has no trailing blank.
std::string printedText(const Individual &ind, std::int16_t number, const Options &options) {
    std::string text = chartName(ind);
    if (options.isSet(slot::ancestryShowNumbers)) text += " [" + std::to_string(number) + "]";
    if (const std::string foreign = shownForeignName(ind, options); !foreign.empty())
        text += " " + foreign;
    if (const std::string alias = shownAlias(ind, options); !alias.empty()) text += " " + alias;
    return text + " " + ancestryDateText(ind);
}

} // namespace

AncestrySlots collectAncestors(const Database &db, std::int16_t subject) {
    AncestrySlots ancestors{};
    buildAncestorTable(db, subject, ancestors.data(), kChartRows);
    // Numbers that name no record of the file are nobody, with everyone
    // above them (parents come after their child in slot order).
    for (int n = 1; n <= kChartRows; ++n) {
        std::int16_t &slotValue = ancestors[static_cast<std::size_t>(n)];
        // Slots are visited in increasing order, so the parent slot n / 2 has already been cleared
        // if it was a nobody, and one gap empties its whole branch. For example, if slot 3 is 0,
        // then 6, 7, 12..15 and every slot above them become 0 too.
        if (!isPerson(db, slotValue) || (n > 1 && ancestors[static_cast<std::size_t>(n / 2)] == 0))
            slotValue = 0;
    }
    return ancestors;
}

int ancestryGeneration(int ancestorNumber) {
    return generationOf(ancestorNumber) + 1;
}

// Example: row 96 = 2^5 × 3, so j = 5 and m = 1, giving 2 + 1 = 3, the mother. Row 32 gives 2, the
// father above her. Odd rows such as 1 and 127 give 64 and 127 in the seventh generation.
int ancestorOnRow(int row) {
    if (row < 1 || row > kChartRows) return 0;
    int j = 0;
    while (row % 2 == 0) {
        row /= 2;
        ++j;
    }
    return (1 << (6 - j)) + (row - 1) / 2;
}

int printedGenerations(const Options &options) {
    const double value = options.number(slot::maxAncestryGenerations);
    // NaN and values outside (2, 8) give 6. Inside that range the value is rounded and clamped, so
    // 2.4 becomes 3, 5.5 becomes 6 and 7.6 becomes 7.
    if (!(value > 2 && value < 8)) return 6;
    return std::clamp(static_cast<int>(std::lround(value)), 3, 7);
}

std::string ancestryDateText(const Individual &ind) {
    const bool birth = !ind.birthDate.empty();
    const bool death = !ind.deathDate.empty();
    if (birth && death) return ind.birthDate.str() + "-" + ind.deathDate.str();
    if (birth) return ind.birthDate.str() + "-";
    if (death) return "d " + ind.deathDate.str();
    return {};
}

std::vector<AncestryRow> ancestryScreenRows(const Database &db, const Options &options,
                                            const AncestrySlots &ancestors) {
    std::vector<AncestryRow> rows;
    for (int row = 1; row <= kChartRows; ++row) {
        const int n = ancestorOnRow(row);
        const std::int16_t person = ancestors[static_cast<std::size_t>(n)];
        // Slots above 31 (generations 6 and 7) and rows whose slot holds nobody are skipped, so
        // the result runs top to bottom with gaps.
        if (n > kLastScreenSlot || !isPerson(db, person)) continue;
        rows.push_back({row, n, person, screenText(db.individual(person), person, options)});
    }
    return rows;
}

std::vector<AncestryRow> ancestryPrintRows(const Database &db, const Options &options,
                                           const AncestrySlots &ancestors) {
    const int generations = printedGenerations(options);
    std::vector<AncestryRow> rows;
    for (int row = 1; row <= kChartRows; ++row) {
        const int n = ancestorOnRow(row);
        const std::int16_t person = ancestors[static_cast<std::size_t>(n)];
        // The limit is a generation, not a slot number: with 4 generations, slots 16 and up are
        // left out.
        if (ancestryGeneration(n) > generations || !isPerson(db, person)) continue;
        rows.push_back({row, n, person, printedText(db.individual(person), person, options)});
    }
    return rows;
}

std::vector<AncestryTarget> drawAncestryScreen(PageSurface &s, const Database &db,
                                               const Options &options,
                                               const AncestrySlots &ancestors,
                                               bool whiteBackground) {
    std::vector<AncestryTarget> targets;
    s.setCharacterScale();
    // A font the screen lacks leaves the area's own.
    if (const std::string font = options.text(slot::fontName); !font.empty()) s.setFontName(font);
    s.setFontSize(kScreenFontSize);
    s.setBold(false);
    s.setItalic(false);
    s.setUnderline(false);
    s.setForegroundColour(kBlack);
    s.setDrawStyle(DrawStyle::solid);

    const double width = s.pageWidth();
    const std::vector<AncestryRow> rows = ancestryScreenRows(db, options, ancestors);
    // Room at the right for the last generation: 30 cells, or its widest
    // name when that is wider (up to half the area), so names end inside.
    double lastColumn = 30;
    for (const AncestryRow &row : rows)
        if (ancestryGeneration(row.ancestorNumber) == kScreenGenerations)
            lastColumn = std::max(lastColumn, s.textWidth(row.text) + 1);
    // Example: a 200-cell area caps the column at 100 cells, while a 50-cell area keeps the cap at
    // 30, so the last column never drops below 30 cells.
    lastColumn = std::min(lastColumn, std::max(30.0, width / 2));
    // Four steps put generation 5 at width - lastColumn, leaving exactly lastColumn cells for its
    // names.
    const double step = (width - lastColumn) / 4;
    const double lineHeight = s.textHeight("XXX");
    // 128 pitches fill the height less half a line, so row 127 starts one pitch plus half a line
    // above the bottom.
    const double pitch = (s.pageHeight() - 0.5 * lineHeight) / 128;
    const ForeignNameFont foreignFont = foreignNameFont(options);

    for (const AncestryRow &row : rows) {
        const Individual &ind = db.individual(row.individual);
        const int n = row.ancestorNumber;
        const int generation = ancestryGeneration(n);
        const double x = (generation - 1) * step;
        const double y = row.row * pitch;
        if (n > 1) {
            // The horizontal stroke runs left from just before the name, half a cell below its
            // top. Since step is a quarter of (width - lastColumn), it spans two thirds of a step.
            s.drawLine({x - 0.5, y + 0.5}, {x - (width - lastColumn) / 6, y + 0.5});
            const double length = kScreenConnector[static_cast<std::size_t>(generation - 2)];
            // Rows grow downward, so a father (even n) above his child gets a stroke going down
            // and a mother below gets one going up. The stroke shortens with each generation
            // because those rows lie closer together.
            s.drawLineBy(0, n % 2 == 0 ? length : -length);
        }
        s.setCurrentX(x);
        s.setCurrentY(y);
        const bool highlighted = !whiteBackground && (ind.printTags & kTagHighlight) != 0;
        if (highlighted) {
            s.setForegroundColour(paletteColour(kScreenHighlightColour));
            s.setBold(true);
        }
        s.printText(chartName(ind) + " [" + std::to_string(row.individual) + "] ");
        if (const std::string foreign = shownForeignName(ind, options); !foreign.empty()) {
            if (foreignFont == ForeignNameFont::own) {
                // The name and size are saved so that the alias and the dates that follow return
                // to the line's font.
                const std::string font = s.fontName();
                const double size = s.fontSize();
                // A font the screen cannot show leaves the name out.
                if (s.setFontName(options.text(slot::foreignFontName))) {
                    s.setFontSize(kScreenForeignFontSize);
                    s.printText(" " + foreign);
                    s.setFontName(font);
                    s.setFontSize(size);
                }
            } else {
                s.printText(" " + foreign);
            }
        }
        if (const std::string alias = shownAlias(ind, options); !alias.empty())
            s.printText(" " + alias);
        const std::string dates = " " + ancestryDateText(ind);
        // The end is measured before printLine moves the position; it gives the target's width,
        // and max keeps that width non-negative.
        const double end = s.currentX() + s.textWidth(dates);
        s.printLine(dates);
        if (highlighted) {
            s.setForegroundColour(kBlack);
            s.setBold(false);
        }
        targets.push_back({n, x, y, std::max(end - x, 0.0), lineHeight});
    }
    return targets;
}

void drawBitmapTexts(PageSurface &s, const std::string &subjectName,
                     const std::string &currentFileName, const std::string &fileUpdatedDate) {
    s.setForegroundColour(kBlack);
    s.setBold(false);
    s.setCurrentX(0);
    s.setCurrentY(0);
    s.printLine(bitmapTitle(subjectName));
    s.printLine(kBitmapProducedBy);
    s.setCurrentX(0);
    // The data line starts one text height above the page bottom, so it ends at the bottom edge.
    s.setCurrentY(s.pageHeight() - s.textHeight("XXX"));
    s.printLine(bitmapDataLine(currentFileName, fileUpdatedDate));
}

} // namespace kinloft
