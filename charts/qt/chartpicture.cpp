/*
 * Gives the chart code a white ScreenSurface of the chart area's pixel size and resolution to draw
 * on, then encodes the finished image as BMP bytes in memory.
 */
#include "charts/qt/chartpicture.h"

#include <QBuffer>
#include <QByteArray>

namespace kinloft {

ScreenChartPicture::ScreenChartPicture(QSize pixels, double dpi, const std::string &fontName)
    : m_surface(pixels, dpi, fontName, Qt::white) {}

std::optional<std::string> ScreenChartPicture::bitmapBytes() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !m_surface.image().save(&buffer, "BMP"))
        return std::nullopt;
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace kinloft
