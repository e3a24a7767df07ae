#pragma once
// How a printed family tree fits the paper: how many generations go down a
// page and how many names across it. The tree printout decides with these
// whether it can print and how it lays the page out; the tree options and
// the page setup dialogs show the same figures while the options change.
//
// Everything is measured on the printer's surface in character cells. The
// surface's font size (and for the page setup, its font name) is changed
// while measuring and restored afterwards.

#include "charts/pagesurface.h"
#include "core/options.h"

#include <optional>
#include <string>

namespace kinloft {

// Generations down one page.
struct TreeHeightFit {
    double available = 0;        // A: height left for the generation bands
    double top = 0;              // T0: top of the first band
    double lineHeight = 0;       // h: height of "MMM" at the main size
    double generationHeight = 0; // G: one band, h x (4.02 - height adjustment + ticked options)
    int generations = 0;         // F = Int(A / G)
};

// The lines a generation band takes before the main font's height is
// applied: 4.02 less the height adjustment (option 70), plus one line for
// each of options 17, 18, 15, 14 and 20 at its numeric value (a greyed
// religious/foreign name box counts 2).
double generationLines(const Options &options);

// From the margins, the title and main sizes (with the fallbacks of the
// charts) and the tree options. Nothing when the surface cannot measure
// (it has failed, or a text height is not positive).
std::optional<TreeHeightFit> treeHeightFit(PageSurface &surface, const Options &options);

// Names across one page.
struct TreeWidthFit {
    double width = 0;     // W: the page width less both margins
    double nameWidth = 0; // B: room for one name, with the width factor applied
    int namesPerPage = 0; // N = Int(W / B)
    double columnWidth = 0; // C = W / N, 0 when no name fits
};

// The room for one name in the surface's current font: "Ggggggggg
// GGGGGGGGGG", plus "[999]" when option 16 is set and "Mmmmmmmmmmmmm" when
// option 19 is (each at its numeric value), times option 82 when that lies
// strictly between 0.5 and 1.5.
double treeNameWidth(const PageSurface &surface, const Options &options);

// Names across `width` cells in the surface's current font.
std::optional<TreeWidthFit> namesAcross(const PageSurface &surface, double width,
                                        const Options &options);

// From the margins, the main size (with the charts' fallback) and the tree
// options.
std::optional<TreeWidthFit> treeWidthFit(PageSurface &surface, const Options &options);

// The integer part (rounding down) of a quotient, kept within int; 0 for a
// divisor that is not positive.
int wholePart(double numerator, double divisor);

} // namespace kinloft
