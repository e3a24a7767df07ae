/*
 * Fills a window's Help menu from its help items and sends every triggered item, by name, to one
 * handler shared by all windows.
 */
#include "help/qt/helpmenu.h"

#include "help/helptopics.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace kinloft {

namespace {

std::function<void(const std::string &)> &handler() {
    // Read when an item is triggered, so setHelpHandler may run before or after the menus are
    // filled; while it is empty, clicks do nothing.
    static std::function<void(const std::string &)> current;
    return current;
}

} // namespace

void setHelpHandler(std::function<void(const std::string &item)> newHandler) {
    handler() = std::move(newHandler);
}

void fillHelpMenu(QWidget *window, const char *menuName) {
    auto *menu = window->findChild<QMenu *>(QString::fromUtf8(menuName));
    if (!menu) return;
    for (const HelpItem *item : helpItemsOf(window->objectName().toStdString())) {
        QAction *action = menu->addAction(QString::fromStdString(item->caption));
        action->setObjectName(QString::fromStdString(item->name));
        action->setShortcut(QKeySequence(QString::fromStdString(item->key)));
        // A window's Help keys work while the window is active.
        action->setShortcutContext(Qt::WindowShortcut);
        const std::string name = item->name;
        // The name is copied into the lambda, and the menu as context object ends the connection
        // with the menu.
        QObject::connect(action, &QAction::triggered, menu, [name] {
            if (handler()) handler()(name);
        });
    }
}

} // namespace kinloft
