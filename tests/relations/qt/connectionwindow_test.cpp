// The connection window with the real dialogs: the result box offers it,
// the window lists the chain with its marks, and a click on a line goes to
// the session's name selection (a pending chart is drawn for that person,
// or the pop-up menu opens for him).

#include "mainwindow/qt/mainwindow.h"
#include "mainwindow/qt/qtsessionui.h"
#include "relations/qt/connectionwindow.h"
#include "relations/relationfamilies.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

namespace kinloft {
namespace {

// The first test's expected names and numbers (30, 19, 9, 8, 1) depend on this sample file, found
// through KINLOFT_SOURCE_DIR, which the build must define.
const std::string kSample = std::string(KINLOFT_SOURCE_DIR) + "/data/sample.ged";

// Converts Qt text so that EXPECT_EQ can compare it with string literals and print both sides when
// they differ.
std::string str(const QString &text) {
    return text.toStdString();
}

// Answers every message box that opens: with the button captioned
// `choice` where the box has one, else with O.K. The titles are noted.
class BoxAnswerer {
public:
    // A message box blocks the test inside its own event loop, so a timer polling every 20 ms is
    // what answers it; the timer runs as long as the answerer lives, which is why each test keeps
    // one inside a block around a single search.
    explicit BoxAnswerer(std::string choice) : m_choice(std::move(choice)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }
    std::vector<std::string> titles;
    std::vector<std::string> offers;

private:
    // Boxes that are not modal message boxes are ignored. Only action-role buttons count as
    // offers; with the choice "" none of them match, so O.K. is pressed.
    void answer() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        titles.push_back(str(box->windowTitle()));
        QAbstractButton *press = box->button(QMessageBox::Ok);
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) != QMessageBox::ActionRole) continue;
            offers.push_back(str(button->text()));
            if (str(button->text()) == m_choice) press = button;
        }
        press->click();
    }

    std::string m_choice;
    QTimer m_timer;
};

class ConnectionWindowTest : public ::testing::Test {
protected:
    // The members are built in the order they are declared, so ui and session exist before the
    // window takes the session. ui is then given the window as the parent for its dialogs, the
    // window's render as its refresh, and a route from clicks on connection lines to the window.
    ConnectionWindowTest() : session(ui, host), window(session) {
        ui.setParentWidget(&window);
        ui.setRefresh([this] { window.render(); });
        ui.setConnectionClick(
            [this](int line, const QPoint &at) { window.connectionLineClicked(line, at); });
        window.show();
    }

    // This uses EXPECT rather than ASSERT because gtest's ASSERT only works in functions returning
    // void; a missing child is reported and null is returned.
    template <class T> T *child(QWidget &parent, const char *name) {
        T *found = parent.findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Row n-1 of the ID-order list holds individual n. Scrolling first keeps the row's rectangle
    // inside the viewport, so the click lands on it; the ASSERT only leaves this helper.
    void clickPerson(int n) {
        auto *list = child<QListView>(window, "List2");
        const QModelIndex index = list->model()->index(n - 1, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        ASSERT_EQ(session.currentIndividual, n);
    }

    // The menu action starts the relationship search, and the two picks give the first and second
    // person.
    void search(int first, int second) {
        child<QAction>(window, "mnupafrel")->trigger();
        clickPerson(first);
        clickPerson(second);
    }

    // This returns null while no connection window exists, so callers that dereference it assume
    // that one has been shown.
    QTreeWidget *lines() {
        ConnectionWindow *connection = ui.connectionWindow();
        return connection ? connection->findChild<QTreeWidget *>(QStringLiteral("List1")) : nullptr;
    }

    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the tree itself.
    void clickLine(int row) {
        QTreeWidget *tree = lines();
        const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QtSessionUi ui;
    OptionsHost host;
    Session session;
    MainWindow window;
};

TEST_F(ConnectionWindowTest, ShowConnectionListsTheChainAndItsLinesPickNames) {
    session.openFilePath(kSample);
    window.render();
    child<QAction>(window, "mnupafidord")->trigger();
    {
        // Susan and her great-aunt Rose.
        BoxAnswerer answerer("Show connection");
        // The answerer presses "Show connection", which opens the window; its timer stops at the
        // end of the block.
        search(30, 9);
        EXPECT_EQ(answerer.titles, std::vector<std::string>{"Direct family link"});
        EXPECT_EQ(answerer.offers, std::vector<std::string>{"Show connection"});
    }
    ConnectionWindow *connection = ui.connectionWindow();
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(connection->isVisible());
    EXPECT_FALSE(connection->isModal());
    EXPECT_EQ(connection->parentWidget(), &window);
    EXPECT_EQ(str(connection->windowTitle()), "How Susan ASHCOMBE and Rose ASHCOMBE are connected");
    EXPECT_EQ(str(child<QLabel>(*connection, "Label1")->text()),
              "Common ancestor Thomas Edward ASHCOMBE is parent of Rose ASHCOMBE and "
              "great-grandparent of Susan ASHCOMBE\nRose ASHCOMBE and Susan ASHCOMBE are thus "
              "great-aunt and great-neice.");
    QTreeWidget *tree = lines();
    ASSERT_EQ(tree->topLevelItemCount(), 5);
    const char *const names[] = {"Susan ASHCOMBE [30]", "Edward Albert ASHCOMBE [19]",
                                 "Albert ASHCOMBE [8]", "Thomas Edward ASHCOMBE [1]",
                                 "Rose ASHCOMBE [9]"};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(str(tree->topLevelItem(row)->text(0)), names[row]);
        // Only row 3, the common ancestor, is in bold.
        EXPECT_EQ(tree->topLevelItem(row)->font(0).bold(), row == 3);
    }
    EXPECT_EQ(str(tree->topLevelItem(0)->text(1)), "daughter of");
    EXPECT_EQ(str(tree->topLevelItem(3)->text(1)), "father of");
    EXPECT_EQ(str(tree->topLevelItem(3)->text(2)), "common ancestor");
    EXPECT_EQ(str(tree->topLevelItem(4)->text(1)), "");

    // A chart waiting for a name is drawn for the person on the line.
    child<QAction>(window, "mnupafdescscreen")->trigger();
    ASSERT_EQ(session.pendingAction, actionShowDescendants);
    // Row 2 is Albert [8], so the pending descendants chart is drawn for individual 8.
    clickLine(2);
    EXPECT_EQ(session.chartSubject, 8);
    EXPECT_TRUE(child<QListView>(window, "List1")->isVisible());

    // With nothing pending the pop-up menu opens for him.
    std::string menuTitle;
    // The pop-up menu runs its own loop inside the click, so this timer is set before the click to
    // read the menu's name and close it; qWait lets it fire.
    QTimer::singleShot(100, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuTitle = str(popup->objectName());
            popup->close();
        }
    });
    clickLine(3);
    QTest::qWait(200);
    EXPECT_EQ(menuTitle, "mnuindi");
    EXPECT_EQ(session.currentIndividual, 1);
    EXPECT_EQ(session.popupSource, popupConnectionLine);

    // Enter on a line picks it too.
    child<QAction>(window, "mnupafrel")->trigger();
    // Row 4 is Rose [9], taken as the first person of the new search.
    tree->setCurrentItem(tree->topLevelItem(4));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(session.relationFirst, 9);
    EXPECT_EQ(session.pendingAction, actionFindRelationSecond);

    // Opening a file closes the window.
    session.openFilePath(kSample);
    EXPECT_FALSE(connection->isVisible());
}

TEST_F(ConnectionWindowTest, NoLinkOffersTheSearchOfAllGenerations) {
    session.db = test::relationFamilies();
    session.view.fileInMemory = true;
    session.showIdList();
    window.render();
    {
        BoxAnswerer answerer("Search all generations");
        search(test::Dan, test::Lin8);
        EXPECT_EQ(answerer.titles, std::vector<std::string>{"No link found"});
        EXPECT_EQ(answerer.offers, std::vector<std::string>{"Search all generations"});
    }
    ASSERT_NE(ui.connectionWindow(), nullptr);
    // The chain from Dan up to Adam and down the line to Lin8 has 12 people.
    EXPECT_EQ(lines()->topLevelItemCount(), 12);
    EXPECT_NE(str(child<QLabel>(*ui.connectionWindow(), "Label1")->text())
                  .find("first cousins seven-times removed"),
              std::string::npos);
    EXPECT_EQ(str(child<QLabel>(window, "Label2")->text()), kBannerRelationNoLink);

    {
        // Nothing in the whole file: told so, the window as it was.
        BoxAnswerer answerer("Search all generations");
        search(test::Mia, test::Adam);
        // The first box is the limited search; pressing "Search all generations" searches the
        // whole file, and a second box says that nothing was found.
        EXPECT_EQ(answerer.titles, (std::vector<std::string>{"No link found", "No link found"}));
    }
    EXPECT_EQ(lines()->topLevelItemCount(), 12);

    {
        // O.K. leaves the window alone.
        BoxAnswerer answerer("");
        search(test::Hal, test::Bob);
        EXPECT_EQ(answerer.offers, std::vector<std::string>{"Show connection"});
    }
    EXPECT_EQ(lines()->topLevelItemCount(), 12);
}

} // namespace
} // namespace kinloft
