#pragma once
// The date check dialog: a date that cannot be read is shown with its
// question; the user edits the text and tries it again, accepts it as it
// stands, or moves it into the notes. Enter presses "Try new text", Escape
// "Accept anyway".

#include "gedcom/datecheck.h"

#include <QDialog>

class QAction;
class QPlainTextEdit;

namespace kinloft {

inline constexpr const char *kDateHelpMenu = "&Help";

class DateCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit DateCheckDialog(const DateQuestion &question, QWidget *parent = nullptr);

    DateCheckAnswer answer() const { return m_answer; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(DateCheckChoice choice);

    QPlainTextEdit *m_text;
    DateCheckAnswer m_answer;
};

} // namespace kinloft
