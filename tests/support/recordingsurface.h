#pragma once
// A page surface for tests: fixed metrics and one text line per call, so a
// printout can be compared with a golden file.
//
// Metrics: a line of a font of s points is s/10 lines high, and each
// character s/10 cells wide (a 10-point font fills one cell per character
// and one line per line), whatever the font, bold or italic.
//
// Lines written (numbers with up to three decimals):
//   scale | x X | y Y | size S | bold on|off | italic on|off | underline on|off
//   font "NAME" | font "NAME" refused | colour R,G,B | style solid|dotted|dash-dot
//   text X,Y "TEXT"      printed at X,Y, the line continues
//   line X,Y "TEXT"      printed at X,Y, then the line ends
//   draw X1,Y1 to X2,Y2  (drawLine and drawLineTo alike)
//   page N               a new page, numbered N
//   end | abort | abort refused
// Reading calls (sizes, position, font) write nothing.

#include "charts/pagesurface.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace kinloft::test {

class RecordingSurface : public PageSurface {
public:
    // Printable area in cells across and lines down (8 by 10.5 inches).
    explicit RecordingSurface(double width = 96, double height = 63);

    // Every call, in order.
    std::vector<std::string> operations;
    // What went out: the lines of every document that was ended (an aborted
    // document's lines are discarded).
    std::vector<std::string> delivered;
    // Font names the surface refuses.
    std::set<std::string> refusedFonts;
    bool abortSucceeds = true;
    // When above 0, the call that would write line number `failFrom`
    // (1-based) and every later call fail with `failureToReport` instead.
    std::size_t failFrom = 0;
    Failure failureToReport{5, "Printer not ready", 0};

    // The operations as one text, each line ended by '\n'.
    std::string text() const;
    // How many times an operation was recorded whose line starts with `prefix`.
    std::size_t count(const std::string &prefix) const;

    void setCharacterScale() override;
    double pageWidth() const override { return m_width; }
    double pageHeight() const override { return m_height; }
    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setCurrentX(double x) override;
    void setCurrentY(double y) override;
    std::string fontName() const override { return m_fontName; }
    bool setFontName(const std::string &name) override;
    double fontSize() const override { return m_fontSize; }
    void setFontSize(double points) override;
    bool bold() const override { return m_bold; }
    void setBold(bool on) override;
    bool italic() const override { return m_italic; }
    void setItalic(bool on) override;
    bool underline() const override { return m_underline; }
    void setUnderline(bool on) override;
    double textHeight(const std::string &text) const override;
    double textWidth(const std::string &text) const override;
    void printText(const std::string &text) override;
    void printLine(const std::string &text) override;
    Rgb foregroundColour() const override { return m_colour; }
    void setForegroundColour(Rgb colour) override;
    DrawStyle drawStyle() const override { return m_style; }
    void setDrawStyle(DrawStyle style) override;
    void drawLine(CellPoint from, CellPoint to) override;
    void drawLineTo(CellPoint to) override;
    int pageNumber() const override { return m_page; }
    void newPage() override;
    void endDocument() override;
    bool abortDocument() override;
    bool documentOpen() const override { return m_open; }

private:
    // False (and nothing recorded) once the surface has failed.
    bool record(const std::string &line);
    void open();

    double m_width;
    double m_height;
    double m_x = 0;
    double m_y = 0;
    std::string m_fontName = "Courier New";
    double m_fontSize = 10;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    Rgb m_colour;
    DrawStyle m_style = DrawStyle::solid;
    int m_page = 1;
    bool m_open = false;
    std::vector<std::string> m_spool;
};

// A number as the recording writes it: rounded to three decimals, without
// trailing zeros ("6", "1.8", "-0.3").
std::string cellNumber(double value);

} // namespace kinloft::test
