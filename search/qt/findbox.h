#pragma once
// The Find person box: a text field over the background lists whose
// results follow every keystroke. Up and Down move through the results,
// Enter or a click picks one, Escape closes the box. It asks the engine
// for the results and tells the window which person was picked.

#include "search/nameindex.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace kinloft {

class FindBox : public QFrame {
    Q_OBJECT
public:
    using Finder = std::function<FindResult(const std::string &)>;
    FindBox(Finder finder, QWidget *parent);

    // Shown at the top of `area` (the parent's coordinates), the results
    // in `font`, the last text selected so typing replaces it.
    void open(const QRect &area, const QFont &font);

    // A person picked; `at` is where the person's line was on screen.
    std::function<void(std::int16_t person, QPoint at)> onPick;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void pick(int row);
    void moveSelection(int by);
    // Hidden, the keyboard back where it was before the box opened.
    void dismiss();

    Finder m_finder;
    QLineEdit *m_text = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_status = nullptr;
    std::vector<std::int16_t> m_numbers;
    QPointer<QWidget> m_focusBefore;
};

// The Actions menu's "Find person ..." item (mnupaffind, Ctrl+K), put
// after "Find Relationship between ...".
QAction *addFindPersonItem(QMenu *actions, QWidget *owner);

} // namespace kinloft
