/*
 * Owns the Individual Form, the Family Form and the picker, all parented to the main window, and
 * links them to the session. Each window's command signal, and the activation of the Individual
 * and Family forms, go through send to onCommand. showForm loads a window's part of the FormSet,
 * places it, then shows, raises and activates it, and reports its frame to onShown. refreshForm
 * and collect act only on visible windows, so a hidden window is reloaded only when it is next
 * shown. formPosition works out where a form goes, from the main window's frame, the screen's
 * available area and the bottom of the banner.
 */
#include "forms/qt/formwindows.h"

#include "forms/qt/familyformwindow.h"
#include "forms/qt/individualformwindow.h"
#include "forms/qt/pickerwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kinloft {

FormWindows::FormWindows(FormSet &forms, QWidget *mainWindow)
    : QObject(mainWindow), m_forms(forms), m_main(mainWindow),
      m_individual(new IndividualFormWindow(mainWindow)),
      m_family(new FamilyFormWindow(mainWindow)), m_picker(new PickerWindow(mainWindow)) {
    // Only the Individual and Family forms report activation; the picker's activated signal is not
    // connected.
    for (FormWindowBase *window : {static_cast<FormWindowBase *>(m_individual),
                                   static_cast<FormWindowBase *>(m_family),
                                   static_cast<FormWindowBase *>(m_picker)})
        connect(window, &FormWindowBase::command, this, &FormWindows::send);
    connect(m_individual, &FormWindowBase::activated, this,
            [this] { send(FormCommand::individualActivate); });
    connect(m_family, &FormWindowBase::activated, this,
            [this] { send(FormCommand::familyActivate); });
}

void FormWindows::send(FormCommand command) {
    // Commands are dropped until the main window sets onCommand.
    if (onCommand) onCommand(command);
}

void FormWindows::collect() {
    if (m_individual->isVisible()) m_individual->save(m_forms.individual);
    if (m_family->isVisible()) m_family->save(m_forms.family);
    if (m_picker->isVisible()) m_picker->save(m_forms.picker);
}

void FormWindows::refreshForm(FormWindow window) {
    switch (window) {
    case FormWindow::individual:
        if (m_individual->isVisible()) m_individual->load(m_forms.individual);
        break;
    case FormWindow::family:
        if (m_family->isVisible()) m_family->load(m_forms.family);
        break;
    case FormWindow::picker:
        if (m_picker->isVisible()) m_picker->load(m_forms.picker);
        break;
    }
}

void FormWindows::showForm(FormWindow window, FormPlacement placement) {
    QWidget *shown = nullptr;
    switch (window) {
    case FormWindow::individual:
        m_individual->load(m_forms.individual);
        shown = m_individual;
        break;
    case FormWindow::family:
        m_family->load(m_forms.family);
        shown = m_family;
        // The flag is set before m_main is checked, so this first placement is tried only once.
        if (!m_familyPlaced && placement == FormPlacement::asBefore) {
            // First shown near the top left of the main window, clear of the
            // Individual Form at its right.
            m_familyPlaced = true;
            if (m_main) {
                const QRect area = m_main->geometry();
                m_family->adjustSize();
                QScreen *screen = m_main->screen();
                const QRect room = screen ? screen->availableGeometry() : area;
                // Before the first showing the frame may be only the widget itself, so the larger
                // of the two heights is used.
                const int frameHeight =
                    std::max(m_family->frameGeometry().height(), m_family->height());
                // Example: a main window at top 100 and 800 high gives 200, unless the banner's
                // clear line is lower. The result is then clamped so the frame's bottom stays on
                // the screen.
                int top = std::max(area.top() + area.height() / 8, clearBelowBanner());
                top = std::max(room.top(), std::min(top, room.bottom() + 1 - frameHeight));
                m_family->move(area.left() + area.width() / 40, top);
            }
        }
        break;
    case FormWindow::picker:
        m_picker->load(m_forms.picker);
        shown = m_picker;
        break;
    }
    // place() does nothing for asBefore, so the Family Form keeps its first spot or the position
    // the user last gave it.
    place(shown, placement);
    shown->show();
    shown->raise();
    shown->activateWindow();
    if (onShown) onShown(window, shown->frameGeometry());
}

void FormWindows::hideForm(FormWindow window) {
    switch (window) {
    case FormWindow::individual: m_individual->hide(); break;
    case FormWindow::family: m_family->hide(); break;
    case FormWindow::picker: m_picker->hide(); break;
    }
}

int FormWindows::clearBelowBanner() const {
    // With no banner, int's minimum loses every std::max, so the banner adds no limit.
    if (!m_banner || !m_banner->isVisible()) return std::numeric_limits<int>::min();
    // The banner's bottom edge is mapped to the screen, and 2 pixels are added as a gap.
    return m_banner->mapToGlobal(QPoint(0, m_banner->height())).y() + 2;
}

QPoint formPosition(FormPlacement placement, const QRect &main, const QRect &room,
                    const QSize &form, int clearBelow) {
    int left = room.left();
    switch (placement) {
    case FormPlacement::rightOfWindow:
        // Example: a main window at left 0 and 1000 wide with a form 400 wide gives 1000 - 408 =
        // 592. nearRightOfWindow gives 1000 - 424 = 576.
        left = main.left() + static_cast<int>(std::lround(main.width() - 1.02 * form.width()));
        break;
    case FormPlacement::nearRightOfWindow:
        left = main.left() + static_cast<int>(std::lround(main.width() - 1.06 * form.width()));
        break;
    case FormPlacement::screenLeft:
    case FormPlacement::asBefore:
        break;
    }
    // The top is a tenth of the way down the main window, or below the banner if that is lower. It
    // is then pulled up so the form ends inside the room, but never above the room's top, even
    // when the form is taller than the room.
    int top = std::max(main.top() + main.height() / 10, clearBelow);
    top = std::max(room.top(), std::min(top, room.bottom() + 1 - form.height()));
    left = std::max(room.left(), std::min(left, room.right() + 1 - form.width()));
    return {left, top};
}

void FormWindows::place(QWidget *window, FormPlacement placement) {
    if (placement == FormPlacement::asBefore || !m_main) return;
    window->adjustSize();
    // The frame around the window counts as the window manager draws it;
    // before the first showing only the window itself is known.
    const QRect frame = window->frameGeometry();
    const QSize size(std::max(frame.width(), window->width()),
                     std::max(frame.height(), window->height()));
    // The primary screen is used when the main window has no screen; if neither exists, the main
    // frame stands in for the room.
    QScreen *screen = m_main->screen() ? m_main->screen() : QGuiApplication::primaryScreen();
    const QRect main = m_main->frameGeometry();
    const QRect room = screen ? screen->availableGeometry() : main;
    window->move(formPosition(placement, main, room, size, clearBelowBanner()));
}

} // namespace kinloft
