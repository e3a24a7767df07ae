/*
 * Turns the page setup options into a page frame and prints the parts every printout shares. The
 * free functions read palette colours and font sizes with their fallbacks. PageFrame takes these
 * once at construction, along with the footer texts, the surface's font name and a footer line
 * height, and then draws the title block, footers and page breaks on one PageSurface. TextFlow
 * wraps text between an indent and a right edge on the same surface, and calls back before each
 * continuation line so a printout can break the page there. The footers and the page break put
 * back the font settings they change; the title block leaves the main size set.
 */
#include "charts/pageframe.h"

#include "charts/charttexts.h"
#include "core/mediumdate.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace kinloft {

namespace {

// A palette number read from an option slot; anything that is not a small
// whole number gives -1 (black).
int paletteNumber(const Options &options, int slotNumber) {
    const double value = options.number(slotNumber);
    // The negated test also sends NaN to -1. Values from 7 to 15 other than 9 pass here, but
    // paletteColour prints them black.
    if (!(value >= 0 && value <= 15)) return -1;
    // Rounds to the nearest whole number: 3.6 gives 4.
    return static_cast<int>(std::lround(value));
}

} // namespace

Rgb paletteColour(int number) {
    static constexpr std::array<Rgb, 7> kPalette = {{{0, 0, 0},
                                                     {0, 0, 128},
                                                     {0, 128, 0},
                                                     {0, 128, 128},
                                                     {128, 0, 0},
                                                     {128, 0, 128},
                                                     {128, 128, 0}}};
    // Numbers 0 to 6 index the table directly and 9 has its own entry. Every other number,
    // including -1 from paletteNumber, falls to black.
    if (number >= 0 && number < static_cast<int>(kPalette.size()))
        return kPalette[static_cast<std::size_t>(number)];
    if (number == 9) return {0, 0, 255};
    return kBlack;
}

PrintColours printColoursFrom(const Options &options) {
    PrintColours colours;
    // Only exactly 0 in the colour mode slot selects all-black; any other value selects colours.
    colours.allBlack = options.number(slot::colourMode) == 0;
    if (colours.allBlack) {
        colours.line = colours.text = colours.highlight = kBlack;
    } else {
        colours.line = paletteColour(paletteNumber(options, slot::titleColour));
        colours.text = paletteColour(paletteNumber(options, slot::textColour));
        colours.highlight = paletteColour(paletteNumber(options, slot::highlightColour));
    }
    return colours;
}

double titleFontSizeFrom(const Options &options) {
    // Example: a stored size of 0 or 8 gives 18, while 9 stays 9.
    return options.titleFontSize < 9 ? 18 : options.titleFontSize;
}

double mainFontSizeFrom(const Options &options, MainSizeRule rule) {
    // Example: a main size of 7 prints at 7 for charts but at 10 for the other printouts.
    const int smallest = rule == MainSizeRule::chart ? 7 : 8;
    return options.mainFontSize < smallest ? 10 : options.mainFontSize;
}

PageFrame::PageFrame(PageSurface &surface, const Options &options, FrameTexts texts,
                     MainSizeRule rule)
    : m_surface(surface), m_texts(std::move(texts)), m_leftMargin(options.leftMargin),
      m_topMargin(options.topMargin), m_rightMargin(options.rightMargin),
      m_bottomMargin(options.bottomMargin), m_titleSize(titleFontSizeFrom(options)),
      m_mainSize(mainFontSizeFrom(options, rule)), m_colours(printColoursFrom(options)) {
    if (m_texts.today.empty()) m_texts.today = todayMediumDate();
    // Line heights grow with the font size; measuring in the surface's
    // present font leaves its settings untouched.
    const double size = surface.fontSize();
    // Scales the surface's line height to the footer size. A textHeight of 1.2 at a present size
    // of 10 gives 1.2 * 8 / 10 = 0.96. A present size of 0 skips the measurement.
    m_footerHeight = size > 0 ? surface.textHeight("Xg") * kFooterFontSize / size : 0;
    // Zero, negative or NaN heights fall back to 0.8, a tenth of the footer size.
    if (!(m_footerHeight > 0)) m_footerHeight = kFooterFontSize / 10;
    // Remembered so pageBreak can print the footer in this font after a caller has switched fonts.
    m_fontName = surface.fontName();
}

double PageFrame::textRightEdge() const {
    // A negative right margin counts as 0, so text may run to the page width but never past it.
    return m_surface.pageWidth() - std::max(0.0, rightMarginCells());
}

double PageFrame::bottomLimit() const {
    // Bottom margins scale by 6 per inch. The footer height wins when it is larger: a margin of
    // 0.1 (0.6) with a footer of 0.96 still leaves 0.96.
    return m_surface.pageHeight() - std::max(6.0 * m_bottomMargin, m_footerHeight);
}

double PageFrame::footerX() const {
    // A negative left margin gives a negative leftX, so the footer is held at 0 instead.
    return std::max(0.0, leftX());
}

void PageFrame::titleBlock(const std::string &title) {
    PageSurface &s = m_surface;
    s.printLine("");
    s.setCurrentX(leftX());
    s.setCurrentY(topY());
    s.setFontSize(m_titleSize);
    // Moves down by one line at the title size before printing, so the title sits a line below the
    // top margin.
    s.setCurrentY(s.currentY() + s.textHeight("XX"));
    s.setBold(true);
    s.setItalic(true);
    // Called after bold and italic are set, so the widths measured match the face that prints.
    fitTitleSize(title);
    s.setForegroundColour(m_colours.line);
    TextFlow(s, leftX(), textRightEdge()).printLine(title);
    s.setFontSize(m_mainSize);
    s.setBold(false);
    s.setItalic(false);
    s.printLine(" ");
}

void PageFrame::fitTitleSize(const std::string &title) {
    PageSurface &s = m_surface;
    const double room = textRightEdge() - leftX();
    const double smallest = std::min(m_mainSize, m_titleSize);
    const double width = s.textWidth(title);
    // Keeps the title size when the title fits or when there is no smaller size to try.
    if (width <= room || m_titleSize <= smallest) return;
    // Widths grow with the size: start near the size that fits, then step
    // down by whole points while the surface still finds it too wide.
    double size = std::floor(m_titleSize * std::max(room, 0.0) / width);
    // Example: title 24, main 10, room 60, width 90 gives floor(24 * 60 / 90) = 16. That is kept
    // within 10..23 and then lowered while the title is still wider than 60. A room of 0 or less
    // starts at 10.
    size = std::clamp(size, smallest, m_titleSize - 1);
    s.setFontSize(size);
    while (size > smallest && s.textWidth(title) > room)
        s.setFontSize(--size);
}

void PageFrame::pageFooter() {
    PageSurface &s = m_surface;
    const double size = s.fontSize();
    s.setFontSize(kFooterFontSize);
    s.setCurrentX(footerX());
    s.setCurrentY(std::max(0.0, bottomLimit()));
    // The page number is read before newPage, so it is the page being closed.
    s.printLine("File " + m_texts.currentFileName + " Page " + std::to_string(s.pageNumber()));
    s.setFontSize(size);
}

void PageFrame::closingFooter() {
    PageSurface &s = m_surface;
    // The test reduces to currentY + footerHeight > bottomLimit. With a height of 1 and a limit of
    // 60, a current y of 59.5 breaks the page and 58.9 does not.
    if (s.currentY() + 2 * m_footerHeight > bottomLimit() + m_footerHeight) pageBreak();
    const double size = s.fontSize();
    s.setFontSize(kFooterFontSize);
    s.setCurrentX(footerX());
    s.printLine("File " + m_texts.currentFileName + " updated " + m_texts.fileUpdatedDate);
    s.setCurrentX(footerX());
    s.printLine("Printed on " + m_texts.today + kProgramSignature);
    s.setFontSize(size);
}

void PageFrame::pageBreak(const std::function<void()> &beforeFooter) {
    PageSurface &s = m_surface;
    // Colour, underline and x are taken before beforeFooter runs, and are restored to those
    // values.
    const Rgb colour = s.foregroundColour();
    const bool underline = s.underline();
    s.setForegroundColour(m_colours.line);
    s.setUnderline(false);
    const double x = s.currentX();
    if (beforeFooter) beforeFooter();
    // A break inside an entry may come in the middle of bold, italic or
    // foreign-font text.
    const bool bold = s.bold();
    const bool italic = s.italic();
    const std::string font = s.fontName();
    // These values are read after beforeFooter, so they are the settings the callback left, and
    // the ones restored on the new page. The footer itself prints plain.
    if (bold) s.setBold(false);
    if (italic) s.setItalic(false);
    if (font != m_fontName) s.setFontName(m_fontName);
    pageFooter();
    s.newPage();
    s.setCurrentX(x);
    s.setCurrentY(topY());
    s.setForegroundColour(colour);
    s.setUnderline(underline);
    if (bold) s.setBold(true);
    if (italic) s.setItalic(true);
    if (font != m_fontName) s.setFontName(font);
}

TextFlow::TextFlow(PageSurface &surface, double indent, double rightEdge,
                   std::function<void()> newLine)
    : m_s(surface), m_indent(indent), m_rightEdge(rightEdge), m_newLine(std::move(newLine)),
      m_lineTop(surface.currentY()) {}

void TextFlow::print(const std::string &text) {
    put(text, false);
}

void TextFlow::printLine(const std::string &text) {
    put(text, true);
}

bool TextFlow::fits(std::string_view text, double room) const {
    // Blanks at the end of a line take no room on the paper.
    return m_s.textWidth(std::string(rightTrimmed(text))) <= room + 1e-9;
}

std::size_t TextFlow::fittingBytes(std::string_view text, double room) const {
    std::size_t low = 0; // characters known to fit
    std::size_t high = characterCount(text);
    while (low < high) {
        // Rounding the middle up makes low grow on each success, so the search ends. Characters
        // are counted and only converted to a byte offset at the end. Example: with 10 characters
        // the first middle is (0 + 10 + 1) / 2 = 5.
        const std::size_t middle = (low + high + 1) / 2;
        if (m_s.textWidth(std::string(leftCharacters(text, middle))) <= room + 1e-9)
            low = middle;
        else
            high = middle - 1;
    }
    return byteOffsetOfCharacter(text, low);
}

void TextFlow::continuation() {
    // The callback runs first because it may start a new page. The line top is read after it, so
    // it names the line actually used.
    if (m_newLine) m_newLine();
    m_s.setCurrentX(m_indent);
    m_lineTop = m_s.currentY();
}

void TextFlow::put(std::string_view text, bool endLine) {
    std::string_view rest = text;
    for (;;) {
        // A surface failure stops the output and leaves the rest unprinted.
        if (m_s.failure()) return;
        m_lineTop = m_s.currentY();
        const double room = m_rightEdge - m_s.currentX();
        // With no room right of the indent, wrapping could make no progress, so the whole rest
        // prints on the current line.
        if (m_rightEdge <= m_indent || fits(rest, room)) break;
        const bool lineEmpty = m_s.currentX() <= m_indent + 1e-9;
        const std::size_t fit = fittingBytes(rest, room);
        // Searching back from fit also finds a blank just after the fitting part. Example: in
        // "alpha beta" with 7 characters fitting, fit is 7, and the blank at 5 splits it into
        // "alpha" and "beta".
        const std::size_t blank = rest.rfind(' ', fit);
        if (blank != std::string_view::npos) {
            const std::string_view head = rightTrimmed(rest.substr(0, blank));
            rest = leftTrimmed(rest.substr(blank));
            // Blanks at the start of an empty line are dropped without a break.
            if (head.empty() && lineEmpty) continue;
            m_s.printLine(std::string(head));
        } else if (!lineEmpty) {
            // No blank fits but the line already holds text: that line ends and the whole rest is
            // tried again at the indent.
            m_s.printLine("");
        } else {
            // One word wider than the room: cut it, at least one character.
            const std::size_t cut = std::max(fit, byteOffsetOfCharacter(rest, 1));
            m_s.printLine(std::string(rest.substr(0, cut)));
            rest = rest.substr(cut);
        }
        continuation();
    }
    // Only the part that fits remains here. printText keeps the line open for following text, and
    // an empty rest prints nothing.
    if (endLine)
        m_s.printLine(std::string(rest));
    else if (!rest.empty())
        m_s.printText(std::string(rest));
}

Question printCancelQuestion() {
    return {kCancelPrintTitle, kCancelPrintText, MessageIcon::question, Buttons::yesNo,
            Answer::yes};
}

bool abortPrinting(PageSurface &surface) {
    // The document is ended only after a successful abort.
    if (!surface.abortDocument()) return false;
    surface.endDocument();
    return true;
}

} // namespace kinloft
