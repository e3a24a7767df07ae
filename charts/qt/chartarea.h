#pragma once
// The chart area (Picture1): shows a picture the engine drew and reports a
// click on one of the click targets laid over its names.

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

signals:
    // A left click on a target; `at` is the click in screen coordinates.
    void targetClicked(int number, QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    std::vector<std::pair<int, QRectF>> m_targets;
};

} // namespace kinloft
