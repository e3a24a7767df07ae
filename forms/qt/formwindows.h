#pragma once
// The three data-entry windows together, as the forms port of the session:
// each shows its part of the engine's FormSet when told to, and every
// window's controls go back into the FormSet before a command runs.

#include "core/userport.h"
#include "forms/forms.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <limits>

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kinloft {

class FamilyFormWindow;
class IndividualFormWindow;
class PickerWindow;

// Where a form of frame size `form` goes for `placement`: against the main
// window's frame `main`, below its toolbar and no higher than `clearBelow`
// (the bottom of the action banner) where there is room for it there, and
// wholly inside the screen's `room`.
QPoint formPosition(FormPlacement placement, const QRect &main, const QRect &room,
                    const QSize &form, int clearBelow = std::numeric_limits<int>::min());

class FormWindows : public QObject, public FormsUi {
    Q_OBJECT
public:
    // The windows belong to `mainWindow`, which they are placed against.
    FormWindows(FormSet &forms, QWidget *mainWindow);

    void showForm(FormWindow window, FormPlacement placement) override;
    void refreshForm(FormWindow window) override;
    void hideForm(FormWindow window) override;

    // What the shown windows' controls hold, into the FormSet.
    void collect();

    // Runs a command of one of the windows (the main window sets it).
    std::function<void(FormCommand)> onCommand;
    // The main window's action banner, which the forms are placed below.
    void setBanner(QWidget *banner) { m_banner = banner; }
    // Runs after a window was shown and placed, with its frame.
    std::function<void(FormWindow, const QRect &)> onShown;

    IndividualFormWindow *individualForm() const { return m_individual; }
    FamilyFormWindow *familyForm() const { return m_family; }
    PickerWindow *picker() const { return m_picker; }

private:
    void place(QWidget *window, FormPlacement placement);
    void send(FormCommand command);

    FormSet &m_forms;
    // The first screen line below the banner (none when it is not shown).
    int clearBelowBanner() const;

    QPointer<QWidget> m_main;
    QPointer<QWidget> m_banner;
    IndividualFormWindow *m_individual;
    FamilyFormWindow *m_family;
    PickerWindow *m_picker;
    bool m_familyPlaced = false;
};

} // namespace kinloft
