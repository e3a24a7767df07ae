/*
 * Works out the tutor window's session texts, control layout and moved frame as plain numbers,
 * without any widgets.
 */
#include "help/tutor.h"

#include <algorithm>
#include <cmath>

namespace kinloft {

namespace {

int scaled(double factor, int length) {
    // Rounds to the nearest pixel: scaled(0.93, 247) is 230.
    return static_cast<int>(std::lround(factor * length));
}

} // namespace

const TutorSession *tutorSession(int number) {
    for (const TutorSession &session : helpTexts().sessions)
        if (session.number == number) return &session;
    return nullptr;
}

std::string tutorText(const TutorSession &session) {
    std::string text = session.note;
    for (const std::string &step : session.steps) {
        // Without a note the first step starts the text; each later part comes after an empty
        // line.
        if (!text.empty()) text += "\r\n\r\n";
        text += step;
    }
    return text;
}

TutorLayout tutorLayout(int width, int height, int textHeight, int buttonHeight) {
    TutorLayout layout;
    layout.width = std::max(width, 6 * textHeight);
    layout.height = std::max(height, 6 * textHeight);
    const int w = layout.width;
    const int h = layout.height;
    // With 247 by 246, text height 16 and button height 24: text at x 12, width 230, height 246 -
    // 48 - 32 = 166; button at x 99, y 246 - 36 - 32 = 178.
    layout.text = {scaled(0.05, w), 0, scaled(0.93, w),
                   std::max(0, h - 2 * buttonHeight - 2 * textHeight)};
    layout.buttonX = scaled(0.4, w);
    layout.buttonY = h - scaled(1.5, buttonHeight) - 2 * textHeight;
    return layout;
}

TutorRect tutorMoved(TutorMove move, const TutorRect &tutor, int mainWidth, const TutorRect &form) {
    TutorRect moved = tutor;
    // Each move changes only x and width. besideList with a main width of 800 and a tutor 247 wide
    // puts x at 720 - 247 = 473.
    switch (move) {
    case TutorMove::none:
        break;
    case TutorMove::besideList:
        moved.x = scaled(0.9, mainWidth) - tutor.width;
        break;
    case TutorMove::besideIndividualForm:
        moved.x = 0;
        moved.width = mainWidth - form.width;
        break;
    case TutorMove::besideFamilyForm:
        moved.x = form.x + form.width;
        moved.width = mainWidth - moved.x;
        break;
    }
    return moved;
}

} // namespace kinloft
