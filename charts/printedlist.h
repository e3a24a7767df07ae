#pragma once
// What the address list, the index list and the information page share on
// paper: tab columns, text that flows over several lines at one column, the
// heading size, the footer on the last page, and the printed list frame
// (heading, column headings repeated on every page, one row per entry).

#include "charts/pageframe.h"
#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/options.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

// The width of the uniform tab columns: the average character of the
// surface's current font, in cells.
double averageCharacterWidth(const PageSurface &surface);
// x of tab column `column` (rounded to a whole column; column 1 at the left
// edge of the printable area).
double tabColumnX(const PageSurface &surface, double column);
// Moves to tab column `column`; a column left of the current position is
// reached on the next line.
void tabTo(PageSurface &surface, double column);

// Prints a text from the current position: each of its lines, wrapped at
// blanks before `rightEdge`, goes on at `indent`. `newLine` runs before
// every further line (the printout's page check). The last line ends when
// `endLine`.
void printFlowing(PageSurface &surface, std::string_view text, double indent, double rightEdge,
                  const std::function<void()> &newLine, bool endLine);

// The heading size of the lists and the information page: the whole part
// of the mean of the title and main sizes when above 8, else 14.
double listHeadingSize(const Options &options);

// The closing footer on the last page, at `x` in 8 points and the line
// colour, from page height - 6 x bottom margin - 6 down; lower when the
// printout has already come below that, and on a page of its own when the
// two lines no longer fit on the paper. Colour and size go back to the
// text colour and the size in force.
void lastPageFooter(PageFrame &frame, double x, double bottomMargin);

// The bottom of the text on a page of the lists and the information page:
// no line starts below page height - 6 x bottom margin - 2.
double listBottomLimit(const PageSurface &surface, double bottomMargin);

// The failure that stopped a printout, its document given up; nothing
// when the printout went through.
std::optional<Failure> printoutFailure(PageSurface &surface);

// One column of a printed list: its heading and its tab column, counted
// from L (the left margin in cells); the first column stands at L itself.
struct ListColumn {
    const char *heading;
    double tab;
};

// The printed list frame on one surface.
class PrintedList {
public:
    PrintedList(PageSurface &surface, const Options &options, FrameTexts texts,
                std::vector<ListColumn> columns);

    PageSurface &surface() const { return m_s; }
    const PageFrame &frame() const { return m_frame; }
    double left() const { return m_left; } // L
    // x of a column's tab, counted from L.
    void tab(double fromLeft) { tabTo(m_s, m_left + fromLeft); }

    // The heading, then the column headings and an empty line.
    void start(const std::string &heading);
    // Before a row (and before each further line of one): a new page with
    // the column headings again, when the position lies below the limit.
    void pageCheck();
    // The footer on the last page and the end of the document; or, when
    // the printout failed, its failure with the document given up.
    std::optional<Failure> finish();

private:
    void columnHeadings();

    PageSurface &m_s;
    PageFrame m_frame;
    double m_left;
    double m_topMargin;
    double m_bottomMargin;
    double m_headingSize;
    std::vector<ListColumn> m_columns;
};

// forenames and surname, each trimmed, with a blank between.
std::string listName(const Individual &ind);
// Whether the name text (forenames padded to 20, surname padded to 25,
// trimmed) is longer than 3 characters.
bool listNameQualifies(const Individual &ind);

// A fixed date field as printed: a field never written (NUL first) is
// blanked in the database first, which is what it already reads as.
std::string printedDate(FixedText<kDateWidth> &date);

} // namespace kinloft
