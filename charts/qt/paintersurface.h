#pragma once
// What the printer and the screen picture share: a page surface over a Qt
// paint device. It keeps the surface's state (position, font, colour, draw
// style), measures text with the fonts of the target device, and keeps the
// pages of the open document as lists of drawing operations in device
// pixels. Nothing reaches the device before endDocument, which paints the
// pages; abortDocument discards them, so an aborted document leaves no
// trace.

#include "charts/pagesurface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace kinloft {

// One drawing operation of a page, in device pixels.
struct PageStroke {
    bool text = false;
    QPointF at;    // text: the start of its baseline; line: its start
    QPointF to;    // line: its end
    QString words; // text
    QFont font;    // text
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine; // line
};
using PageStrokes = std::vector<PageStroke>;

// Paints one page's operations with `painter`; lines are `lineWidth` pixels wide.
void paintStrokes(QPainter &painter, const PageStrokes &strokes, double lineWidth);

class PainterSurface : public PageSurface {
public:
    void setCharacterScale() override {}
    double pageWidth() const override { return m_pageCells.width(); }
    double pageHeight() const override { return m_pageCells.height(); }
    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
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
    void setForegroundColour(Rgb colour) override { m_colour = colour; }
    DrawStyle drawStyle() const override { return m_style; }
    void setDrawStyle(DrawStyle style) override { m_style = style; }
    void drawLine(CellPoint from, CellPoint to) override;
    void drawLineTo(CellPoint to) override;
    int pageNumber() const override { return m_page; }
    void newPage() override;
    void endDocument() override;
    bool abortDocument() override;
    bool documentOpen() const override { return m_open; }

    // The pages of the open document so far.
    const std::vector<PageStrokes> &pages() const { return m_pages; }

protected:
    // An empty or unknown font name starts with the system's general font.
    // The subclass names its device with setDevice before anything else.
    explicit PainterSurface(const std::string &fontName);

    // The device whose resolution text is measured at, and the printable
    // area in cells and lines.
    void setDevice(const QPaintDevice &device, QSizeF pageCells);

    // The first output of a document is about to be made. False (after
    // reporting a failure) stops the output.
    virtual bool opening() { return true; }
    // Text is about to go onto the page. False (after reporting a failure)
    // stops the output.
    virtual bool textComing(const std::string &text) {
        (void)text;
        return true;
    }
    // The document is complete: paint `pages` onto the device. Failures are
    // reported with reportFailure.
    virtual void deliver(const std::vector<PageStrokes> &pages) = 0;
    // Width of a line in device pixels.
    double lineWidth() const;

    void fail(const std::string &description, int code = 0);

private:
    // Opens the document when it is not open; false when output must stop.
    bool output();
    void fontChanged();
    double xPixels(double x) const { return x * m_dpiX / 12.0; }
    double yPixels(double y) const { return y * m_dpiY / 6.0; }

    double m_dpiX = 96;
    double m_dpiY = 96;
    const QPaintDevice *m_device = nullptr;
    QSizeF m_pageCells;
    double m_x = 0;
    double m_y = 0;
    std::string m_fontName;
    double m_fontSize = 10;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
    // Font names already looked up (a printout switches to and from the
    // foreign name's font for every entry that shows one).
    std::map<std::string, std::optional<QString>> m_families;
    Rgb m_colour;
    DrawStyle m_style = DrawStyle::solid;
    int m_page = 1;
    bool m_open = false;
    std::vector<PageStrokes> m_pages;
};

// The family of an installed font whose name matches (letter case ignored),
// or nothing.
std::optional<QString> installedFamily(const std::string &name);

} // namespace kinloft
