// Wiring of the relationship search in the main window: the menu item, the
// toolbar icon with its double click and the pop-up item reach the Session,
// and the picks made in the lists run the search.

#include "mainwindow/qt/mainwindow.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include <string>

namespace kinloft {
namespace {

using test::ScriptedUi;

const std::string kSample = std::string(KINLOFT_SOURCE_DIR) + "/data/sample.ged";

class RelationWindowTest : public ::testing::Test {
protected:
    RelationWindowTest() : session(ui, host), window(session) { window.show(); }

    template <class T> T *child(const char *name) {
        T *found = window.findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string banner() { return child<QLabel>("Label2")->text().toStdString(); }

    void openSample() {
        ui.files.push_back(kSample);
        child<QAction>("mnuloadpaf")->trigger();
        ASSERT_TRUE(session.view.fileInMemory);
        child<QAction>("mnupafidord")->trigger();
    }

    // Clicks the ID-order line of individual n.
    void clickPerson(int n) {
        auto *list = child<QListView>("List2");
        const QModelIndex index = list->model()->index(n - 1, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        EXPECT_EQ(session.currentIndividual, n);
    }

    ScriptedUi ui;
    OptionsHost host;
    Session session;
    MainWindow window;
};

TEST_F(RelationWindowTest, MenuItemAndTwoPicksRunTheSearch) {
    openSample();
    QAction *menuItem = child<QAction>("mnupafrel");
    ASSERT_TRUE(menuItem->isEnabled());
    EXPECT_EQ(menuItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_TRUE(child<QAction>("mnuindifind")->isEnabled());

    menuItem->trigger();
    EXPECT_EQ(banner(), kBannerRelationStart);
    clickPerson(1);
    EXPECT_EQ(banner(), relationFirstPickedBanner(relationName(session.db, 1)));
    const std::size_t before = ui.transcript.size();
    clickPerson(2);
    ASSERT_EQ(ui.transcript.size(), before + 1);
    EXPECT_EQ(ui.transcript.back(),
              "tell \"Selections are married/partners\": \"" + relationName(session.db, 1) +
                  " and " + relationName(session.db, 2) + " are married/partners.\" [information]");
    EXPECT_EQ(banner(), kBannerRelationCompleted);
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(RelationWindowTest, ToolbarIconClickAndDoubleClick) {
    openSample();
    QToolButton *icon = child<QToolButton>("Image22");
    ASSERT_TRUE(icon->isEnabled());
    EXPECT_TRUE(icon->isVisible());

    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(session.pendingAction, actionFindRelationFirst);
    EXPECT_EQ(banner(), kBannerRelationStart);
    EXPECT_FALSE(icon->isDown());
    clickPerson(3);
    clickPerson(3);
    EXPECT_EQ(banner(), kBannerRelationCancelled);

    // A double click as the mouse makes it: press, release, press, double
    // click, release. The first click starts the search, the double click
    // takes individual 3 again as first person.
    QTest::mouseClick(icon, Qt::LeftButton);
    QTest::mouseDClick(icon, Qt::LeftButton);
    QTest::mouseRelease(icon, Qt::LeftButton);
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);
    EXPECT_EQ(session.relationFirst, 3);
    EXPECT_EQ(banner(), relationFirstPickedBanner(relationName(session.db, 3)));
    EXPECT_FALSE(icon->isDown());
}

TEST_F(RelationWindowTest, PopUpItemTakesTheClickedName) {
    openSample();
    session.currentIndividual = 4;
    session.popupSource = popupIdList;
    child<QAction>("mnuindifind")->trigger();
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);
    EXPECT_EQ(banner(), relationFirstPickedBanner(relationName(session.db, 4)));
}

} // namespace
} // namespace kinloft
