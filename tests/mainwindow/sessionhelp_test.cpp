// Help items shown through the message port, the RididUvuvi sessions and
// the rule that brings the tutor window to the front.

#include "help/helptopics.h"
#include "help/tutor.h"
#include "mainwindow/session.h"
#include "support/familybuilder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::ScriptedUi;

class SessionHelpTest : public ::testing::Test {
protected:
    SessionHelpTest() : session(ui, host) {
        session.startUp();
        session.tutorToFront = [this](TutorMove move) { moves.push_back(move); };
    }

    // What the message boxes of an item would show, in order.
    static std::vector<std::string> expectedBoxes(const char *name) {
        std::vector<std::string> lines;
        for (const HelpBox &box : helpItem(name)->boxes)
            lines.push_back("tell \"" + box.caption + "\": \"" + box.text + "\" [information]");
        return lines;
    }

    ScriptedUi ui;
    OptionsHost host;
    Session session;
    std::vector<TutorMove> moves;
};

TEST_F(SessionHelpTest, EveryItemShowsItsBoxesInOrder) {
    for (const HelpItem &item : helpTexts().items) {
        SCOPED_TRACE(item.name);
        ui.transcript.clear();
        session.showHelp(item.name);
        EXPECT_EQ(ui.transcript, expectedBoxes(item.name.c_str()));
    }
    // The toolbar's help icon, and a control without help.
    ui.transcript.clear();
    session.showHelp("Image16");
    EXPECT_EQ(ui.transcript, expectedBoxes("mnuhelptoolbar"));
    ui.transcript.clear();
    session.showHelp("Image2");
    EXPECT_TRUE(ui.transcript.empty());
}

TEST_F(SessionHelpTest, TutorComesForwardAfterEveryHelpBoxOnlyWhileASessionRuns) {
    session.showHelp("mnuhelpnewpaf");
    EXPECT_EQ(session.view.tutorRaises, 0u);
    EXPECT_TRUE(moves.empty());

    session.command(Command::tutorSession1);
    session.showHelp("mnuhelpnewpaf"); // two boxes
    EXPECT_EQ(session.view.tutorRaises, 2u);
    EXPECT_EQ(moves, (std::vector<TutorMove>{TutorMove::none, TutorMove::none}));

    session.closeTutor();
    session.showHelp("mnuhelpintr");
    EXPECT_EQ(session.view.tutorRaises, 2u);
}

TEST_F(SessionHelpTest, SessionsStartReplaceAndClose) {
    EXPECT_FALSE(session.tutorActive);
    EXPECT_FALSE(session.view.tutorVisible);
    EXPECT_EQ(session.view.tutorCaption, "RididUvuvi");

    EXPECT_TRUE(session.command(Command::tutorSession1));
    EXPECT_TRUE(session.tutorActive);
    EXPECT_TRUE(session.view.tutorVisible);
    EXPECT_EQ(session.view.tutorCaption,
              "RididUvuvi - Session 1 - Starting Off and Entering Data on Individuals");
    EXPECT_EQ(session.view.tutorText, tutorText(*tutorSession(1)));
    const unsigned first = session.view.tutorRevision;

    // A running session gives way to the next one.
    EXPECT_TRUE(session.command(Command::tutorSession3));
    EXPECT_TRUE(session.tutorActive);
    EXPECT_EQ(session.view.tutorCaption, "RididUvuvi - Session 3 - Using the Program's Functions");
    EXPECT_EQ(session.view.tutorText.substr(0, 4), "17  ");
    EXPECT_GT(session.view.tutorRevision, first);

    session.closeTutor();
    EXPECT_FALSE(session.tutorActive);
    EXPECT_FALSE(session.view.tutorVisible);
    // Closed, the window keeps its last session until the next one.
    EXPECT_EQ(session.view.tutorCaption, "RididUvuvi - Session 3 - Using the Program's Functions");
}

TEST_F(SessionHelpTest, ListsMoveTheTutorBesideThem) {
    test::addPerson(session.db, 1, "Ann", "Lee", 'F');
    session.view.fileInMemory = true;
    session.command(Command::tutorSession2);
    moves.clear();
    session.command(Command::idList);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), TutorMove::besideList);
    session.command(Command::alphabeticList);
    EXPECT_EQ(moves.back(), TutorMove::besideList);
    EXPECT_EQ(session.view.tutorMove, TutorMove::besideList);
    // Other commands leave it where it is.
    session.command(Command::closeDisplay);
    EXPECT_EQ(moves.back(), TutorMove::none);
}

TEST_F(SessionHelpTest, PanelClickAndQuitTouchTheTutor) {
    session.bringTutorForward();
    EXPECT_EQ(session.view.tutorRaises, 0u);
    session.command(Command::tutorSession1);
    session.bringTutorForward();
    EXPECT_EQ(session.view.tutorRaises, 1u);

    // No to the quit question keeps it; Yes closes it with the program.
    ui.answers = {Answer::no, Answer::yes};
    EXPECT_FALSE(session.quit());
    EXPECT_TRUE(session.view.tutorVisible);
    EXPECT_TRUE(session.quit());
    EXPECT_FALSE(session.view.tutorVisible);
}

TEST(HelpControls, MenuItemsAndTheHelpIconShowHelp) {
    // Every main window help item, About and the icon run the help command.
    for (const HelpItem *item : helpItemsOf("Form1")) {
        SCOPED_TRACE(item->name);
        bool found = false;
        for (const ControlEntry &entry : controlTable())
            if (item->name == entry.name) {
                found = true;
                EXPECT_EQ(entry.command, Command::help);
            }
        EXPECT_TRUE(found);
    }
    MainView view;
    EXPECT_TRUE(view.control("Image16").enabled);
    EXPECT_TRUE(view.control("mnuquick2").enabled);
}

} // namespace
} // namespace kinloft
