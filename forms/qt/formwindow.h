#pragma once
// What the three data-entry windows share: a modeless window without close,
// minimise or maximise buttons, whose Escape key and frame close run its
// Cancel, whose Ctrl+letter short-cuts are taken before its controls see
// them, and which says when it becomes the active window.

#include "forms/forms.h"

#include <QDialog>
#include <QLabel>

#include <map>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kinloft {

class FormWindowBase : public QDialog {
    Q_OBJECT
public:
    FormWindowBase(const char *objectName, FormCommand cancel, QWidget *parent);

signals:
    // A button, list or short-cut of the window.
    void command(kinloft::FormCommand command);
    // The window became the active window.
    void activated();

public slots:
    void reject() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The Ctrl+letter short-cuts of the window; call once its controls exist.
    void takeShortcuts(std::map<int, FormCommand> shortcuts);
    // A Ctrl+letter short-cut that is not a plain command (focus moves).
    virtual bool shortcut(int key);
    // Contents shown without the window reacting to them as to the user.
    bool m_loading = false;

private:
    FormCommand m_cancel;
    std::map<int, FormCommand> m_shortcuts;
};

// A label that reports a double click (Label18, Label9, Label10).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// A box for a fixed-width field: it takes no more characters than the field
// keeps, so what it shows is what is stored.
void setFieldWidth(QLineEdit *box, std::size_t width);
// Small helpers for copying between the state and the controls.
void setBoxText(QLineEdit *box, const std::string &text);
void setBoxText(QPlainTextEdit *box, const std::string &text);
std::string boxText(const QLineEdit *box);
std::string boxText(const QPlainTextEdit *box);
// The lines of a list, and its selected line (-1 for none).
void setListLines(QListWidget *list, const std::vector<std::string> &lines, int selected);
int selectedLine(const QListWidget *list);
// The fixed-pitch font of the candidate list.
QFont fixedPitchListFont();

} // namespace kinloft
