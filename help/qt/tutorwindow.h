#pragma once
// The RididUvuvi window (Form16): a small window beside the others that
// shows the steps of a session, with its Close button. It has no control
// box; it keeps its text box and button placed for its size.

#include "help/tutor.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace kinloft {

class TutorWindow : public QWidget {
    Q_OBJECT
public:
    explicit TutorWindow(QWidget *mainWindow);

    // A session's caption and text, shown from the top.
    void setSession(const QString &caption, const QString &text);
    // Moves the window for `move` (the main window's width, the frame of
    // the form shown) and brings it to the front.
    void bringToFront(TutorMove move, int mainWidth, const QRect &form = {});

signals:
    void closeClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeControls();

    QPlainTextEdit *m_text;
    QPushButton *m_close;
    int m_textHeight = 16;
};

} // namespace kinloft
