#pragma once
// The chart area (Picture1): shows a picture the engine drew and reports a
// click on one of the click targets laid over its names. The names are a
// keyboard path as well: with the focus, one name has a focus ring, the
// arrow keys (and Home, End) move it to the nearest name that way, and
// Enter, Space, the Menu key or Shift+F10 act as a click on it.

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <utility>
#include <vector>

namespace kinloft {

class ChartArea : public QWidget {
    Q_OBJECT
public:
    explicit ChartArea(QWidget *parent = nullptr);

    // The picture and its targets: a number and a rectangle in pixels each.
    void setPicture(QImage picture, std::vector<std::pair<int, QRectF>> targets);
    const QImage &picture() const { return m_picture; }
    const std::vector<std::pair<int, QRectF>> &targets() const { return m_targets; }
    // The number of the target under `point`, 0 when there is none.
    int targetAt(QPointF point) const;
    // The number of the target with the focus ring, 0 when there is none.
    int focusedTarget() const;

signals:
    // A left click on a target; `at` is the click in screen coordinates.
    void targetClicked(int number, QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The nearest target from the focused one in the direction of `key`.
    std::size_t nextTarget(int key) const;

    QImage m_picture;
    std::vector<std::pair<int, QRectF>> m_targets;
    std::size_t m_focused = 0; // index into m_targets
};

} // namespace kinloft
