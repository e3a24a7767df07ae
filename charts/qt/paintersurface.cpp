/*
 * Records a document's output as lists of strokes in device pixels, one list per page, and hands
 * every page to the subclass's deliver only when endDocument runs. Positions are kept in cells of
 * 1/12 inch across and lines of 1/6 inch down, and are turned into pixels with the device
 * resolution that setDevice records. The font setters rebuild the font and its metrics only when a
 * value actually changes. The first output call opens the document, newPage adds pages, and
 * abortDocument throws the pages away together with any recorded failure.
 */
#include "charts/qt/paintersurface.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kinloft {

namespace {

QColor qtColour(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// Solid, and any value not listed, falls through to a solid line.
Qt::PenStyle qtStyle(DrawStyle style) {
    switch (style) {
    case DrawStyle::dotted:
        return Qt::DotLine;
    case DrawStyle::dashDot:
        return Qt::DashDotLine;
    case DrawStyle::solid:
        break;
    }
    return Qt::SolidLine;
}

} // namespace

// Returns the database's own spelling of the family, so a lower-case name yields the installed
// capitalisation; a name that is blank after trimming yields nothing.
std::optional<QString> installedFamily(const std::string &name) {
    const QString wanted = QString::fromStdString(name).trimmed();
    if (wanted.isEmpty()) return std::nullopt;
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families)
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
    return std::nullopt;
}

// One pen, flat-capped and lineWidth pixels wide, is reused for every line stroke; only its colour
// and style change from one stroke to the next.
void paintStrokes(QPainter &painter, const PageStrokes &strokes, double lineWidth) {
    QPen pen;
    pen.setWidthF(lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    bool fontSet = false;
    for (const PageStroke &stroke : strokes) {
        if (stroke.text) {
            // The first text stroke always sets the font, since the painter's starting font need
            // not match any stroke's font; after that, the font is set only when it differs.
            if (!fontSet || painter.font() != stroke.font) {
                painter.setFont(stroke.font);
                fontSet = true;
            }
            // After a line, the painter holds a styled pen, and text needs a solid pen in its own
            // colour, so the pen is replaced whenever either differs.
            if (painter.pen().color() != stroke.colour || painter.pen().style() != Qt::SolidLine)
                painter.setPen(stroke.colour);
            painter.drawText(stroke.at, stroke.words);
        } else {
            pen.setColor(stroke.colour);
            pen.setStyle(stroke.style);
            painter.setPen(pen);
            painter.drawLine(QLineF(stroke.at, stroke.to));
        }
    }
}

// A name that is empty or not installed falls back to the system's general font.
PainterSurface::PainterSurface(const std::string &fontName) {
    if (const std::optional<QString> family = installedFamily(fontName))
        m_fontName = family->toStdString();
    else
        m_fontName = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
}

// Resolutions below 1 are raised to 1, so the pixel conversions and measurements never divide by
// zero; the font is rebuilt so its metrics belong to this device.
void PainterSurface::setDevice(const QPaintDevice &device, QSizeF pageCells) {
    m_device = &device;
    m_dpiX = std::max(1, device.logicalDpiX());
    m_dpiY = std::max(1, device.logicalDpiY());
    m_pageCells = pageCells;
    fontChanged();
}

void PainterSurface::fontChanged() {
    m_font = QFont(QString::fromStdString(m_fontName));
    // A size of zero or less is built as 1 point, while m_fontSize keeps the value as set.
    m_font.setPointSizeF(m_fontSize > 0 ? m_fontSize : 1);
    m_font.setBold(m_bold);
    m_font.setItalic(m_italic);
    m_font.setUnderline(m_underline);
    // Metrics exist only once a device is set; until then both measurements return 0 and output
    // refuses.
    if (m_device) m_metrics.emplace(m_font, m_device);
}

bool PainterSurface::setFontName(const std::string &name) {
    // Lookups are cached, misses included, so a font that is not installed is searched for only
    // once.
    auto known = m_families.find(name);
    if (known == m_families.end()) known = m_families.emplace(name, installedFamily(name)).first;
    const std::optional<QString> &family = known->second;
    if (!family) return false;
    if (family->toStdString() == m_fontName) return true;
    m_fontName = family->toStdString();
    fontChanged();
    return true;
}

void PainterSurface::setFontSize(double points) {
    if (points == m_fontSize) return;
    m_fontSize = points;
    fontChanged();
}

void PainterSurface::setBold(bool on) {
    if (on == m_bold) return;
    m_bold = on;
    fontChanged();
}

void PainterSurface::setItalic(bool on) {
    if (on == m_italic) return;
    m_italic = on;
    fontChanged();
}

void PainterSurface::setUnderline(bool on) {
    if (on == m_underline) return;
    m_underline = on;
    fontChanged();
}

double PainterSurface::textHeight(const std::string &) const {
    // Pixels are turned into lines of 1/6 inch: a spacing of 16 pixels at 96 dpi gives 16 * 6 / 96
    // = 1 line.
    return m_metrics ? m_metrics->lineSpacing() * 6.0 / m_dpiY : 0;
}

double PainterSurface::textWidth(const std::string &text) const {
    // Pixels are turned into cells of 1/12 inch: 48 pixels at 96 dpi give 48 * 12 / 96 = 6 cells.
    return m_metrics ? m_metrics->horizontalAdvance(QString::fromStdString(text)) * 12.0 / m_dpiX
                     : 0;
}

// At 600 dpi this gives about 4.2 pixels; at 96 dpi the floor of 1 pixel applies.
double PainterSurface::lineWidth() const {
    // Half a point: thin, as a printer draws its lines, yet visible on a
    // screen picture.
    return std::max(1.0, m_dpiX / 144.0);
}

void PainterSurface::fail(const std::string &description, int code) {
    reportFailure(Failure{code, description, 0});
}

// A recorded failure or a missing device stops all output; otherwise the first call starts page 1
// with no strokes and runs the opening hook once for the document.
bool PainterSurface::output() {
    if (failure() || !m_metrics) return false;
    if (m_open) return true;
    m_pages.assign(1, PageStrokes());
    m_page = 1;
    m_open = true;
    return opening();
}

void PainterSurface::printText(const std::string &text) {
    if (!output()) return;
    if (text.empty()) return;
    if (!textComing(text)) return;
    const QString words = QString::fromStdString(text);
    PageStroke stroke;
    stroke.text = true;
    // A text stroke's point is its baseline, so the font's ascent is added to the top of the
    // current line.
    stroke.at = QPointF(xPixels(m_x), yPixels(m_y) + m_metrics->ascent());
    stroke.words = words;
    stroke.font = m_font;
    stroke.colour = qtColour(m_colour);
    m_pages.back().push_back(std::move(stroke));
    // The position moves right by the text's width in cells, the same measure that textWidth
    // gives.
    m_x += m_metrics->horizontalAdvance(words) * 12.0 / m_dpiX;
}

void PainterSurface::printLine(const std::string &text) {
    printText(text);
    // After a failure, or when no document opened, the position stays where it is; otherwise it
    // moves to the start of the next line.
    if (failure() || !m_open) return;
    m_x = 0;
    m_y += textHeight(text);
}

void PainterSurface::drawLine(CellPoint from, CellPoint to) {
    if (!output()) return;
    PageStroke stroke;
    stroke.at = QPointF(xPixels(from.x), yPixels(from.y));
    stroke.to = QPointF(xPixels(to.x), yPixels(to.y));
    stroke.colour = qtColour(m_colour);
    stroke.style = qtStyle(m_style);
    m_pages.back().push_back(std::move(stroke));
    // The position ends at the line's end, which is where drawLineTo continues from.
    m_x = to.x;
    m_y = to.y;
}

void PainterSurface::drawLineTo(CellPoint to) {
    drawLine({m_x, m_y}, to);
}

void PainterSurface::newPage() {
    if (!output()) return;
    m_pages.emplace_back();
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void PainterSurface::endDocument() {
    if (!m_open) return;
    // A document whose output failed is not delivered; its failure stays
    // for the printout to read.
    if (!failure()) deliver(m_pages);
    // Pages are cleared even when delivery was skipped, so the next output opens a fresh document.
    m_pages.clear();
    m_open = false;
}

// Drops the pages and the failure without delivering anything; it always reports success.
bool PainterSurface::abortDocument() {
    m_pages.clear();
    m_open = false;
    clearFailure();
    return true;
}

} // namespace kinloft
