/*
 * Records each state and drawing call of a test page surface as one text line, and keeps position,
 * font and style so later lines show where output lands. Setters record first and change state
 * only when the record succeeds. Output calls open a document, spool their lines and, when
 * recording fails, put the open flag back. endDocument moves the spool into delivered, while a
 * successful abortDocument discards it; both clear the failure.
 */
#include "support/recordingsurface.h"

#include "core/text.h"

#include <cmath>
#include <cstdio>

namespace kinloft::test {

// Rounds to thousandths, then trims: 1.80049 becomes "1.800" and then "1.8"; 6 becomes "6.000",
// loses its zeros and then the point, giving "6".
std::string cellNumber(double value) {
    double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0) rounded = 0; // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
    std::string out = buffer;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

namespace {

std::string onOff(bool on) {
    return on ? "on" : "off";
}

std::string point(double x, double y) {
    return cellNumber(x) + "," + cellNumber(y);
}

std::string quoted(const std::string &text) {
    return "\"" + text + "\"";
}

} // namespace

RecordingSurface::RecordingSurface(double width, double height)
    : m_width(width), m_height(height) {}

std::string RecordingSurface::text() const {
    std::string out;
    for (const std::string &line : operations) {
        out += line;
        out += '\n';
    }
    return out;
}

std::size_t RecordingSurface::count(const std::string &prefix) const {
    std::size_t n = 0;
    for (const std::string &line : operations)
        if (line.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

bool RecordingSurface::record(const std::string &line) {
    if (failure()) return false;
    // With failFrom 3 and two lines recorded, size+1 is 3, so the third call reports the failure
    // instead of recording; nothing is added after that, so every later call meets the same test.
    if (failFrom > 0 && operations.size() + 1 >= failFrom) {
        reportFailure(failureToReport);
        return false;
    }
    operations.push_back(line);
    // Only lines written while a document is open are spooled, so setter calls made before the
    // first output never reach delivered.
    if (m_open) m_spool.push_back(line);
    return true;
}

// Does nothing when a document is already open; otherwise the new document starts on page 1 with
// an empty spool.
void RecordingSurface::open() {
    if (m_open) return;
    m_open = true;
    m_page = 1;
    m_spool.clear();
}

void RecordingSurface::setCharacterScale() {
    record("scale");
}

void RecordingSurface::setCurrentX(double x) {
    if (record("x " + cellNumber(x))) m_x = x;
}

void RecordingSurface::setCurrentY(double y) {
    if (record("y " + cellNumber(y))) m_y = y;
}

bool RecordingSurface::setFontName(const std::string &name) {
    // A refused font is still recorded, but the current name is left unchanged and the caller gets
    // false.
    if (refusedFonts.count(name) != 0) {
        record("font " + quoted(name) + " refused");
        return false;
    }
    if (record("font " + quoted(name))) m_fontName = name;
    return true;
}

void RecordingSurface::setFontSize(double points) {
    if (record("size " + cellNumber(points))) m_fontSize = points;
}

void RecordingSurface::setBold(bool on) {
    if (record("bold " + onOff(on))) m_bold = on;
}

void RecordingSurface::setItalic(bool on) {
    if (record("italic " + onOff(on))) m_italic = on;
}

void RecordingSurface::setUnderline(bool on) {
    if (record("underline " + onOff(on))) m_underline = on;
}

double RecordingSurface::textHeight(const std::string &) const {
    return m_fontSize / 10.0;
}

// A 12-point font gives 1.2 cells per character, so five characters span 6 cells.
double RecordingSurface::textWidth(const std::string &text) const {
    return static_cast<double>(characterCount(text)) * m_fontSize / 10.0;
}

void RecordingSurface::printText(const std::string &text) {
    if (failure()) return;
    // If the first output of a document fails, the open flag is put back so the document does not
    // count as opened by it.
    const bool wasOpen = m_open;
    open();
    if (!record("text " + point(m_x, m_y) + " " + quoted(text))) {
        m_open = wasOpen;
        return;
    }
    m_x += textWidth(text);
}

void RecordingSurface::printLine(const std::string &text) {
    if (failure()) return;
    const bool wasOpen = m_open;
    open();
    if (!record("line " + point(m_x, m_y) + " " + quoted(text))) {
        m_open = wasOpen;
        return;
    }
    // Unlike printText, which only advances x, a finished line returns to x 0 and moves down one
    // text height, for example 1.2 at 12 points.
    m_x = 0;
    m_y += textHeight(text);
}

void RecordingSurface::setForegroundColour(Rgb colour) {
    if (record("colour " + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
               std::to_string(colour.blue)))
        m_colour = colour;
}

void RecordingSurface::setDrawStyle(DrawStyle style) {
    const char *name = style == DrawStyle::solid    ? "solid"
                       : style == DrawStyle::dotted ? "dotted"
                                                    : "dash-dot";
    if (record(std::string("style ") + name)) m_style = style;
}

void RecordingSurface::drawLine(CellPoint from, CellPoint to) {
    if (failure()) return;
    const bool wasOpen = m_open;
    open();
    if (!record("draw " + point(from.x, from.y) + " to " + point(to.x, to.y))) {
        m_open = wasOpen;
        return;
    }
    m_x = to.x;
    m_y = to.y;
}

void RecordingSurface::drawLineTo(CellPoint to) {
    drawLine({m_x, m_y}, to);
}

void RecordingSurface::newPage() {
    if (failure()) return;
    const bool wasOpen = m_open;
    open();
    // The line names the page about to begin, so the first newPage of a document writes "page 2".
    if (!record("page " + std::to_string(m_page + 1))) {
        m_open = wasOpen;
        return;
    }
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void RecordingSurface::endDocument() {
    if (!m_open) return;
    // "end" is pushed directly rather than through record, so it is written even after a failure;
    // a document that was never opened writes nothing.
    operations.push_back("end");
    delivered.insert(delivered.end(), m_spool.begin(), m_spool.end());
    m_spool.clear();
    m_open = false;
    clearFailure();
}

bool RecordingSurface::abortDocument() {
    // A refused abort keeps the document open, along with its spool and its failure.
    if (!abortSucceeds) {
        operations.push_back("abort refused");
        return false;
    }
    operations.push_back("abort");
    m_spool.clear();
    m_open = false;
    clearFailure();
    return true;
}

} // namespace kinloft::test
