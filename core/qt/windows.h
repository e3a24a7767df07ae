#pragma once
// What every window of the program keeps to: the frames of its forms and
// dialogs, and a place inside the screen's available area.

#include <Qt>

class QObject;
class QWidget;

namespace kinloft {

// A dialog frame with a caption but no control box and no minimise or
// maximise buttons: the form closes only through its own buttons.
inline constexpr Qt::WindowFlags kFormWithoutControlBox =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// A dialog frame with a caption and a close button only, for windows whose
// close has a safe meaning (it is their Close or Cancel).
inline constexpr Qt::WindowFlags kDialogWithCloseButton =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Moves a window so that its frame lies inside the available area of its
// screen (a window larger than that keeps its top left corner inside).
void keepOnScreen(QWidget *window);
// From now on every window of the application is kept on its screen each
// time it is shown; the watcher is a child of `owner`.
void keepWindowsOnScreen(QObject *owner);

} // namespace kinloft
