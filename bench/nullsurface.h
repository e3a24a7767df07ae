/*
 * A PageSurface that draws nothing, for timing printouts without a printer. It keeps the pen
 * position, font settings, colour, draw style and page number in its own members, so the chart
 * code can read back what it set. Text advances the pen by a width computed from the character
 * count and font size. Each print or draw call adds one to `operations` and marks the document
 * open, and `endDocument` or `abortDocument` closes it again.
 */
#pragma once
// A printer for the benchmarks that draws nothing: it keeps the position,
// the font and the page count, so a printout's own work is what is timed.

#include "charts/pagesurface.h"
#include "core/text.h"

#include <string>

namespace kinloft::bench {

// A printer that draws nothing: the metrics of a fixed-pitch 10-point font
// on a 8 by 10.5 inch printable area.
class NullSurface : public PageSurface {
public:
    void setCharacterScale() override {}
    // The sizes are in character cells of the 10-point font: 8 inches at 12 characters per inch
    // gives 96, and 10.5 inches at 6 lines per inch gives 63.
    double pageWidth() const override { return 96; }
    double pageHeight() const override { return 63; }
    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    std::string fontName() const override { return m_font; }
    bool setFontName(const std::string &name) override {
        m_font = name;
        return true;
    }
    double fontSize() const override { return m_size; }
    void setFontSize(double points) override { m_size = points; }
    bool bold() const override { return m_bold; }
    void setBold(bool on) override { m_bold = on; }
    bool italic() const override { return m_italic; }
    void setItalic(bool on) override { m_italic = on; }
    bool underline() const override { return m_underline; }
    void setUnderline(bool on) override { m_underline = on; }
    // One line is the font size over ten: 1 cell at 10 points, 1.2 at 12 points.
    double textHeight(const std::string &) const override { return m_size / 10; }
    double textWidth(const std::string &text) const override {
        // The width counts characters, not bytes, scaled like the height: "Smith" is 5 cells at 10
        // points and 4 at 8 points.
        return static_cast<double>(characterCount(text)) * m_size / 10;
    }
    void printText(const std::string &text) override {
        m_open = true;
        m_x += textWidth(text);
        ++operations;
    }
    // Ends the text's line by going back to column 0 and moving down one line height of the
    // current font.
    void printLine(const std::string &text) override {
        printText(text);
        m_x = 0;
        m_y += m_size / 10;
    }
    Rgb foregroundColour() const override { return m_colour; }
    void setForegroundColour(Rgb colour) override { m_colour = colour; }
    DrawStyle drawStyle() const override { return m_style; }
    void setDrawStyle(DrawStyle style) override { m_style = style; }
    // The start point is ignored, because only the end position is kept.
    void drawLine(CellPoint, CellPoint to) override {
        m_open = true;
        m_x = to.x;
        m_y = to.y;
        ++operations;
    }
    void drawLineTo(CellPoint to) override { drawLine({m_x, m_y}, to); }
    int pageNumber() const override { return m_page; }
    // The font and style carry over to the new page, and only the position starts again at the top
    // left.
    void newPage() override {
        ++m_page;
        m_x = m_y = 0;
    }
    void endDocument() override { m_open = false; }
    bool abortDocument() override {
        m_open = false;
        return true;
    }
    bool documentOpen() const override { return m_open; }

    // Counts printText and drawLine calls, including those made through printLine and drawLineTo.
    // It is never reset here, so it grows across iterations.
    long operations = 0;

private:
    double m_x = 0, m_y = 0, m_size = 10;
    std::string m_font = "Courier New";
    bool m_bold = false, m_italic = false, m_underline = false, m_open = false;
    Rgb m_colour;
    DrawStyle m_style = DrawStyle::solid;
    int m_page = 1;
};

} // namespace kinloft::bench
