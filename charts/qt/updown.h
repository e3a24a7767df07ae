#pragma once
// The up-down spinner beside a number box: two small arrow buttons that
// step the box, which keeps its own text.

#include <QWidget>

namespace kinloft {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(const QString &objectName, QWidget *parent = nullptr);

signals:
    void up();
    void down();
};

} // namespace kinloft
