// Which menu items, icons and buttons are shown and enabled, decided
// without a window, and the commands the control table names.

#include "mainwindow/mainview.h"
#include "mainwindow/session.h"

#include "support/familybuilder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kinloft {
namespace {

// The expected state of one control with no file, with a file in memory, and with a file while
// printing; each state is visible then enabled, as shown, greyed and hidden spell out.
struct Case {
    const char *control;
    ControlState noFile;
    ControlState withFile;
    ControlState printing;
};

// Each control gets a fresh view whose flags are switched on in turn, so the printing state also
// has a file in memory. mnuindiedit and an unknown name are hidden in all three states.
TEST(MainView, ControlsFollowTheFileAndThePrintout) {
    const ControlState shown{true, true}, greyed{true, false}, hidden{false, false};
    const Case cases[] = {
        {"mnuloadpaf", shown, shown, shown}, // menu items go grey with the menu bar
        {"mnuloadpafapp", greyed, shown, shown},
        {"mnuloadsavepaf", greyed, shown, shown},
        {"mnupaf", greyed, shown, shown},
        {"mnupafdescscreen", greyed, shown, shown},
        {"mnupafascscreen", greyed, shown, shown},
        {"mnupafascprint", greyed, shown, shown},
        {"mnuindiancest", shown, shown, shown},
        {"mnupaftree", greyed, shown, shown},
        {"mnusetpage", shown, shown, shown},
        {"mnusettree", shown, shown, shown},
        {"mnuloadpreview", shown, shown, shown},
        {"mnuhelpabout", shown, shown, shown},
        {"Image2", shown, shown, greyed},
        {"Image24", greyed, shown, greyed},
        {"Image7", {false, false}, shown, greyed}, // hidden until a file is in memory
        {"Image22", {false, false}, shown, greyed},
        {"Image8", {false, false}, shown, greyed},
        {"Image12", {false, false}, shown, greyed},
        {"Image10", shown, shown, greyed},
        {"Image23", {false, false}, shown, greyed},
        {"mnusethebrew", shown, shown, shown},
        {"Image5", shown, shown, greyed},
        {"mnuindiedit", hidden, hidden, hidden},
        {"menubar", shown, shown, greyed},
        {"noSuchControl", hidden, hidden, hidden},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        MainView view;
        EXPECT_EQ(view.control(c.control), c.noFile);
        view.fileInMemory = true;
        EXPECT_EQ(view.control(c.control), c.withFile);
        view.printing = true;
        EXPECT_EQ(view.control(c.control), c.printing);
    }
}

// With a file loaded, every button starts out unusable; commandVisible, cancelVisible and
// closeDisplayEnabled then make them usable one at a time.
TEST(MainView, ButtonsAreShownByTheStateOfTheDisplay) {
    MainView view;
    view.fileInMemory = true;
    for (const char *name : {"Command2", "Command5", "Command8", "Command13", "cmdcancel",
                             "cmdcomp", "cmdundo", "cmdprintcancel", "mnupafclosescreen"})
        EXPECT_FALSE(view.control(name).visible && view.control(name).enabled) << name;
    view.commandVisible[5] = true;
    view.cancelVisible = true;
    view.closeDisplayEnabled = true;
    EXPECT_EQ(view.control("Command5"), (ControlState{true, true}));
    // Command8 is enabled but stays hidden, since only Command5 was made visible.
    EXPECT_EQ(view.control("Command8"), (ControlState{false, true}));
    EXPECT_EQ(view.control("cmdcancel"), (ControlState{true, true}));
    EXPECT_TRUE(view.control("mnupafclosescreen").enabled);
    // During a printout only Cancel Print takes a click.
    view.printing = true;
    view.printCancelVisible = true;
    // While printing, shown buttons stay visible but greyed; only cmdprintcancel is both shown and
    // enabled.
    EXPECT_EQ(view.control("Command5"), (ControlState{true, false}));
    EXPECT_EQ(view.control("cmdcancel"), (ControlState{true, false}));
    EXPECT_EQ(view.control("cmdprintcancel"), (ControlState{true, true}));
}

// Names in controlTable must be unique, and an entry with a double-click or other-button command
// must also have a plain click command.
TEST(MainView, EveryControlIsNamedOnceAndEveryRepeatHasAClick) {
    std::set<std::string> names;
    for (const ControlEntry &entry : controlTable()) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        if (entry.doubleClick != Command::none || entry.otherButton != Command::none)
            EXPECT_NE(entry.command, Command::none) << entry.name;
    }
}

TEST(MainView, TheSessionRunsTheCommandsOfTheTable) {
    test::ScriptedUi ui;
    OptionsHost host;
    Session session(ui, host);
    session.startUp();
    test::addPerson(session.db, 1, "Ann", "Lee", 'F');
    session.view.fileInMemory = true;

    // command returns true for commands the session carries out: the two lists become visible and
    // showDescendants sets the pending action.
    EXPECT_TRUE(session.command(Command::idList));
    EXPECT_TRUE(session.view.list2Visible);
    EXPECT_TRUE(session.command(Command::alphabeticList));
    EXPECT_TRUE(session.view.list3Visible);
    EXPECT_TRUE(session.command(Command::showDescendants));
    EXPECT_EQ(session.pendingAction, actionShowDescendants);
    // The window's own commands and controls without one are not the session's.
    for (Command command : {Command::quit, Command::printerSetup, Command::help, Command::none,
                            Command::menu})
        EXPECT_FALSE(session.command(command));

    // A file icon first ends a multiple branch save, as Cancel does; the
    // menu item does not.
    session.command(Command::saveBranchesRenumber);
    ASSERT_TRUE(session.view.cancelVisible);
    ui.files = {std::nullopt};
    session.command(Command::openFile, true);
    EXPECT_FALSE(session.view.cancelVisible);
    EXPECT_EQ(session.pendingAction, actionNone);
}

} // namespace
} // namespace kinloft
