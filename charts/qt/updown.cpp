/*
 * Builds two stacked arrow buttons, flush with no margins or spacing, named after the widget plus
 * "Up" or "Down". Their clicks become the up and down signals. Auto-repeat makes a held button
 * keep emitting, and the buttons take no focus, so the keyboard stays in the number box beside
 * them.
 */
#include "charts/qt/updown.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kinloft {

UpDown::UpDown(const QString &objectName, QWidget *parent) : QWidget(parent) {
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const bool goingUp : {true, false}) {
        auto *button = new QToolButton(this);
        button->setObjectName(objectName + (goingUp ? QStringLiteral("Up") : QStringLiteral("Down")));
        button->setArrowType(goingUp ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        button->setFixedSize(18, 11);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        if (goingUp)
            connect(button, &QToolButton::clicked, this, &UpDown::up);
        else
            connect(button, &QToolButton::clicked, this, &UpDown::down);
    }
}

} // namespace kinloft
