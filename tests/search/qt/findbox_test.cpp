// The Find person box in the main window, from the keyboard alone: Ctrl+K
// opens it, the results follow the typing, Down and Enter pick, and the
// pick completes the chart that was waiting for a name.

#include "mainwindow/qt/mainwindow.h"
#include "search/searchtexts.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace kinloft {
namespace {

const std::string kSample = std::string(KINLOFT_SOURCE_DIR) + "/data/sample.ged";

class FindBoxTest : public ::testing::Test {
protected:
    // The sample path is queued before the load item fires, because the load asks the open-file
    // dialog, and ScriptedUi throws logic_error when its files queue is empty.
    FindBoxTest() : session(ui, host), window(session) {
        window.show();
        ui.files.push_back(kSample);
        window.findChild<QAction *>("mnuloadpaf")->trigger();
    }
    // A missing child is recorded as a non-fatal failure that names the object, and null is still
    // returned, so a caller that goes on using the pointer must check it first, as the menu test
    // does with ASSERT_NE.
    template <class T> T *child(const char *name) {
        T *found = window.findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QWidget *box() { return child<QWidget>("findBox"); }
    QLineEdit *text() { return child<QLineEdit>("findText"); }
    QListWidget *list() { return child<QListWidget>("findList"); }
    // The shortcut only reaches a window that is active, hence the wait; processEvents then lets
    // the key take effect before the caller looks at the box.
    void pressCtrlK() {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
        QApplication::processEvents();
    }

    // Members are built in declaration order, so session is built from ui and host that already
    // exist, and window from session.
    test::ScriptedUi ui;
    OptionsHost host;
    Session session;
    MainWindow window;
};

TEST_F(FindBoxTest, TheMenuItemSitsAfterFindRelationship) {
    QAction *item = child<QAction>("mnupaffind");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Find &person ...");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    const QList<QAction *> items = child<QMenu>("mnupaf")->actions();
    const auto at = items.indexOf(item);
    ASSERT_GT(at, 0);
    EXPECT_EQ(items[at - 1]->objectName().toStdString(), "mnupafrel");
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(FindBoxTest, KeyboardPickDuringAPendingChartShowsThatPersonsChart) {
    // A chart can only be pending with a file loaded, and the descendants item leaves
    // actionShowDescendants pending until a person is picked.
    ASSERT_TRUE(session.view.fileInMemory);
    child<QAction>("mnupafdescscreen")->trigger();
    ASSERT_EQ(session.pendingAction, actionShowDescendants);

    pressCtrlK();
    ASSERT_TRUE(box()->isVisible());
    EXPECT_TRUE(text()->hasFocus());
    QTest::keyClicks(text(), "ridl");
    // The expected rows come from session.findPeople on the same text, so the list is checked
    // against the session's own search rather than against fixed names; at least two hits are
    // needed for the Down step below.
    const FindResult expected = session.findPeople("ridl");
    ASSERT_GE(expected.people.size(), 2u);
    ASSERT_EQ(list()->count(), static_cast<int>(expected.people.size()));
    for (int row = 0; row < list()->count(); ++row)
        EXPECT_EQ(list()->item(row)->text().toStdString(),
                  expected.people[static_cast<std::size_t>(row)].line);
    EXPECT_EQ(list()->currentRow(), 0);

    // Row 0 is current after typing, so one Down moves to row 1 and Return picks people[1], whose
    // number must become the pending chart's subject.
    QTest::keyClick(text(), Qt::Key_Down);
    QTest::keyClick(text(), Qt::Key_Return);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.chartSubject, expected.people[1].number);
    EXPECT_TRUE(session.view.list1Visible);
}

TEST_F(FindBoxTest, NoMatchIsSaidAndEscapeCloses) {
    pressCtrlK();
    ASSERT_TRUE(box()->isVisible());
    QTest::keyClicks(text(), "qqqq");
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(child<QLabel>("findStatus")->text().toStdString(), noMatchText("qqqq"));
    QTest::keyClick(text(), Qt::Key_Return); // nothing to pick
    EXPECT_TRUE(box()->isVisible());
    QTest::keyClick(text(), Qt::Key_Escape);
    EXPECT_FALSE(box()->isVisible());

    // Opened again, the last text is selected, so typing replaces it.
    pressCtrlK();
    ASSERT_TRUE(box()->isVisible());
    EXPECT_EQ(text()->selectedText().toStdString(), "qqqq");
}

} // namespace
} // namespace kinloft
