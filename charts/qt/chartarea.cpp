/*
 * Shows a chart image with numbered click targets laid over its names. It turns a left click, or a
 * key on the focused name, into targetClicked with the name's number and a screen position.
 * m_focused, an index into m_targets, is shared by setPicture, painting, keys and clicks. The
 * dotted ring around it is drawn only while the widget has keyboard focus.
 */
#include "charts/qt/chartarea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kinloft {

ChartArea::ChartArea(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true);
    // paintEvent fills every pixel itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void ChartArea::setPicture(QImage picture, std::vector<std::pair<int, QRectF>> targets) {
    // The focus ring stays on its name when the chart is drawn again.
    const int focused = focusedTarget();
    m_picture = std::move(picture);
    m_targets = std::move(targets);
    // A new chart starts at its subject.
    m_focused = 0;
    // The target numbered 1 is taken first, and the old number overrides it when it is still
    // present. With neither, index 0 stays. Where numbers repeat, the last match wins.
    for (std::size_t i = 0; i < m_targets.size(); ++i)
        if (m_targets[i].first == 1) m_focused = i;
    for (std::size_t i = 0; i < m_targets.size(); ++i)
        if (m_targets[i].first == focused) m_focused = i;
    update();
}

int ChartArea::focusedTarget() const {
    return m_focused < m_targets.size() ? m_targets[m_focused].first : 0;
}

std::size_t ChartArea::nextTarget(int key) const {
    if (m_targets.empty()) return 0;
    if (key == Qt::Key_Home) {
        for (std::size_t i = 0; i < m_targets.size(); ++i)
            if (m_targets[i].first == 1) return i;
        return 0;
    }
    if (key == Qt::Key_End) return m_targets.size() - 1;
    const QPointF from = m_targets[m_focused].second.center();
    // best starts at the focused target, so when nothing lies ahead the focus stays where it is.
    std::size_t best = m_focused;
    double bestCost = 0;
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        const QPointF d = m_targets[i].second.center() - from;
        // Ahead the way the key points, the near ones first, the ones off
        // to the side counting double.
        double ahead = 0, aside = 0;
        switch (key) {
        case Qt::Key_Left: ahead = -d.x(); aside = d.y(); break;
        case Qt::Key_Right: ahead = d.x(); aside = d.y(); break;
        case Qt::Key_Up: ahead = -d.y(); aside = d.x(); break;
        case Qt::Key_Down: ahead = d.y(); aside = d.x(); break;
        default: return m_focused;
        }
        // Less than half a pixel ahead counts as not ahead, which also skips the focused target
        // itself.
        if (ahead <= 0.5) continue;
        // Example with Right: a centre 40 px right and 10 px down costs 40 + 20 = 60, and one 30
        // px right and 20 px up costs 30 + 40 = 70, so the first wins.
        const double cost = ahead + 2 * std::abs(aside);
        // While best still equals m_focused there is no candidate yet, so the starting bestCost of
        // 0 is not compared.
        if (best == m_focused || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

void ChartArea::keyPressEvent(QKeyEvent *event) {
    if (m_targets.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const bool menu = key == Qt::Key_Menu ||
                      (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    // Enter and Space act only without modifiers. The point reported is the bottom left corner of
    // the focused rectangle, in screen coordinates.
    if (menu || ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
                 event->modifiers() == Qt::NoModifier)) {
        const QRectF &rect = m_targets[m_focused].second;
        emit targetClicked(m_targets[m_focused].first,
                           mapToGlobal(QPointF(rect.left(), rect.bottom()).toPoint()));
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
        key == Qt::Key_Home || key == Qt::Key_End) {
        m_focused = nextTarget(key);
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChartArea::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // paintEvent draws the ring only with focus, so gaining or losing focus needs a repaint.
    update();
}

void ChartArea::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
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
    if (hasFocus() && m_focused < m_targets.size()) {
        // The focus ring: a dotted frame around the name, in the text colour.
        QPen pen(Qt::black, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The frame is widened by 2 px on the left, 1 px at the top and 1 px on the right.
        painter.drawRect(m_targets[m_focused].second.adjusted(-2, -1, 1, 0));
    }
}

void ChartArea::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    const int number = targetAt(event->position());
    // The keyboard goes on from the name clicked.
    for (std::size_t i = 0; number != 0 && i < m_targets.size(); ++i)
        if (m_targets[i].first == number) m_focused = i;
    if (number != 0) emit targetClicked(number, event->globalPosition().toPoint());
}

void ChartArea::mouseMoveEvent(QMouseEvent *event) {
    // This runs without a pressed button too, since mouse tracking is on.
    setCursor(targetAt(event->position()) != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace kinloft
