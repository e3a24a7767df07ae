#include "core/qt/windows.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kinloft {

void keepOnScreen(QWidget *window) {
    if (!window || !window->isWindow()) return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The frame as the window manager draws it (none before it has framed
    // the window).
    QRect frame = window->frameGeometry();
    const int borderWidth = frame.width() - window->width();
    const int borderHeight = frame.height() - window->height();
    if (frame.width() > room.width() || frame.height() > room.height()) {
        window->resize(std::max(window->minimumWidth(),
                                std::min(window->width(), room.width() - borderWidth)),
                       std::max(window->minimumHeight(),
                                std::min(window->height(), room.height() - borderHeight)));
        frame.setSize(QSize(window->width() + borderWidth, window->height() + borderHeight));
    }
    const int left = std::clamp(frame.left(), room.left(),
                                std::max(room.left(), room.right() + 1 - frame.width()));
    const int top = std::clamp(frame.top(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - frame.height()));
    if (left == frame.left() && top == frame.top()) return;
    // move() places the frame's top left corner.
    window->move(window->pos() + QPoint(left - frame.left(), top - frame.top()));
}

namespace {

class ScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && !(widget->windowType() == Qt::Popup ||
                                        widget->windowType() == Qt::ToolTip))
                keepOnScreen(widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepWindowsOnScreen(QObject *owner) {
    if (qApp) qApp->installEventFilter(new ScreenKeeper(owner));
}

} // namespace kinloft
