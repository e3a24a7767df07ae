#include "core/qt/windows.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace kinloft {

void keepOnScreen(QWidget *window) {
    if (!window || !window->isWindow()) return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The frame as the window manager draws it (none before it has framed
    // the window). A window larger than the room keeps its top left corner
    // in it.
    const QRect frame = window->frameGeometry();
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
                                        widget->windowType() == Qt::ToolTip)) {
                keepOnScreen(widget);
                // Once more when the window manager has framed it.
                QTimer::singleShot(0, widget, [widget] { keepOnScreen(widget); });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepWindowsOnScreen(QObject *owner) {
    if (qApp) qApp->installEventFilter(new ScreenKeeper(owner));
}

} // namespace kinloft
