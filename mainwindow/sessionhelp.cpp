// Help and the RididUvuvi: the help items of every window, shown through the
// message port, and the tutor window's sessions.

#include "mainwindow/session.h"

#include "help/helptopics.h"
#include "help/tutor.h"

namespace kinloft {

void Session::showHelp(const std::string &controlName) {
    const HelpItem *item = helpItem(controlName);
    if (!item) return;
    for (const HelpBox &box : item->boxes) {
        m_ui.tell({box.caption, box.text, MessageIcon::information});
        raiseTutor();
    }
}

void Session::startTutor(int number) {
    const TutorSession *session = tutorSession(number);
    if (!session) return;
    // A session already running gives way to the new one.
    view.tutorVisible = false;
    view.tutorCaption = session->tutorCaption;
    view.tutorText = tutorText(*session);
    ++view.tutorRevision;
    tutorActive = true;
    view.tutorVisible = true;
}

void Session::closeTutor() {
    tutorActive = false;
    view.tutorVisible = false;
}

void Session::bringTutorForward() {
    raiseTutor();
}

} // namespace kinloft
