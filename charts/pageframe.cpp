#include "charts/pageframe.h"

#include "charts/charttexts.h"
#include "core/mediumdate.h"

#include <algorithm>
#include <cmath>

namespace kinloft {

namespace {

// A palette number read from an option slot; anything that is not a small
// whole number gives -1 (black).
int paletteNumber(const Options &options, int slotNumber) {
    const double value = options.number(slotNumber);
    if (!(value >= 0 && value <= 15)) return -1;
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
    if (number >= 0 && number < static_cast<int>(kPalette.size()))
        return kPalette[static_cast<std::size_t>(number)];
    if (number == 9) return {0, 0, 255};
    return kBlack;
}

PrintColours printColoursFrom(const Options &options) {
    PrintColours colours;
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
    return options.titleFontSize < 9 ? 18 : options.titleFontSize;
}

double mainFontSizeFrom(const Options &options, MainSizeRule rule) {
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
    m_footerHeight = size > 0 ? surface.textHeight("Xg") * kFooterFontSize / size : 0;
    if (!(m_footerHeight > 0)) m_footerHeight = kFooterFontSize / 10;
}

double PageFrame::bottomLimit() const {
    return m_surface.pageHeight() - std::max(6.0 * m_bottomMargin, m_footerHeight);
}

double PageFrame::footerX() const {
    return std::max(0.0, leftX());
}

void PageFrame::titleBlock(const std::string &title) {
    PageSurface &s = m_surface;
    s.printLine("");
    s.setCurrentX(leftX());
    s.setCurrentY(topY());
    s.setFontSize(m_titleSize);
    s.setCurrentY(s.currentY() + s.textHeight("XX"));
    s.setBold(true);
    s.setItalic(true);
    s.setForegroundColour(m_colours.line);
    s.printLine(title);
    s.setFontSize(m_mainSize);
    s.setBold(false);
    s.setItalic(false);
    s.printLine(" ");
}

void PageFrame::pageFooter() {
    PageSurface &s = m_surface;
    const double size = s.fontSize();
    s.setFontSize(kFooterFontSize);
    s.setCurrentX(footerX());
    s.setCurrentY(std::max(0.0, bottomLimit()));
    s.printLine("File " + m_texts.currentFileName + " Page " + std::to_string(s.pageNumber()));
    s.setFontSize(size);
}

void PageFrame::closingFooter() {
    PageSurface &s = m_surface;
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
    const Rgb colour = s.foregroundColour();
    const bool underline = s.underline();
    s.setForegroundColour(m_colours.line);
    s.setUnderline(false);
    const double x = s.currentX();
    if (beforeFooter) beforeFooter();
    pageFooter();
    s.newPage();
    s.setCurrentX(x);
    s.setCurrentY(topY());
    s.setForegroundColour(colour);
    s.setUnderline(underline);
}

Question printCancelQuestion() {
    return {kCancelPrintTitle, kCancelPrintText, MessageIcon::question, Buttons::yesNo,
            Answer::yes};
}

bool abortPrinting(PageSurface &surface) {
    if (!surface.abortDocument()) return false;
    surface.endDocument();
    return true;
}

} // namespace kinloft
