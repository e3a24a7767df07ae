/*
 * Measures how much of a family tree fits on a page of a PageSurface. treeHeightFit counts how
 * many generation bands fit below the margins, title and main line. treeWidthFit counts how many
 * name columns fit across. Both measure text at the chart's font sizes and put the surface's
 * earlier font size back when they return. Both give nothing when the surface has failed or a
 * measurement is not positive.
 */
#include "charts/treeestimate.h"

#include "charts/pageframe.h"

#include <cmath>
#include <limits>

namespace kinloft {

namespace {

// Sets a font size for a measurement and puts the old one back.
class SizeForMeasuring {
public:
    // The destructor restores the size on every return, including the early ones after a failed
    // measurement.
    explicit SizeForMeasuring(PageSurface &surface) : m_surface(surface), m_size(surface.fontSize()) {}
    ~SizeForMeasuring() { m_surface.setFontSize(m_size); }
    SizeForMeasuring(const SizeForMeasuring &) = delete;
    SizeForMeasuring &operator=(const SizeForMeasuring &) = delete;

private:
    PageSurface &m_surface;
    double m_size;
};

double heightAt(PageSurface &surface, double points) {
    surface.setFontSize(points);
    return surface.textHeight("MMM");
}

} // namespace

// Takes the floor of the quotient, clamped to int: 250/60 gives 4, -1/3 gives -1, and an infinite
// quotient gives INT_MAX or INT_MIN. A divisor of zero, a negative or NaN divisor, or a NaN
// numerator gives 0.
int wholePart(double numerator, double divisor) {
    if (!(divisor > 0) || std::isnan(numerator)) return 0;
    const double quotient = std::floor(numerator / divisor);
    constexpr double kHighest = std::numeric_limits<int>::max();
    constexpr double kLowest = std::numeric_limits<int>::min();
    if (quotient >= kHighest) return std::numeric_limits<int>::max();
    if (quotient <= kLowest) return std::numeric_limits<int>::min();
    return static_cast<int>(quotient);
}

// Lines per generation are 4.02 minus the height adjustment plus the numbers of five shown-item
// options. E.g. adjustment 0 with only dates at 1 gives 5.02.
double generationLines(const Options &options) {
    return 4.02 - options.number(slot::treeHeightAdjustment) + options.number(slot::showDates) +
           options.number(slot::showMarriageDates) + options.number(slot::treeShowForeignName) +
           options.number(slot::showAlias) + options.number(slot::showNotes);
}

std::optional<TreeHeightFit> treeHeightFit(PageSurface &surface, const Options &options) {
    if (surface.failure()) return std::nullopt;
    SizeForMeasuring restore(surface);
    const double titleHeight = heightAt(surface, titleFontSizeFrom(options));
    const double mainHeight = heightAt(surface, mainFontSizeFrom(options, MainSizeRule::chart));
    if (!(titleHeight > 0) || !(mainHeight > 0) || surface.failure()) return std::nullopt;

    TreeHeightFit fit;
    // Available height is the page less six times each margin, 2, and one title and one main line.
    // E.g. page 800, margins 10, title 20, main 12 gives 646. With 5.02 lines, a band is 60.24, so
    // 10 generations fit.
    fit.available = surface.pageHeight() - 6.0 * (options.topMargin + options.bottomMargin) - 2 -
                    titleHeight - mainHeight;
    fit.top = 6.0 * options.topMargin + titleHeight + mainHeight;
    fit.lineHeight = mainHeight;
    fit.generationHeight = mainHeight * generationLines(options);
    fit.generations = wholePart(fit.available, fit.generationHeight);
    // A band of no height or less never fits.
    if (!(fit.generationHeight > 0)) fit.generations = 0;
    return fit;
}

double treeNameWidth(const PageSurface &surface, const Options &options) {
    // Sample strings give the width of one name at the current font, widened by the number and
    // place options. The width factor applies only strictly between 0.5 and 1.5 and is otherwise
    // ignored.
    double width = surface.textWidth("Ggggggggg GGGGGGGGGG") +
                   options.number(slot::showNumbers) * surface.textWidth("[999]") +
                   options.number(slot::showPlaces) * surface.textWidth("Mmmmmmmmmmmmm");
    const double factor = options.number(slot::widthFactor);
    if (factor > 0.5 && factor < 1.5) width *= factor;
    return width;
}

std::optional<TreeWidthFit> namesAcross(const PageSurface &surface, double width,
                                        const Options &options) {
    if (surface.failure()) return std::nullopt;
    TreeWidthFit fit;
    fit.width = width;
    fit.nameWidth = treeNameWidth(surface, options);
    if (!(fit.nameWidth > 0) || surface.failure()) return std::nullopt;
    fit.namesPerPage = wholePart(fit.width, fit.nameWidth);
    // Names share the width evenly: 500 across with 120 per name gives 4 columns of 125. When no
    // name fits, the column width is 0.
    fit.columnWidth = fit.namesPerPage >= 1 ? fit.width / fit.namesPerPage : 0;
    return fit;
}

std::optional<TreeWidthFit> treeWidthFit(PageSurface &surface, const Options &options) {
    if (surface.failure()) return std::nullopt;
    SizeForMeasuring restore(surface);
    surface.setFontSize(mainFontSizeFrom(options, MainSizeRule::chart));
    // The usable width is the page less twelve times each side margin, measured at the main chart
    // font size.
    const double width =
        surface.pageWidth() - 12.0 * (options.leftMargin + options.rightMargin);
    return namesAcross(surface, width, options);
}

} // namespace kinloft
