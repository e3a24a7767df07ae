/*
 * Paints a finished document into an in-memory RGB image. The constructor sizes the image, fixes
 * its resolution and hands it to the base painter surface with a page size. deliver wipes the
 * image and paints only the last page's strokes.
 */
#include "charts/qt/screensurface.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kinloft {

ScreenSurface::ScreenSurface(QSize pixels, double dpi, const std::string &fontName,
                             QColor background)
    : PainterSurface(fontName), m_image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32),
      m_background(background) {
    // Inches become dots per metre (one inch is 0.0254 m), with at least 1 dpi; e.g. 96 dpi gives
    // 3780.
    const int dotsPerMetre = static_cast<int>(std::lround(std::max(1.0, dpi) / 0.0254));
    m_image.setDotsPerMeterX(dotsPerMetre);
    m_image.setDotsPerMeterY(dotsPerMetre);
    clear();
    // The image's logical dpi comes from the dots per metre set above, so this must follow them.
    setDevice(m_image, QSizeF(m_image.width() * 12.0 / m_image.logicalDpiX(),
                              m_image.height() * 6.0 / m_image.logicalDpiY()));
}

void ScreenSurface::clear() {
    m_image.fill(m_background);
}

void ScreenSurface::deliver(const std::vector<PageStrokes> &pages) {
    clear();
    // With no pages the image is left as bare background.
    if (pages.empty()) return;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintStrokes(painter, pages.back(), lineWidth());
}

} // namespace kinloft
