#pragma once
// Window flags shared by the program's small modal forms.

#include <Qt>

namespace kinloft {

// A dialog frame with a caption but no control box and no minimise or
// maximise buttons: the form closes only through its own buttons.
inline constexpr Qt::WindowFlags kFormWithoutControlBox =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace kinloft
