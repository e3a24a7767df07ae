#pragma once
// The RididUvuvi window (Form16): its texts, the text of a session and
// where the window goes and how its controls lie when it is resized or
// moved beside the forms.

#include "help/helptopics.h"

#include <string>

namespace kinloft {

inline constexpr const char *kTutorDesignCaption = "RididUvuvi";
inline constexpr const char *kTutorCloseCaption = "Close";
// The window as designed, in twips, at the lower left of the screen.
inline constexpr int kTutorDesignWidth = 3705;
inline constexpr int kTutorDesignHeight = 3690;

// The session numbered `number` (1 to 3), nullptr for another number.
const TutorSession *tutorSession(int number);

// What the window shows for a session: its note (when it has one) and its
// steps, each after an empty line.
std::string tutorText(const TutorSession &session);

struct TutorRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TutorRect &) const = default;
};

// The window resized to `width` by `height`: never lower or narrower than
// six text heights (the height of "XXX"), the text box and the Close button
// placed for that size.
struct TutorLayout {
    int width = 0;
    int height = 0;
    TutorRect text;  // Text1
    int buttonX = 0; // Command1
    int buttonY = 0;
};
TutorLayout tutorLayout(int width, int height, int textHeight, int buttonHeight);

// Where the window goes when something else is shown beside it.
enum class TutorMove {
    none,
    // A background list was built: its right edge at 0.9 of the main
    // window's width.
    besideList,
    // The Individual Form was shown: as wide as the main window less the
    // form, at the left edge.
    besideIndividualForm,
    // The Family Form was shown: from the form's right edge to the main
    // window's right edge.
    besideFamilyForm,
};

// The window's frame `tutor` moved for `move`; `form` is the frame of the
// form shown (unused for a list).
TutorRect tutorMoved(TutorMove move, const TutorRect &tutor, int mainWidth, const TutorRect &form);

} // namespace kinloft
