#pragma once
// A printer whose finished document is held back: the printout draws on it
// as on the printer, but its end of the document keeps the pages unsent
// until they have been looked at. Then they are sent out (release) or
// thrown away (discard), so a preview that is closed leaves nothing
// printed. Everything else goes straight to the printer underneath, and
// the printer's failures are this surface's failures.

#include "charts/pagesurface.h"

namespace kinloft {

class HeldSurface : public PageSurface {
public:
    explicit HeldSurface(PageSurface &printer) : m_printer(printer) {}

    PageSurface &printer() const { return m_printer; }
    // A finished document waits to be released or discarded.
    bool holding() const { return m_holding; }
    // Sends the held document out; false when the printer failed doing it.
    bool release();
    // Throws the held document away.
    void discard();

    void setCharacterScale() override;
    double pageWidth() const override { return m_printer.pageWidth(); }
    double pageHeight() const override { return m_printer.pageHeight(); }
    double currentX() const override { return m_printer.currentX(); }
    double currentY() const override { return m_printer.currentY(); }
    void setCurrentX(double x) override;
    void setCurrentY(double y) override;
    std::string fontName() const override { return m_printer.fontName(); }
    bool setFontName(const std::string &name) override;
    double fontSize() const override { return m_printer.fontSize(); }
    void setFontSize(double points) override;
    bool bold() const override { return m_printer.bold(); }
    void setBold(bool on) override;
    bool italic() const override { return m_printer.italic(); }
    void setItalic(bool on) override;
    bool underline() const override { return m_printer.underline(); }
    void setUnderline(bool on) override;
    double textHeight(const std::string &text) const override { return m_printer.textHeight(text); }
    double textWidth(const std::string &text) const override { return m_printer.textWidth(text); }
    void printText(const std::string &text) override;
    void printLine(const std::string &text) override;
    Rgb foregroundColour() const override { return m_printer.foregroundColour(); }
    void setForegroundColour(Rgb colour) override;
    DrawStyle drawStyle() const override { return m_printer.drawStyle(); }
    void setDrawStyle(DrawStyle style) override;
    void drawLine(CellPoint from, CellPoint to) override;
    void drawLineTo(CellPoint to) override;
    int pageNumber() const override { return m_printer.pageNumber(); }
    void newPage() override;
    // Holds an open document instead of ending it.
    void endDocument() override;
    bool abortDocument() override;
    // A held document counts as ended.
    bool documentOpen() const override { return m_printer.documentOpen() && !m_holding; }

private:
    // Takes over the printer's failure, if any.
    void follow();

    PageSurface &m_printer;
    bool m_holding = false;
};

} // namespace kinloft
