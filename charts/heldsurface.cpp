/*
 * Forwards every drawing and setting call to the printer underneath, and after each call that can
 * fail, follow() copies the printer's failure onto this surface. Ending the document only sets
 * m_holding, and only while the printer's document is open and nothing has failed, so the pages
 * stay unsent. release() then ends the printer's document, and discard() hands the printer to
 * abortPrinting. Both clear m_holding first, so a second call does nothing.
 */
#include "charts/heldsurface.h"

#include "charts/pageframe.h"

namespace kinloft {

// Runs after each call that can fail, so a failure raised by the printer shows in this surface's
// failure() before the printout takes its next step.
void HeldSurface::follow() {
    if (m_printer.failure()) reportFailure(*m_printer.failure());
}

bool HeldSurface::release() {
    // With nothing held, it only reports whether this surface has a failure and leaves the printer
    // alone.
    if (!m_holding) return !failure();
    // Cleared before ending, so a document is never ended twice.
    m_holding = false;
    m_printer.endDocument();
    follow();
    return !failure();
}

void HeldSurface::discard() {
    if (!m_holding) return;
    m_holding = false;
    abortPrinting(m_printer);
}

void HeldSurface::setCharacterScale() {
    m_printer.setCharacterScale();
    follow();
}

void HeldSurface::setCurrentX(double x) {
    m_printer.setCurrentX(x);
}

void HeldSurface::setCurrentY(double y) {
    m_printer.setCurrentY(y);
}

bool HeldSurface::setFontName(const std::string &name) {
    const bool set = m_printer.setFontName(name);
    follow();
    return set;
}

void HeldSurface::setFontSize(double points) {
    m_printer.setFontSize(points);
    follow();
}

void HeldSurface::setBold(bool on) {
    m_printer.setBold(on);
    follow();
}

void HeldSurface::setItalic(bool on) {
    m_printer.setItalic(on);
    follow();
}

void HeldSurface::setUnderline(bool on) {
    m_printer.setUnderline(on);
    follow();
}

void HeldSurface::printText(const std::string &text) {
    m_printer.printText(text);
    follow();
}

void HeldSurface::printLine(const std::string &text) {
    m_printer.printLine(text);
    follow();
}

void HeldSurface::setForegroundColour(Rgb colour) {
    m_printer.setForegroundColour(colour);
    follow();
}

void HeldSurface::setDrawStyle(DrawStyle style) {
    m_printer.setDrawStyle(style);
    follow();
}

void HeldSurface::drawLine(CellPoint from, CellPoint to) {
    m_printer.drawLine(from, to);
    follow();
}

void HeldSurface::drawLineTo(CellPoint to) {
    m_printer.drawLineTo(to);
    follow();
}

void HeldSurface::newPage() {
    m_printer.newPage();
    follow();
}

void HeldSurface::endDocument() {
    // A document that is already ended, or one with a failure, is ended on the printer at once
    // instead of held.
    if (m_printer.documentOpen() && !failure())
        m_holding = true;
    else
        m_printer.endDocument();
    follow();
}

bool HeldSurface::abortDocument() {
    // Aborting drops any hold, so a later release or discard finds nothing to do.
    m_holding = false;
    const bool aborted = m_printer.abortDocument();
    follow();
    return aborted;
}

} // namespace kinloft
