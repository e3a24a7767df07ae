// Wiring of the main window: menus, icons, buttons and lists reach the
// Session, and the window shows the Session's view.

#include "charts/listtexts.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/qt/mainwindow.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::ScriptedUi;

// The sample path is built from the KINLOFT_SOURCE_DIR macro, so the data file is read from the
// source tree whatever directory the test runs in.
const std::string kSample = std::string(KINLOFT_SOURCE_DIR) + "/data/sample.ged";

// Each test gets a fresh script, options host, session and window. The window is shown at once, so
// isVisible checks on its children reflect the state the window rendered, not just a hidden top
// level.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : session(ui, host), window(session) { window.show(); }

    // findChild searches the whole object tree under the window by object name. On no match it
    // records a non-fatal failure naming the object and still returns nullptr, so callers that go
    // on to dereference the result guard it with ASSERT_NE first.
    template <class T> T *child(const char *name) {
        T *found = window.findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction *action(const char *name) { return child<QAction>(name); }
    QMenu *menu(const char *name) { return child<QMenu>(name); }
    QToolButton *icon(const char *name) { return child<QToolButton>(name); }
    // Reads a label's text with no null check, so a misspelled label name records the failure from
    // child and then dereferences nullptr.
    QString text(const char *label) { return child<QLabel>(label)->text(); }

    // Opens the sample through the File menu, its dialog answered by the script.
    void openSample() {
        // The path is queued before the menu item fires because the scripted UI answers the open
        // dialog from ui.files when the window asks for a file.
        ui.files.push_back(kSample);
        action("mnuloadpaf")->trigger();
        // ASSERT_TRUE inside a void helper returns only from this helper, so a failed load still
        // lets the calling test run on after recording the failure.
        ASSERT_TRUE(session.view.fileInMemory);
    }

    // Clicks line `row` of a list in the middle of its cell.
    void clickLine(QListView *list, int row, bool twice = false) {
        // scrollTo comes before visualRect because a row outside the viewport has a rectangle
        // outside it, and the click would land on nothing. Events go to the viewport, which is
        // where item views take their mouse input.
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        const QPoint centre = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        if (twice) {
            // The second click of a double click: press, double click, release.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
        }
    }

    // Members are built in declaration order, not initializer order. ui and host must stay above
    // session, and session above window, because each constructor receives the objects declared
    // before it.
    ScriptedUi ui;
    OptionsHost host;
    Session session;
    MainWindow window;
};

// Watches for the pop-up menu: once it opens, keeps the captions of its
// visible items ("-" for a separator) and closes it.
class PopupWatcher {
public:
    // The watcher must be created before the click that opens the menu, so polling has already
    // started when the menu appears. The timer fires every 20 ms until it finds a pop-up and keeps
    // firing inside whatever event loop is running.
    PopupWatcher() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // activePopupWidget returns the topmost open pop-up or nullptr. The qobject_cast also
            // yields nullptr for a pop-up that is not a QMenu, so such widgets are ignored and
            // polling continues.
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup) return;
            // Only visible actions are recorded, so items the window hides for the current
            // individual do not appear. Separators become "-", so a comparison checks the grouping
            // as well as the order.
            for (QAction *item : popup->actions())
                if (item->isVisible())
                    captions.push_back(item->isSeparator() ? "-" : item->text().toStdString());
            seen = true;
            // Stopping before closing makes each watcher capture exactly one menu, even if another
            // pop-up opens later in the same test.
            m_timer.stop();
            popup->close();
        });
        m_timer.start(20);
    }
    // Waits until the menu has been seen, or for the given time.
    bool waitForPopup(int milliseconds) {
        // qWaitFor keeps processing events while it waits, which lets the timer fire, and returns
        // false on timeout. Tests use that false result to prove that no menu opened within the
        // time given.
        return QTest::qWaitFor([this] { return seen; }, milliseconds);
    }

    bool seen = false;
    std::vector<std::string> captions;

private:
    // Declared last, the timer is destroyed first when the watcher goes out of scope. That stops
    // the polling before the lambda's captured this and the captions vector are gone.
    QTimer m_timer;
};

// Captions are compared with their '&' mnemonic markers included. An empty expected shortcut
// stands for no shortcut, because an empty QKeySequence converts to an empty string.
TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts) {
    struct Case {
        const char *name;
        const char *caption;
        const char *shortcut;
    };
    const Case cases[] = {
        {"mnuloadnewpaf", "Create &New Gedcom file", "Ctrl+N"},
        {"mnuloadpaf", "&Open Gedcom file ...", "Ctrl+O"},
        {"mnuloadpafapp", "App&end Gedcom file ...", "Ctrl+E"},
        {"mnuloadsavepaf", "&Save Gedcom file ...", "Ctrl+S"},
        {"mnuloadsavecomp", "Save &Compacted Gedcom file (no gaps)", ""},
        {"mnuloadsavebrret", "&retain ID numbers", ""},
        {"mnuloadsavebrone", "number ID from &1", "Ctrl+B"},
        {"mnuloadsavemultbrret", "retain ID numbers", ""},
        {"mnuloadsavemultbrone", "number ID from 1", ""},
        {"mnuloadexport", "Export &GEDCOM for other programs ...", ""},
        {"mnufilequit", "E&xit", "Ctrl+Q"},
        {"mnupafidord", "in ID &number order", ""},
        {"mnupafalphord", "in a&lphabetic order", "Ctrl+I"},
        {"mnupaftreescreen", "Display on &screen", "Ctrl+F"},
        {"mnupaftreeprint", "Send to &printer", ""},
        {"mnupafdescscreen", "Display on &screen", "Ctrl+D"},
        {"mnupafdescprint", "Send to &printer", ""},
        {"mnupafascscreen", "Display on &screen", "Ctrl+A"},
        {"mnupafascprint", "Send to &printer", ""},
        {"mnupafadd", "Add &New Individual", "Ctrl+Ins"},
        {"mnupafgroup", "Make &Family Group", "Ctrl+G"},
        {"mnupafrel", "Find &Relationship between ...", "Ctrl+R"},
        {"mnupafclosescreen", "&Close Tree Display", "Del"},
        {"mnupafprintlist", "Print index &list", ""},
        {"mnupafaddrscreen", "Display on &screen", ""},
        {"mnupafaddrprint", "Send to &printer", ""},
        {"mnuloadprinter", "Printer Set&up ... ", "Ctrl+U"},
        {"mnusetpage", "&Page Setup ...", "Ctrl+P"},
        {"mnusettree", "&Tree Definition ...", "Ctrl+T"},
        {"mnusetreset", "&Reset settings to program defaults", ""},
        {"mnusethebrew", "Religious/&Foreign Name Option ...", ""},
        {"mnusetremhigh", "Remove all 'highlight individual' tags", ""},
        {"mnusetremhide", "Remove all 'hide descendants' tags", ""},
        {"mnuquick1", "Session &1", "Ctrl+F1"},
        {"mnuquick2", "Session &2", "Ctrl+F2"},
        {"mnuquick3", "Session &3", "Ctrl+F3"},
        {"mnuhelpintr", "&Introduction to Help", "F1"},
        {"mnuhelpgetstart", "Getting &Started", "F2"},
        {"mnuhelpnewpaf", "Creating a &New Gedcom file", "F3"},
        {"mnuhelphebnam", "Religious/&Foreign Name Option", "Shift+F3"},
        {"mnuhelplink", "&Linking people in a Gedcom file", "F4"},
        {"mnuhelpprint", "&Printing/Displaying Trees or Data", "F5"},
        {"mnuhelptoolbar", "Tree and Program &Options", "Shift+F5"},
        {"mnuhelpsearch", "Searching for Relationships", "F6"},
        {"mnuhelpload", "Loading and Saving &Files", "F7"},
        {"mnuhelpdates", "&Date Formats", "F8"},
        {"mnuhelpabout", "About ......", "F12"},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE tags every failure in the loop body with the action's object name, so one
        // table row that fails can be told from the rest.
        SCOPED_TRACE(c.name);
        QAction *item = action(c.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), c.caption);
        EXPECT_EQ(item->shortcut().toString().toStdString(), c.shortcut);
    }

    // Menus are looked up by object name and compared on their titles. mnuindi is the individual
    // pop-up, which is found as a child of the window even though the menu bar does not carry it.
    const std::pair<const char *, const char *> menus[] = {
        {"mnuload", "&File"},
        {"mnupaf", "&Actions"},
        {"mnuset", "&Settings"},
        {"mnuquick", "&RididUvuvi"},
        {"mnuhelp", "&Help"},
        {"mnuloadsavebr", "Save &branch as Gedcom file"},
        {"mnuloadsavemultbr", "Save &multiple branches as Gedcom file"},
        {"mnupafid", "list &id numbers"},
        {"mnupafdesc", "Produce compact &descendants chart"},
        {"mnupafasc", "Produce &ancestry chart"},
        {"mnupafaddr", "Produce addre&ss list"},
        {"mnuindi", "Individual pop up"},
    };
    for (const auto &[name, title] : menus) {
        SCOPED_TRACE(name);
        ASSERT_NE(menu(name), nullptr);
        EXPECT_EQ(menu(name)->title().toStdString(), title);
    }

    // The menu bar holds the five menus in order; the pop-up menu is not on it.
    std::vector<std::string> bar;
    // entry->menu() is dereferenced without a check, so this loop assumes every action on the menu
    // bar opens a submenu.
    for (QAction *entry : window.menuBar()->actions())
        bar.push_back(entry->menu()->objectName().toStdString());
    EXPECT_EQ(bar,
              (std::vector<std::string>{"mnuload", "mnupaf", "mnuset", "mnuquick", "mnuhelp"}));
}

// Each icon must be a direct child of Picture2, have a non-null icon and carry the listed tooltip.
// Image16 is listed with an empty tooltip, so it is checked to have none.
TEST_F(MainWindowTest, ToolbarIconsAndButtonsCarryTheirTips) {
    const std::pair<const char *, const char *> icons[] = {
        {"Image2", "Start Data Input for a New File"},
        {"Image3", "Open Existing Gedcom File"},
        {"Image24", "Open Existing File and Append to data already in memory"},
        {"Image4", "Save Data and options to Gedcom file on Disk"},
        {"Image25", "Save Family Branch to File on Disk"},
        {"Image1", "Quit Program (warning if unsaved data changes)"},
        {"Image17", "Add details of a new individual"},
        {"Image21", "Link Individuals to form a Family Group"},
        {"Image6", "List Individuals in Numeric Order"},
        {"Image7", "List Individuals in Alphabetic Order"},
        {"Image18", "Print list of Individuals in the database"},
        {"Image22", "Search for relationships between individuals"},
        {"Image26", "Display Traditional Family Tree for ..."},
        {"Image9", "Display Compact Descendants Chart for ..."},
        {"Image8", "Display Ancestry Chart for ..."},
        {"Image11", "List Address and Phone Information"},
        {"Image12", "Select Items/Options to be included on charts and trees"},
        {"Image23", "Adjust Foreign Name Option"},
        {"Image5", "Printer Setup (printer, paper size, orientation)"},
        {"Image10", "Page Setup (margins, font name, size, and colour)"},
        {"Image16", ""},
    };
    for (const auto &[name, tip] : icons) {
        SCOPED_TRACE(name);
        QToolButton *button = icon(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip().toStdString(), tip);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->parentWidget()->objectName(), QStringLiteral("Picture2"));
    }

    struct Button {
        const char *name;
        const char *caption;
        const char *tip;
    };
    const Button buttons[] = {
        {"cmdcancel", "Cancel", "Cancel Process"},
        {"cmdundo", "Undo", "Cancel last name and try again"},
        {"cmdcomp", "Complete", "Click when all names entered"},
        {"cmdprintcancel", "Cancel Print", "Cancel current print job"},
    };
    for (const Button &b : buttons) {
        SCOPED_TRACE(b.name);
        auto *button = child<QPushButton>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), b.caption);
        EXPECT_EQ(button->toolTip().toStdString(), b.tip);
        // isHidden reports only an explicit hide, independent of whether the parent is shown, so
        // it checks that each button starts hidden in its own right.
        EXPECT_TRUE(button->isHidden());
    }
    // The Escape shortcut on cmdcancel is what lets the multiple-branch test end that process with
    // a key press.
    EXPECT_EQ(child<QPushButton>("cmdcancel")->shortcut(), QKeySequence(Qt::Key_Escape));
}

TEST_F(MainWindowTest, StartsWithoutAFileAndEnablesTheFileCommandsAfterALoad) {
    EXPECT_EQ(window.objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kinloft v4.00"));
    // kNoFileBanner and kStartBanner are the banner texts the view starts with before any file is
    // loaded.
    EXPECT_EQ(text("Label1").toStdString(), kNoFileBanner);
    EXPECT_EQ(text("Label2").toStdString(), kStartBanner);

    const char *const fileItems[] = {"mnuloadpafapp", "mnuloadsavepaf", "mnuloadsavecomp"};
    const char *const fileMenus[] = {"mnupaf", "mnuloadsavebr", "mnuloadsavemultbr"};
    const char *const fileIcons[] = {"Image24", "Image4", "Image25", "Image6", "Image7"};
    // Icons that appear only once a file is in memory.
    const char *const laterIcons[] = {"Image7",  "Image8",  "Image11", "Image21",
                                      "Image22", "Image23", "Image12"};
    for (const char *name : fileItems)
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    for (const char *name : fileMenus)
        EXPECT_FALSE(menu(name)->menuAction()->isEnabled()) << name;
    // Image7 is left out here because it is among the icons hidden before a load. Only the four
    // icons that are present but disabled are checked for isEnabled.
    for (const char *name : {"Image24", "Image4", "Image25", "Image6"})
        EXPECT_FALSE(icon(name)->isEnabled()) << name;
    for (const char *name : laterIcons)
        EXPECT_TRUE(icon(name)->isHidden()) << name;
    for (const char *name : {"Image2", "Image3", "Image1"})
        EXPECT_TRUE(icon(name)->isEnabled()) << name;
    EXPECT_FALSE(action("mnupafclosescreen")->isEnabled());
    EXPECT_TRUE(action("mnuloadnewpaf")->isEnabled());
    EXPECT_TRUE(action("mnusetreset")->isEnabled());
    EXPECT_TRUE(action("mnuhelpabout")->isEnabled());

    openSample();
    // The first transcript entry records the open dialog in the form open "filter" -> "chosen
    // path", which shows that the window passed kOpenFilter to the dialog and got the sample path
    // back.
    EXPECT_EQ(ui.transcript.front(),
              std::string("open \"") + kOpenFilter + "\" -> \"" + kSample + "\"");
    EXPECT_EQ(text("Label1").toStdString(), fileInMemoryBanner("sample.ged"));
    // After the load, Label2 is expected to show the action banner the session computed, not a
    // fixed text.
    EXPECT_EQ(text("Label2").toStdString(), session.view.actionBanner);
    for (const char *name : fileItems)
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    for (const char *name : fileMenus)
        EXPECT_TRUE(menu(name)->menuAction()->isEnabled()) << name;
    for (const char *name : fileIcons)
        EXPECT_TRUE(icon(name)->isEnabled()) << name;
    for (const char *name : laterIcons)
        EXPECT_FALSE(icon(name)->isHidden()) << name;

    // The load ends with the alphabetic list.
    auto *list3 = child<QListView>("List3");
    // The load switches to the alphabetic list, List3, and hides the ID-order list, List2.
    EXPECT_TRUE(list3->isVisible());
    EXPECT_FALSE(child<QListView>("List2")->isVisible());
    // rowCount is cast to size_t to compare with the vector size. Only the first row's text is
    // checked against the session, after the row counts have been found equal.
    ASSERT_EQ(static_cast<std::size_t>(list3->model()->rowCount()), session.view.list3Lines.size());
    EXPECT_EQ(list3->model()->index(0, 0).data().toString().toStdString(),
              session.view.list3Lines[0]);
}

TEST_F(MainWindowTest, ListCommandsShowTheirList) {
    openSample();
    auto *list2 = child<QListView>("List2");
    auto *list3 = child<QListView>("List3");

    // The ID-order command switches the visible list to List2. Its first line must equal
    // idOrderLine for individual 1, the line the chart code builds for that person.
    action("mnupafidord")->trigger();
    EXPECT_TRUE(list2->isVisible());
    EXPECT_FALSE(list3->isVisible());
    ASSERT_EQ(static_cast<std::size_t>(list2->model()->rowCount()), session.view.list2Lines.size());
    EXPECT_EQ(list2->model()->index(0, 0).data().toString().toStdString(),
              idOrderLine(session.db, 1));

    // The two list icons swap the visible list each way, just as the menu command does.
    QTest::mouseClick(icon("Image7"), Qt::LeftButton);
    EXPECT_TRUE(list3->isVisible());
    EXPECT_FALSE(list2->isVisible());
    QTest::mouseClick(icon("Image6"), Qt::LeftButton);
    EXPECT_TRUE(list2->isVisible());
    // After the click has been handled, the tool button must no longer report itself as pressed.
    EXPECT_FALSE(icon("Image6")->isDown());
}

TEST_F(MainWindowTest, HoverWritesTheHintLineAndTheEmptyPanelClearsIt) {
    // Enter events are sent straight to the controls instead of moving the real pointer, so the
    // test does not depend on where the cursor is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(icon("Image3"), &enter);
    EXPECT_EQ(text("Label3"), QStringLiteral("Open existing GEDCOM file"));
    // A move with no button held over the bare panel, Picture2, is expected to clear the hint
    // line.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(child<QWidget>("Picture2"), &move);
    EXPECT_EQ(text("Label3"), QString());

    QApplication::sendEvent(icon("Image5"), &enter);
    EXPECT_EQ(text("Label3"),
              QStringLiteral("Printer setup - Choose Printer, Paper Size and Orientation"));
    // Entering Label2, which is not a command control, also clears the hint.
    QApplication::sendEvent(child<QLabel>("Label2"), &enter);
    EXPECT_EQ(text("Label3"), QString());
    QApplication::sendEvent(icon("Image18"), &enter);
    EXPECT_EQ(text("Label3"),
              QStringLiteral("Print list of individuals in the database on the selected printer"));
    // Image16 has an empty tooltip but still writes a hint, so the hint text is not taken from the
    // tooltip.
    QApplication::sendEvent(icon("Image16"), &enter);
    EXPECT_EQ(text("Label3"), QStringLiteral("Help about the toolbar icons"));
}

TEST_F(MainWindowTest, AClickOnALineOpensThePopUpMenuForItsIndividual) {
    openSample();
    auto *list3 = child<QListView>("List3");
    // Row 3 of the alphabetic list is used. The expected individual is parsed from that line's own
    // text, so the test does not depend on which person sorts there.
    const int row = 3;
    const std::string line = session.view.list3Lines[row];

    PopupWatcher watcher;
    clickLine(list3, row);
    // The session's current individual, pop-up source and line text are already set when the click
    // returns, before the menu appears.
    EXPECT_EQ(session.currentIndividual, numberFromAlphabeticLine(line));
    EXPECT_EQ(session.popupSource, popupAlphabeticList);
    EXPECT_EQ(session.popupLineText, line);
    // The wait is generous because the menu is not opened during the click itself. The
    // double-click test shows that it waits for a possible second click.
    ASSERT_TRUE(watcher.waitForPopup(5000));

    const std::vector<std::string> expected = {"Show details",
                                               "-",
                                               "Show traditional family tree",
                                               "Show compact descendants chart",
                                               "Show ancestry chart",
                                               "-",
                                               "Find relationship with ....",
                                               "-",
                                               "Highlight individual on printout",
                                               "Hide individual's descendants"};
    EXPECT_EQ(watcher.captions, expected);
}

TEST_F(MainWindowTest, TheTagCaptionsFollowTheIndividualsTags) {
    openSample();
    action("mnupafidord")->trigger();
    // The tags are set straight in the database before the click, so the menu built for individual
    // 5 must read them when it opens.
    session.db.individual(5).printTags = 3;
    PopupWatcher watcher;
    clickLine(child<QListView>("List2"), 4); // individual 5
    ASSERT_TRUE(watcher.waitForPopup(5000));
    // The tagged menu still has ten visible items, so indices 8 and 9 are the last two, the tag
    // captions, which now read as their opposite commands.
    ASSERT_EQ(watcher.captions.size(), 10u);
    EXPECT_EQ(watcher.captions[8], "Remove highlight from individual");
    EXPECT_EQ(watcher.captions[9], "Show individual's descendants");
}

TEST_F(MainWindowTest, ADoubleClickOrAPendingActionShowsNoPopUpMenu) {
    openSample();
    auto *list2 = child<QListView>("List2");
    action("mnupafidord")->trigger();

    // Longer than the pop-up menu waits for a second click.
    const int wait = QApplication::doubleClickInterval() + 600;
    {
        // The inner block destroys the first watcher and stops its timer, so it cannot record a
        // menu belonging to the second click.
        PopupWatcher watcher;
        clickLine(list2, 6, true);
        EXPECT_FALSE(watcher.waitForPopup(wait));
        // In ID order row 6 is individual 7, so a double click still selects the individual even
        // though no menu opens.
        EXPECT_EQ(session.currentIndividual, 7);
    }

    // With a relationship search waiting for its first person the click
    // goes to that step instead.
    session.pendingAction = actionFindRelationFirst;
    PopupWatcher watcher;
    clickLine(list2, 9);
    EXPECT_FALSE(watcher.waitForPopup(wait));
    EXPECT_EQ(session.currentIndividual, 10);
}

TEST_F(MainWindowTest, BranchSaveCommandsReachTheSession) {
    openSample();
    // Each menu item is expected to put its own action code in session.pendingAction. Triggering
    // them in turn also shows that a later command replaces an earlier pending one.
    const std::pair<const char *, std::int16_t> items[] = {
        {"mnuloadsavebrone", actionSaveBranchRenumber},
        {"mnuloadsavebrret", actionSaveBranchKeepIds},
        {"mnuloadsavemultbrone", actionSaveBranchesRenumber},
        {"mnuloadsavemultbrret", actionSaveBranchesKeepIds},
    };
    for (const auto &[name, code] : items) {
        action(name)->trigger();
        EXPECT_EQ(session.pendingAction, code) << name;
    }
    // The branch icon: one branch with the left button, several with another.
    QTest::mouseClick(icon("Image25"), Qt::LeftButton);
    EXPECT_EQ(session.pendingAction, actionSaveBranchRenumber);
    EXPECT_FALSE(child<QPushButton>("cmdcancel")->isVisible());
    QTest::mouseClick(icon("Image25"), Qt::RightButton);
    EXPECT_EQ(session.pendingAction, actionSaveBranchesRenumber);
    EXPECT_TRUE(child<QPushButton>("cmdcancel")->isVisible());
}

TEST_F(MainWindowTest, MultipleBranchSaveShowsCancelWhichEscapeEnds) {
    openSample();
    action("mnuloadsavemultbrone")->trigger();
    EXPECT_EQ(session.pendingAction, actionSaveBranchesRenumber);
    auto *cancel = child<QPushButton>("cmdcancel");
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_TRUE(child<QPushButton>("cmdcomp")->isVisible());
    EXPECT_EQ(text("Label2").toStdString(), kBannerBranchesSaveRenumber);

    // Shortcuts are delivered only to the active window, so the test waits until the window is
    // active before sending Escape.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    // A button's shortcut clicks it a moment later.
    QTest::qWaitFor([&] { return cancel->isHidden(); }, 2000);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(text("Label2").toStdString(), kBannerMultipleBranchCancelled);
}

TEST_F(MainWindowTest, ClosingTheWindowAsksTheQuitQuestion) {
    ui.answers.push_back(Answer::no);
    // close() returns false when the close event is ignored. A No answer keeps the window open,
    // and the transcript shows the question's title, text, icon, default button and the answer
    // given.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(
        ui.transcript[0],
        "ask \"Last chance\": \"Are you sure you want to quit??\" [question, default No] -> No");

    // The STOP icon asks the same, and Yes ends the program.
    ui.answers.push_back(Answer::yes);
    // The STOP icon goes through the same question. After a Yes the window is no longer visible,
    // and the transcript holds exactly the two questions asked.
    QTest::mouseClick(icon("Image1"), Qt::LeftButton);
    EXPECT_EQ(ui.transcript.size(), 2u);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, CommandsOfAnOpenFileAreEnabled) {
    openSample();
    for (const char *name : {"mnupafidord", "mnupafalphord", "mnuloadsavebrone", "mnufilequit",
                             "mnupafadd", "mnupafgroup", "mnuindidetail", "mnuquick1",
                             "mnuhelpintr", "mnuhelpdates", "mnusethebrew", "mnupafprintlist",
                             "mnupafaddrscreen", "mnupafaddrprint"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    for (const char *name : {"Image17", "Image21", "Image16", "Image23", "Image18", "Image11"})
        EXPECT_TRUE(icon(name)->isEnabled()) << name;
}

TEST_F(MainWindowTest, OptionDialogsAndThePreviewItemReachTheSession) {
    openSample();
    for (const char *name : {"mnusettree", "mnusetpage"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    for (const char *name : {"Image12", "Image10"}) EXPECT_TRUE(icon(name)->isEnabled()) << name;
    // Each script answers one dialog: the tree options form returns false and the page setup form
    // returns cancel. Both are recorded as Cancel in the transcript.
    ui.treeOptionsScripts.push_back([](TreeOptionsForm &) { return false; });
    QTest::mouseClick(icon("Image12"), Qt::LeftButton);
    ui.pageSetupScripts.push_back([](PageSetupForm &) { return PageSetupEnd::cancel; });
    action("mnusetpage")->trigger();
    // Transcript entry 0 is the open dialog from openSample, so the two option dialogs are entries
    // 1 and 2.
    EXPECT_EQ(ui.transcript.size(), 3u);
    EXPECT_EQ(ui.transcript[1], "dialog \"Options for Printed Chart and Tree Displays\" -> Cancel");
    EXPECT_EQ(ui.transcript[2],
              "dialog \"Page Setup  -  Set Margins and Font for the Printed Output\" -> Cancel");

    // The File menu's check item shows the option and switches it.
    QAction *preview = action("mnuloadpreview");
    EXPECT_TRUE(preview->isCheckable());
    EXPECT_FALSE(preview->isChecked());
    // Triggering the check item turns the option on in the session and shows it checked.
    preview->trigger();
    EXPECT_TRUE(session.options.isSet(slot::printPreview));
    EXPECT_TRUE(preview->isChecked());
    // Changing the option straight in the session does not update the check mark by itself. It
    // follows only after render(), which copies the session's state into the window.
    session.options.setNumber(slot::printPreview, 0);
    window.render();
    EXPECT_FALSE(preview->isChecked());
}

TEST_F(MainWindowTest, EveryControlOfTheTableIsInTheWindowAndRendersItsState) {
    // Before any load, every control listed in the table must exist somewhere under the window as
    // some kind of QObject.
    for (const ControlEntry &entry : controlTable())
        EXPECT_NE(window.findChild<QObject *>(QString::fromUtf8(entry.name)), nullptr)
            << entry.name;
    openSample();
    for (const ControlEntry &entry : controlTable()) {
        const ControlState state = session.view.control(entry.name);
        // Widgets are tried before actions because menu items are QAction objects and not
        // QWidgets. Each one's enabled state must match what session.view.control reports for that
        // name.
        if (auto *widget = window.findChild<QWidget *>(QString::fromUtf8(entry.name)))
            EXPECT_EQ(widget->isEnabled(), state.enabled) << entry.name;
        else if (auto *item = window.findChild<QAction *>(QString::fromUtf8(entry.name)))
            EXPECT_EQ(item->isEnabled(), state.enabled) << entry.name;
    }
}

TEST_F(MainWindowTest, KeysPickALineAsAClickDoes) {
    openSample();
    auto *list3 = child<QListView>("List3");
    const int row = 5;
    // The person is parsed from row 5's line, so the check holds whatever the sample's alphabetic
    // order puts there.
    const std::int16_t person = numberFromAlphabeticLine(session.view.list3Lines[row]);

    // Ctrl+D, the line selected, then Space: the chart of that person.
    action("mnupafdescscreen")->trigger();
    ASSERT_EQ(session.pendingAction, actionShowDescendants);
    list3->setCurrentIndex(list3->model()->index(row, 0));
    QTest::keyClick(list3, Qt::Key_Space);
    EXPECT_EQ(session.chartSubject, person);
    EXPECT_TRUE(child<QListView>("List1")->isVisible());

    // With nothing pending, the Menu key and Shift+F10 open the pop-up menu.
    action("mnupafclosescreen")->trigger();
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        list3->setFocus();
        // Row 6 is used, not row 5, so the current individual must change to show that the key
        // acted on the current line.
        list3->setCurrentIndex(list3->model()->index(row + 1, 0));
        PopupWatcher watcher;
        QTest::keyClick(list3, key, modifiers);
        EXPECT_TRUE(watcher.waitForPopup(5000)) << key;
        EXPECT_EQ(session.currentIndividual,
                  numberFromAlphabeticLine(session.view.list3Lines[row + 1]));
    }
}

TEST_F(MainWindowTest, ANewChartStartsAtItsTop) {
    // A 640 by 300 window makes it likely that some chart in the sample is taller than List1 and
    // needs a scroll bar.
    window.resize(640, 300);
    openSample();
    auto *list1 = child<QListView>("List1");
    action("mnupafdescscreen")->trigger();
    clickLine(child<QListView>("List3"), 0);
    // Some subject of the sample has a chart longer than the window.
    for (int row = 1; list1->verticalScrollBar()->maximum() == 0 &&
                      row < static_cast<int>(session.view.list3Lines.size());
         ++row) {
        action("mnupafdescscreen")->trigger();
        clickLine(child<QListView>("List3"), row);
    }
    ASSERT_GT(list1->verticalScrollBar()->maximum(), 0) << "no chart of the sample scrolls";
    const std::int16_t subject = session.chartSubject;
    // The chart is scrolled to its bottom so that a later value of 0 shows the list was reset, not
    // merely left where it started.
    list1->verticalScrollBar()->setValue(list1->verticalScrollBar()->maximum());

    action("mnupafclosescreen")->trigger();
    // The toolbar's double click shows the last chart again.
    QTest::mouseDClick(icon("Image9"), Qt::LeftButton);
    EXPECT_EQ(session.chartSubject, subject);
    ASSERT_TRUE(list1->isVisible());
    EXPECT_EQ(list1->verticalScrollBar()->value(), 0);
}

TEST_F(MainWindowTest, TheIconsKeepTheirPlacesWhenCancelPrintAppears) {
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        window.resize(size);
        // The sample is loaded again for each window size, so both sizes start from the same
        // freshly loaded state.
        openSample();
        action("mnupafdescscreen")->trigger();
        clickLine(child<QListView>("List3"), 0);
        ASSERT_TRUE(child<QPushButton>("Command5")->isVisible());
        std::vector<QRect> before;
        // Geometries are stored in table order. The check below walks the table in the same order
        // with index i, which only works because both loops visit the same tool buttons.
        for (const ControlEntry &entry : controlTable())
            if (auto *item = window.findChild<QToolButton *>(QString::fromUtf8(entry.name)))
                before.push_back(item->geometry());
        // Cancel Print is shown by setting the view flag directly and re-rendering, without
        // starting a print.
        session.view.printCancelVisible = true;
        window.render();
        ASSERT_TRUE(child<QPushButton>("cmdprintcancel")->isVisible());
        std::size_t i = 0;
        for (const ControlEntry &entry : controlTable())
            if (auto *item = window.findChild<QToolButton *>(QString::fromUtf8(entry.name)))
                EXPECT_EQ(item->geometry(), before[i++]) << entry.name;
        // Cancel Print covers no icon.
        const QRect cancel = child<QPushButton>("cmdprintcancel")->geometry();
        for (const QRect &icon : before)
            EXPECT_FALSE(cancel.intersects(icon));
        session.view.printCancelVisible = false;
    }
}

TEST_F(MainWindowTest, TheIconsKeepTheirPlaceAndSizeWhateverButtonsShow) {
    // The buttons each display and process shows, alone and together.
    struct Case {
        const char *what;
        // commands are indexes into view.commandVisible. process shows Cancel, Undo and Complete
        // together.
        std::vector<int> commands;
        bool process;
        bool printCancel;
    };
    const Case cases[] = {
        {"family group", {}, true, false},
        {"compact chart", {2, 5, 8, 13}, false, false},
        {"ancestry chart", {1, 7, 10, 13}, false, false},
        {"tree", {4, 6, 13}, false, false},
        {"address list", {3, 11, 12}, false, false},
        {"compact chart printing", {2, 5, 8}, false, true},
        {"family group over a chart", {2, 5, 8, 13}, true, false},
    };
    // A hidden icon is recorded as an empty QRect, so an icon that appears or disappears also
    // counts as moving.
    auto icons = [&] {
        std::vector<QRect> places;
        for (const ControlEntry &entry : controlTable())
            if (auto *item = window.findChild<QToolButton *>(QString::fromUtf8(entry.name)))
                places.push_back(item->isVisible() ? item->geometry() : QRect());
        return places;
    };
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        openSample();
        const std::vector<QRect> before = icons();
        // The panel height is read after the load and is used as the bottom bound for every button
        // in every case.
        const int panelHeight = child<QWidget>("Picture2")->height();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            for (int n : c.commands)
                session.view.commandVisible[static_cast<std::size_t>(n)] = true;
            session.view.cancelVisible = session.view.undoVisible =
                session.view.completeVisible = c.process;
            session.view.printCancelVisible = c.printCancel;
            window.render();
            EXPECT_EQ(icons(), before);
            // Every button shown is whole, inside the panel above the hint
            // line, and covers no icon and no other button.
            std::vector<QRect> buttons;
            for (QPushButton *b : child<QWidget>("Picture2")->findChildren<QPushButton *>())
                if (b->isVisible()) buttons.push_back(b->geometry());
            const QRect hintLine = child<QLabel>("Label3")->geometry();
            // The expected number of buttons is the listed commands, plus 3 for a process, plus 1
            // for Cancel Print. For example, "compact chart printing" gives 3 + 0 + 1 = 4.
            EXPECT_EQ(buttons.size(), c.commands.size() + (c.process ? 3 : 0) + (c.printCancel ? 1 : 0));
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                EXPECT_GE(buttons[i].left(), 0);
                // Button geometries are in Picture2's coordinates, so these bounds hold only while
                // the panel starts at the left edge and runs the width of the central widget.
                EXPECT_LE(buttons[i].right(), window.centralWidget()->width());
                EXPECT_LE(buttons[i].bottom(), panelHeight);
                EXPECT_FALSE(buttons[i].intersects(hintLine));
                for (const QRect &icon : before)
                    EXPECT_FALSE(buttons[i].intersects(icon));
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(buttons[i].intersects(buttons[j]));
            }
            // Every flag is cleared after each case so the next case shows only its own buttons.
            session.view.commandVisible = {};
            session.view.cancelVisible = session.view.undoVisible =
                session.view.completeVisible = session.view.printCancelVisible = false;
        }
        // A final render leaves the window idle before the next size is tried.
        window.render();
    }
}

TEST_F(MainWindowTest, AHintGoesWithTheControlUnderThePointer) {
    openSample();
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // Leaving a control takes its hint away.
    QApplication::sendEvent(icon("Image5"), &enter);
    EXPECT_FALSE(text("Label3").isEmpty());
    // A Leave event on the control that wrote the hint clears it.
    QApplication::sendEvent(icon("Image5"), &leave);
    EXPECT_EQ(text("Label3"), QString());

    // A button that goes away under the pointer takes its hint with it.
    session.view.completeVisible = true;
    window.render();
    QApplication::sendEvent(child<QPushButton>("cmdcomp"), &enter);
    EXPECT_EQ(text("Label3"),
              QStringLiteral("All names are now entered - display Family form for the new group"));
    // Hiding Complete while the pointer is over it must also clear its hint. The hint is cleared
    // during render, without any Leave event.
    session.view.completeVisible = false;
    window.render();
    EXPECT_EQ(text("Label3"), QString());

    // Print Chart's hint does not outlive its chart when another file comes.
    session.view.commandVisible[7] = true;
    window.render();
    QApplication::sendEvent(child<QPushButton>("Command7"), &enter);
    EXPECT_EQ(text("Label3"), QStringLiteral("Print ancestry chart on selected printer"));
    // Loading a file again hides the Print Chart button and must clear the hint it left.
    openSample();
    EXPECT_FALSE(child<QPushButton>("Command7")->isVisible());
    EXPECT_EQ(text("Label3"), QString());

    // A control that stays keeps its hint through a command.
    QApplication::sendEvent(icon("Image5"), &enter);
    // Image5 stays visible through the list command, so its hint survives the render that command
    // causes.
    action("mnupafidord")->trigger();
    EXPECT_EQ(text("Label3"),
              QStringLiteral("Printer setup - Choose Printer, Paper Size and Orientation"));
}

TEST_F(MainWindowTest, TheAddressListShowsInTheChartListWithItsButtons) {
    openSample();
    // The address list is shown in List1, the chart list, and List3 is hidden while it is up.
    QTest::mouseClick(icon("Image11"), Qt::LeftButton);
    auto *list1 = child<QListView>("List1");
    ASSERT_TRUE(list1->isVisible());
    EXPECT_FALSE(child<QListView>("List3")->isVisible());
    EXPECT_EQ(list1->model()->rowCount(), static_cast<int>(session.view.list1Lines.size()));
    // Only the second line's first five characters are checked, and they must be spaces.
    EXPECT_EQ(list1->model()->index(1, 0).data().toString().left(5), QStringLiteral("     "));
    EXPECT_EQ(text("Label2").toStdString(), kBannerAddressComplete);
    struct Button {
        const char *name;
        const char *caption;
        const char *toolTip;
    };
    const Button buttons[] = {{"Command3", "Close Display", kCloseDisplayToolTip},
                              {"Command11", "Save as Text File", kSaveAddressesToolTip},
                              {"Command12", "Print Addresses", kPrintAddressesToolTip}};
    for (const Button &b : buttons) {
        auto *button = child<QPushButton>(b.name);
        EXPECT_TRUE(button->isVisible()) << b.name;
        EXPECT_EQ(button->text().toStdString(), b.caption);
        EXPECT_EQ(button->toolTip().toStdString(), b.toolTip);
    }
    EXPECT_EQ(icon("Image11")->toolTip().toStdString(), kAddressIconToolTip);
    EXPECT_EQ(icon("Image18")->toolTip().toStdString(), kIndexIconToolTip);

    // Print Addresses asks first; No prints nothing.
    ui.answers.push_back(Answer::no);
    QTest::mouseClick(child<QPushButton>("Command12"), Qt::LeftButton);
    EXPECT_EQ(text("Label2").toStdString(), kBannerAddressPrintDeclined);

    // Close Display hides List1 along with the address buttons and brings the alphabetic list
    // back.
    QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_FALSE(list1->isVisible());
    EXPECT_TRUE(child<QListView>("List3")->isVisible());
    EXPECT_FALSE(child<QPushButton>("Command12")->isVisible());
}

TEST_F(MainWindowTest, TheIndividualFormPrintButtonAsksBeforePrinting) {
    openSample();
    session.showIndividualDetails(1);
    QWidget *form = nullptr;
    // The details form is looked for among the top-level widgets because it is not a child of the
    // main window. If several are named Form3, the last one found is used.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("Form3")) form = top;
    ASSERT_NE(form, nullptr);
    auto *print = form->findChild<QPushButton *>(QStringLiteral("Command4"));
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled());
    // A Cancel answer stops the print, and the last transcript entry records the question with OK
    // as its default.
    ui.answers.push_back(Answer::cancel);
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_FALSE(ui.transcript.empty());
    EXPECT_EQ(ui.transcript.back(), "ask \"Confirm Print\": \"Print details of individual (and "
                                    "family) ?\" [question, default OK] -> Cancel");
}

} // namespace
} // namespace kinloft
