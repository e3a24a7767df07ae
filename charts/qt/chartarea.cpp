#include "charts/qt/chartarea.h"

#include <QMouseEvent>
#include <QPainter>

namespace kinloft {

ChartArea::ChartArea(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartArea::setPicture(QImage picture, std::vector<std::pair<int, QRectF>> targets) {
    m_picture = std::move(picture);
    m_targets = std::move(targets);
    update();
}

int ChartArea::targetAt(QPointF point) const {
    for (const auto &[number, rect] : m_targets)
        if (rect.contains(point)) return number;
    return 0;
}

void ChartArea::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Until the picture of the new size is drawn, the edge repeats the
    // picture's background.
    painter.fillRect(rect(), m_picture.isNull() ? palette().window().color()
                                                : QColor(m_picture.pixel(0, 0)));
    if (!m_picture.isNull()) painter.drawImage(QPoint(0, 0), m_picture);
}

void ChartArea::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    const int number = targetAt(event->position());
    if (number != 0) emit targetClicked(number, event->globalPosition().toPoint());
}

void ChartArea::mouseMoveEvent(QMouseEvent *event) {
    setCursor(targetAt(event->position()) != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace kinloft
