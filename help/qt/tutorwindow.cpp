/*
 * Builds the tutor window: a grey read-only text box and a Close button whose clicks are passed on
 * as closeClicked. It starts at its designed size in the lower-left corner of the available
 * screen. setSession fills it, bringToFront moves it beside other windows through tutorMoved, and
 * every resize lays out the controls through tutorLayout.
 */
#include "help/qt/tutorwindow.h"

#include "core/qt/windows.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace kinloft {

namespace {

// Twips to pixels at 15 twips a logical pixel.
constexpr int pixels(int twips) {
    // Integer division: the designed 3705 by 3690 twips give 247 by 246 pixels.
    return twips / 15;
}

} // namespace

TutorWindow::TutorWindow(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QString::fromUtf8(kTutorDesignCaption));
    // The height of "XXX" is the text height that tutorLayout and the minimum size of six text
    // heights use.
    m_textHeight = QFontMetrics(font()).boundingRect(QStringLiteral("XXX")).height();
    setMinimumSize(6 * m_textHeight, 6 * m_textHeight);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette grey = m_text->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    grey.setColor(QPalette::Text, Qt::black);
    m_text->setPalette(grey);

    m_close = new QPushButton(QString::fromUtf8(kTutorCloseCaption), this);
    m_close->setObjectName(QStringLiteral("Command1"));
    connect(m_close, &QPushButton::clicked, this, &TutorWindow::closeClicked);

    // As designed, at the lower left of the screen.
    resize(pixels(kTutorDesignWidth), pixels(kTutorDesignHeight));
    if (QScreen *screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // QRect::bottom() is the last row inside the area, hence the + 1 when subtracting the
        // height.
        move(room.left(), room.bottom() + 1 - height());
    }
    placeControls();
}

void TutorWindow::setSession(const QString &caption, const QString &text) {
    setWindowTitle(caption);
    QString lines = text;
    // tutorText joins its parts with "\r\n"; each becomes one newline here.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_text->setPlainText(lines);
    m_text->verticalScrollBar()->setValue(0);
}

void TutorWindow::bringToFront(TutorMove move, int mainWidth, const QRect &form) {
    if (move != TutorMove::none) {
        const QRect frame = frameGeometry();
        const TutorRect moved =
            tutorMoved(move, {frame.x(), frame.y(), frame.width(), frame.height()}, mainWidth,
                       {form.x(), form.y(), form.width(), form.height()});
        // tutorMoved works on the outer frame; taking off the frame's extra width gives the inner
        // width to resize to, never under the minimum.
        const int border = frame.width() - width();
        // this-> is needed because the parameter move hides the member function.
        this->move(moved.x, moved.y);
        resize(std::max(minimumWidth(), moved.width - border), height());
        keepOnScreen(this);
    }
    show();
    raise();
}

void TutorWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void TutorWindow::placeControls() {
    // The rule is written for the window's outer height.
    const int outerHeight = std::max(height(), frameGeometry().height());
    const int buttonHeight = m_close->sizeHint().height();
    const TutorLayout layout = tutorLayout(width(), outerHeight, m_textHeight, buttonHeight);
    m_text->setGeometry(layout.text.x, layout.text.y, layout.text.width, layout.text.height);
    m_close->setGeometry(layout.buttonX, layout.buttonY, m_close->sizeHint().width(), buttonHeight);
}

} // namespace kinloft
