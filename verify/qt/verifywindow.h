#pragma once
// The check's window: the findings grouped by rule (a count in each group's
// title), a finding a line with its people and the facts compared, and
// under a finding of several people one line for each of them. It stays
// open beside the main window. A click, Enter or Space on a line, and a
// double click, report the line, which the main window passes to the
// session's name selection; the buttons run the check again, mark the
// finding "checked, it is right", show the marked ones again and open the
// thresholds.

#include "verify/verifyview.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kinloft {

class VerifyWindow : public QDialog {
    Q_OBJECT
public:
    explicit VerifyWindow(QWidget *parent = nullptr);

    // Shows `view` in place of what the window showed, at the same place
    // in the list.
    void setView(const VerifyView &view);

signals:
    // Line (group, item, person of the item) picked; `at` is where a
    // pop-up menu belongs; `keyboard` when no double click can follow.
    void lineClicked(int group, int item, int person, const QPoint &at, bool keyboard);
    void lineOpened(int group, int item, int person);
    void markRequested(int group, int item);
    void refreshRequested();
    void showMarkedRequested();
    void settingsRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The (group, item, person) of a line; group -1 for a group's title.
    struct Place {
        int group = -1, item = -1, person = 0;
    };
    Place placeOf(QTreeWidgetItem *line) const;
    void updateButtons();

    QLabel *m_summary = nullptr;
    QTreeWidget *m_lines = nullptr;
    QPushButton *m_mark = nullptr;
    bool m_sized = false;
};

// The thresholds of the rules in a table, one spin box a line; true when
// O.K. closed it, with `settings` changed.
bool editVerifySettings(QWidget *parent, VerifySettings &settings);

} // namespace kinloft
