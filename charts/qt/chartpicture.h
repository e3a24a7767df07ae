#pragma once
// The chart area's picture for the bitmap file: a screen picture of the
// area's size and resolution on white, encoded as a Windows bitmap.

#include "charts/ancestrybitmap.h"
#include "charts/qt/screensurface.h"

#include <QSize>

#include <optional>
#include <string>

namespace kinloft {

class ScreenChartPicture : public ChartPicture {
public:
    ScreenChartPicture(QSize pixels, double dpi, const std::string &fontName);

    PageSurface &surface() override { return m_surface; }
    std::optional<std::string> bitmapBytes() override;

private:
    ScreenSurface m_surface;
};

} // namespace kinloft
