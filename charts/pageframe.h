#pragma once
// What every printout shares: the page setup read from the options (margins,
// font sizes with their fallbacks, colours), the title block, the footers,
// the page break, and the abort step of Cancel Print.

#include "charts/pagesurface.h"
#include "core/options.h"
#include "core/userport.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kinloft {

// Colour numbers of the page setup (0..6) as printed, and 9, light blue.
// Any other number prints black.
Rgb paletteColour(int number);
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr int kPaletteBlue = 1;
inline constexpr int kPaletteRed = 4;

// Footers are printed at this size.
inline constexpr double kFooterFontSize = 8;

// Which fallback the main font size has: charts and trees print down to 7
// points, the lists and pages down to 8; anything smaller prints at 10.
enum class MainSizeRule { chart, other };

// The colours of a printout. All-black mode (option 21 = 0) prints every
// colour black and marks highlighted people by underlining instead.
struct PrintColours {
    bool allBlack = true;
    Rgb line;      // titles, generation labels, connecting lines
    Rgb text;      // main text
    Rgb highlight; // people carrying the highlight tag (colour mode)
};
PrintColours printColoursFrom(const Options &options);

// The title size, or 18 below 9 points.
double titleFontSizeFrom(const Options &options);
// The main size, or 10 below the rule's smallest size.
double mainFontSizeFrom(const Options &options, MainSizeRule rule);

// The texts of the footers.
struct FrameTexts {
    std::string currentFileName;
    std::string fileUpdatedDate;
    std::string today; // "Medium Date" form; empty: today's date on this machine
};

// The page frame of one printout on one surface.
class PageFrame {
public:
    PageFrame(PageSurface &surface, const Options &options, FrameTexts texts, MainSizeRule rule);

    PageSurface &surface() const { return m_surface; }

    double leftX() const { return 12.0 * m_leftMargin; } // x of the left margin
    double rightMarginCells() const { return 12.0 * m_rightMargin; }
    double topY() const { return 6.0 * m_topMargin; } // y of the top margin
    // No line may start below it without a page break first. It keeps the
    // bottom margin, and always room for the page footer below it on the
    // paper, whatever the margins.
    double bottomLimit() const;
    // The height of one footer line, in lines.
    double footerHeight() const { return m_footerHeight; }
    // No text goes right of it: the right margin, or the edge of the
    // printable area when the margin is negative.
    double textRightEdge() const;
    double titleSize() const { return m_titleSize; }
    double mainSize() const { return m_mainSize; }
    const PrintColours &colours() const { return m_colours; }
    const FrameTexts &texts() const { return m_texts; }

    // An empty line (opening the document), then at the top left margin the
    // title in bold italic at the title size in the line colour, then a
    // line holding one blank at the main size, bold and italic off. A title
    // too wide for the page is set smaller, down to the main size, and
    // wrapped when it is still too wide there.
    void titleBlock(const std::string &title);
    // "File <name> Page <n>" at the bottom limit in 8 points, at the left
    // margin or the edge of the printable area, whichever is further right.
    void pageFooter();
    // "File <name> updated <date>" and "Printed on <today> using ..." at the
    // footer's x in 8 points, from the current line, after a page break when
    // the two lines would reach below the page footer's place; the font size
    // is restored afterwards. The colour is the caller's.
    void closingFooter();
    // Line colour without underline, the printout's own additions, the page
    // footer (plain, in the printout's font), a new page; then x as it was,
    // y at the top margin, colour, underline and font as they were.
    void pageBreak(const std::function<void()> &beforeFooter = {});

private:
    double footerX() const;
    void fitTitleSize(const std::string &title);

    PageSurface &m_surface;
    FrameTexts m_texts;
    float m_leftMargin;
    float m_topMargin;
    float m_rightMargin;
    float m_bottomMargin;
    double m_titleSize;
    double m_mainSize;
    double m_footerHeight;
    std::string m_fontName; // the printout's font
    PrintColours m_colours;
};

// Prints text from the current position onwards, keeping it left of
// `rightEdge`: a text that would pass the edge is broken at its last blank
// that fits, and the rest continues on the next line at `indent`. Without
// a blank that fits, the break comes before the text when the line already
// holds something, else inside the word. Blanks at a break are dropped.
// `newLine` runs after a line has ended for a continuation, before it is
// started (the printout's page check). Nothing is broken when there is no
// room at all right of `indent`.
class TextFlow {
public:
    TextFlow(PageSurface &surface, double indent, double rightEdge,
             std::function<void()> newLine = {});

    // The line continues after the text.
    void print(const std::string &text);
    // The line ends after the text.
    void printLine(const std::string &text);
    // The top of the line the last text went onto.
    double lineTop() const { return m_lineTop; }

private:
    void put(std::string_view text, bool endLine);
    bool fits(std::string_view text, double room) const;
    std::size_t fittingBytes(std::string_view text, double room) const;
    void continuation();

    PageSurface &m_s;
    double m_indent;
    double m_rightEdge;
    std::function<void()> m_newLine;
    double m_lineTop;
};

// The Cancel Print question: Yes/No, question icon.
Question printCancelQuestion();

// The abort step of a confirmed Cancel Print: aborts the document and, when
// that worked, ends it. False when the surface could not abort (printing
// then goes on).
bool abortPrinting(PageSurface &surface);

} // namespace kinloft
