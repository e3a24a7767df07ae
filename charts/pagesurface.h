#pragma once
// The drawing operations every printout is written against: the printer,
// the screen picture and the recording surface of the tests implement them.
//
// Coordinates are character cells: x in 1/12 inch from the left edge of the
// printable area, y in 1/6 inch (one line) from its top edge, y growing
// downwards. Sizes reported by the surface (page size, text size) are in the
// same units. Font sizes are in points.
//
// A surface keeps a current position, font (name, size, bold, italic,
// underline), foreground colour and draw style, as a printer does. Text is
// drawn at the current position with its top edge at y; printing moves x to
// the end of the text, and ending the line moves x back to 0 (the edge of
// the printable area, not the left margin) and y down by the height of one
// line of the current font.
//
// The first output (text, line or new page) opens the document; it stays
// open until endDocument or abortDocument. A failing operation does not
// throw: the surface keeps its first failure (see failure()), and from then
// on the printout is expected to stop; later operations do nothing.

#include "core/outcome.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kinloft {

// A colour as red, green and blue, 0..255 each.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb &) const = default;
};

enum class DrawStyle { solid, dotted, dashDot };

// A point in character cells.
struct CellPoint {
    double x = 0;
    double y = 0;
    bool operator==(const CellPoint &) const = default;
};

class PageSurface {
public:
    virtual ~PageSurface() = default;

    // Later coordinates and sizes are in character cells. The surfaces work
    // in cells from the start; the call marks where a printout sets it up.
    virtual void setCharacterScale() = 0;

    // Size of the printable area in cells (across) and lines (down).
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;

    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    virtual std::string fontName() const = 0;
    // False (and nothing changes) when the surface cannot use the font. A
    // refused font is not a failure of the surface: the caller decides.
    virtual bool setFontName(const std::string &name) = 0;
    virtual double fontSize() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual bool bold() const = 0;
    virtual void setBold(bool on) = 0;
    virtual bool italic() const = 0;
    virtual void setItalic(bool on) = 0;
    virtual bool underline() const = 0;
    virtual void setUnderline(bool on) = 0;

    // Size of a sample string in the current font: height in lines, width
    // in cells.
    virtual double textHeight(const std::string &text) const = 0;
    virtual double textWidth(const std::string &text) const = 0;

    // Draws the text at the current position; x moves to its end, y stays.
    virtual void printText(const std::string &text) = 0;
    // As printText, then x = 0 and y moves down one line of the current font.
    virtual void printLine(const std::string &text) = 0;

    virtual Rgb foregroundColour() const = 0;
    virtual void setForegroundColour(Rgb colour) = 0;
    virtual DrawStyle drawStyle() const = 0;
    virtual void setDrawStyle(DrawStyle style) = 0;

    // A line in the current colour and style; the position moves to `to`.
    virtual void drawLine(CellPoint from, CellPoint to) = 0;
    // From the current position.
    virtual void drawLineTo(CellPoint to) = 0;
    // The relative forms: `to` (and `from`) measured from the current position.
    void drawLineBy(double dx, double dy) { drawLineTo({currentX() + dx, currentY() + dy}); }

    // 1 on the first page, raised by each new page.
    virtual int pageNumber() const = 0;
    // The next output goes to a fresh page.
    virtual void newPage() = 0;
    // The document is complete and goes out (to the printer, file or screen).
    // Without an open document it does nothing.
    virtual void endDocument() = 0;
    // Everything since the document was opened is discarded; false when the
    // surface could not do that. The document is closed either way when it
    // succeeds.
    virtual bool abortDocument() = 0;
    // Whether a document has been opened and neither ended nor aborted.
    virtual bool documentOpen() const = 0;

    // The first failure of an operation since the surface was made (or
    // since the last document ended), if any.
    const std::optional<Failure> &failure() const { return m_failure; }

protected:
    // Keeps the first failure; later ones are dropped.
    void reportFailure(Failure failure) {
        if (!m_failure) m_failure = std::move(failure);
    }
    void clearFailure() { m_failure.reset(); }

private:
    std::optional<Failure> m_failure;
};

} // namespace kinloft
