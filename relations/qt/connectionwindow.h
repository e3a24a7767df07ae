#pragma once
// The connection window: the chain that joins two people, one person a
// line with the step to the next, the common ancestor and the marriage of
// the answer marked. It stays open beside the main window; a click (or
// Enter or Space) on a line reports the line, which the main window passes
// to the session's name selection.

#include "core/userport.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QTreeWidget;

namespace kinloft {

class ConnectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionWindow(QWidget *parent = nullptr);

    // Shows `view` in place of what the window showed.
    void setView(const ConnectionView &view);

signals:
    // Line `line` was picked; `at` is where a pop-up menu belongs.
    void lineClicked(int line, const QPoint &at);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToLines();

    QLabel *m_relationship = nullptr;
    QTreeWidget *m_lines = nullptr;
};

} // namespace kinloft
