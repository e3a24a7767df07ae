#pragma once
// The screen picture: a page surface that paints onto an image, which the
// window shows (the ancestry chart) and can save as a bitmap file. A
// document is painted when it ends; a picture shows one page, so a
// document of several pages leaves its last one.

#include "charts/qt/paintersurface.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <string>

namespace kinloft {

class ScreenSurface : public PainterSurface {
public:
    // A picture of `pixels` at `dpi` dots per inch, filled with `background`.
    ScreenSurface(QSize pixels, double dpi, const std::string &fontName,
                  QColor background = Qt::white);

    const QImage &image() const { return m_image; }
    // Back to the background alone.
    void clear();

protected:
    void deliver(const std::vector<PageStrokes> &pages) override;

private:
    QImage m_image;
    QColor m_background;
};

} // namespace kinloft
