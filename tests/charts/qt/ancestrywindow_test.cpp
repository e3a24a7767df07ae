// Wiring of the ancestry chart in the main window: the menu items and the
// toolbar icon with its double click, the green chart area with a click
// target over each name, the pop-up menu of a name, the chart's buttons,
// the bitmap file and the printout to a PDF file.

#include "charts/ancestrychart.h"
#include "charts/ancestrytexts.h"
#include "charts/charttexts.h"
#include "charts/qt/chartarea.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/qt/mainwindow.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;

const std::string kSample = std::string(KINLOFT_SOURCE_DIR) + "/data/sample.ged";
const QColor kGreen(0, 255, 0);

class AncestryWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order: ui and host come before session, and session before
    // window, so session(ui, host) and window(session) receive objects that are already
    // constructed. dir is declared first, default-constructed, and then assigned in the body.
    // Reordering the fields would pass unconstructed objects to these constructors.
    AncestryWindowTest() : session(ui, host), window(session) {
        // Only the paper is set, to A4; every other field of the choice keeps its default, and the
        // choice is installed before the window is shown.
        PrinterChoice pdf;
        pdf.paper = QPageSize::A4;
        window.setPrinterChoice(pdf);
        // The fixed size gives the chart area a known starting size, which the resize test later
        // shrinks to 800 by 560.
        window.resize(1100, 700);
        window.show();
        // The folder name joins the process id and the running test's name, so concurrent runs and
        // separate tests never share files. Anything left by an earlier run under the same name is
        // removed before the folder is created again.
        dir = fs::temp_directory_path() /
              ("kinloft-ancestrywindow-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Removes the folder and everything written into it, such as the bitmap and the PDF.
    ~AncestryWindowTest() override { fs::remove_all(dir); }

    // Finds a widget or action of the window by its object name. If none exists, it records a
    // non-fatal failure naming it and returns null, which callers then dereference without
    // checking.
    template <class T> T *child(const char *name) {
        T *found = window.findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    ChartArea *area() { return child<ChartArea>("Picture1"); }
    std::string banner() { return child<QLabel>("Label2")->text().toStdString(); }

    // Queues the sample path as the next file the scripted UI hands out, then triggers the load
    // item. The ASSERT returns only from this helper, so the calling test keeps running after a
    // failed load.
    void openSample() {
        ui.files.push_back(kSample);
        child<QAction>("mnuloadpaf")->trigger();
        ASSERT_TRUE(session.view.fileInMemory);
    }
    // The row is scrolled into view first, so that its visualRect lies inside the viewport and the
    // click lands on it.
    void clickRow(QListView *list, int row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // Returns the List3 row whose line carries individual n, using the number read from each
    // alphabetic line. It returns -1 when no line matches, and clickRow then gets an invalid
    // index.
    int alphabeticRow(std::int16_t n) {
        const auto &lines = session.view.list3Lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (numberFromAlphabeticLine(lines[i]) == n) return static_cast<int>(i);
        return -1;
    }
    // Dorothy Lowther (20): parents 13 and 9, grandparents 1 and 3.
    void showChartOf(std::int16_t n) {
        // Opens the screen ancestry item and then picks the subject from List3. The two asserts
        // check that the click chose that individual and brought up the chart area.
        child<QAction>("mnupafascscreen")->trigger();
        clickRow(child<QListView>("List3"), alphabeticRow(n));
        ASSERT_EQ(session.chartSubject, n);
        ASSERT_TRUE(area()->isVisible());
    }
    // The middle of the target over ancestor number `number`.
    QPoint targetOf(int number) {
        // Searches the area's click targets for the ancestor number. With no match it records a
        // failure and returns the point (0,0), so the test goes on.
        for (const auto &[n, rect] : area()->targets())
            if (n == number) return rect.center().toPoint();
        ADD_FAILURE() << "no target " << number;
        return {};
    }

    fs::path dir;
    ScriptedUi ui;
    OptionsHost host;
    Session session;
    MainWindow window;
};

TEST_F(AncestryWindowTest, MenuAndClickDrawTheChartOnGreenAtTheAreasSize) {
    EXPECT_EQ(child<QAction>("mnupafascscreen")->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+A")));
    openSample();
    // Once a file is loaded, all three ancestry items, their menu and the toolbar icon must be
    // enabled.
    for (const char *name : {"mnupafascscreen", "mnupafascprint", "mnuindiancest"})
        EXPECT_TRUE(child<QAction>(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QMenu>("mnupafasc")->menuAction()->isEnabled());
    EXPECT_TRUE(child<QToolButton>("Image8")->isEnabled());
    EXPECT_EQ(child<QToolButton>("Image8")->toolTip().toStdString(), kAncestryIconToolTip);

    // Shows the chart of individual 20. The banner must name her, and the alphabetic list is
    // hidden while the chart is up.
    showChartOf(20);
    EXPECT_EQ(banner(), ancestryScreenBanner("Dorothy LOWTHER"));
    EXPECT_FALSE(child<QListView>("List3")->isVisible());
    const std::pair<const char *, const char *> buttons[] = {{"Command1", "Close Chart"},
                                                             {"Command7", "Print Chart"},
                                                             {"Command10", "Save as Bitmap File"}};
    for (const auto &[name, caption] : buttons) {
        EXPECT_TRUE(button(name)->isVisible()) << name;
        EXPECT_EQ(button(name)->text().toStdString(), caption);
    }
    // Command2 is the descendants chart's Close button, which stays hidden under the ancestry
    // chart.
    EXPECT_FALSE(button("Command2")->isVisible());
    // Sends an Enter event straight to the button, which puts its hint into Label3 without moving
    // the real pointer.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button("Command10"), &enter);
    EXPECT_EQ(child<QLabel>("Label3")->text().toStdString(),
              "Save displayed chart as a bitmap file (.bmp) on disk");

    // The picture fills the area, green, with a target over each name.
    EXPECT_EQ(area()->picture().size(), area()->size());
    // The pixel two in from the top right corner lies away from every name, so it shows the
    // background.
    EXPECT_EQ(QColor(area()->picture().pixel(area()->width() - 2, 2)), kGreen);
    // Five targets match the subject, the two parents and the two grandparents listed above
    // showChartOf.
    EXPECT_EQ(area()->targets().size(), 5u);
    // Ancestor number 1 is the subject. Its target sits in the left quarter, within a twentieth of
    // the height of the vertical middle.
    const QPoint subject = targetOf(1);
    EXPECT_LT(subject.x(), area()->width() / 4);
    EXPECT_NEAR(subject.y(), area()->height() / 2, area()->height() / 20);
    // Black text under the subject's target.
    bool ink = false;
    // Scans the first 60 columns over the nine rows around the subject's target for a pixel darker
    // than grey 80, stopping at the first one found.
    for (int x = 0; x < 60 && !ink; ++x)
        for (int dy = -4; dy <= 4 && !ink; ++dy)
            ink = qGray(area()->picture().pixel(x, subject.y() + dy)) < 80;
    EXPECT_TRUE(ink);

    // A new window size draws the chart again at the new size.
    const QPoint before = targetOf(2);
    window.resize(800, 560);
    QApplication::processEvents();
    EXPECT_EQ(area()->picture().size(), area()->size());
    EXPECT_LT(targetOf(2).x(), before.x());

    // Close Chart hides the area and its buttons and brings back the alphabetic list.
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    EXPECT_FALSE(area()->isVisible());
    EXPECT_FALSE(button("Command7")->isVisible());
    EXPECT_TRUE(child<QListView>("List3")->isVisible());
}

TEST_F(AncestryWindowTest, ANameOpensThePopUpMenuWhoseItemShowsThatChart) {
    openSample();
    showChartOf(20);
    std::vector<std::string> captions;
    // A 20 ms timer polls for the active pop-up, because the menu may run its own event loop
    // inside the click. On finding it, the timer records each visible caption (a separator as
    // "-"), stops itself and closes the menu so the click can return.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup) return;
        for (QAction *item : popup->actions())
            if (item->isVisible())
                captions.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        watcher.stop();
        popup->close();
    });
    watcher.start(20);
    QTest::mouseClick(area(), Qt::LeftButton, {}, targetOf(2));
    // qWaitFor keeps processing events for up to 5 seconds until captions are recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !captions.empty(); }, 5000));
    // Target 2 is the first parent, individual 13, who becomes the current individual, with the
    // pop-up source recorded as an ancestry label.
    EXPECT_EQ(session.currentIndividual, 13);
    EXPECT_EQ(session.popupSource, popupAncestryLabel);
    // No "Hide individual's descendants" on a chart label.
    EXPECT_EQ(std::find(captions.begin(), captions.end(), "Hide individual's descendants"),
              captions.end());
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Show ancestry chart"), captions.end());

    // The individual ancestry item then redraws the chart for 13, and the banner names him.
    child<QAction>("mnuindiancest")->trigger();
    EXPECT_EQ(session.chartSubject, 13);
    EXPECT_EQ(banner(), ancestryScreenBanner("Frederick LOWTHER"));

    // Clicking beside the names does nothing.
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(area()->width() - 3, 3));
    EXPECT_EQ(session.currentIndividual, 13);

    // The icon waits for a name; its double click shows the last chart.
    child<QAction>("mnupafidord")->trigger();
    auto *icon = child<QToolButton>("Image8");
    // A single click only arms the pending action and shows its prompt in the banner. The double
    // click clears it, redraws the last subject's chart (13) and must not leave the icon pressed.
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(session.pendingAction, actionShowAncestry);
    EXPECT_EQ(banner(), kBannerShowAncestry);
    QTest::mouseDClick(icon, Qt::LeftButton);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.chartSubject, 13);
    EXPECT_TRUE(area()->isVisible());
    EXPECT_FALSE(icon->isDown());
}

TEST_F(AncestryWindowTest, TheNamesAreAKeyboardPathToTheirPopUpMenu) {
    // Keyboard focus needs an active window, so the test waits until the window is activated
    // before sending keys.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    openSample();
    showChartOf(20);
    // The chart takes the keyboard when it comes up, its subject first.
    ASSERT_TRUE(area()->hasFocus());
    EXPECT_EQ(area()->focusedTarget(), 1);
    // The area as drawn with the focus on the subject, kept so a later grab can show that the
    // drawing changed.
    const QImage plain = area()->grab().toImage();

    // Right moves from the subject to a parent; the test accepts either ancestor 2 or ancestor 3.
    QTest::keyClick(area(), Qt::Key_Right);
    const int parent = area()->focusedTarget();
    EXPECT_TRUE(parent == 2 || parent == 3) << parent;
    // The focus ring is drawn around the name.
    EXPECT_NE(area()->grab().toImage(), plain);
    // A second Right leaves that parent. Home returns to the subject, and Left from the subject
    // stays there.
    QTest::keyClick(area(), Qt::Key_Right);
    EXPECT_NE(area()->focusedTarget(), parent);
    QTest::keyClick(area(), Qt::Key_Home);
    EXPECT_EQ(area()->focusedTarget(), 1);
    QTest::keyClick(area(), Qt::Key_Left); // nothing further left
    EXPECT_EQ(area()->focusedTarget(), 1);
    // Returns to the same parent, which the key loop below relies on.
    QTest::keyClick(area(), Qt::Key_Right);
    ASSERT_EQ(area()->focusedTarget(), parent);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // The Menu key, Shift+F10, Return and Space must each open the pop-up of the focused name.
    const Case keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                         {Qt::Key_F10, Qt::ShiftModifier},
                         {Qt::Key_Return, Qt::NoModifier},
                         {Qt::Key_Space, Qt::NoModifier}};
    for (const Case &c : keys) {
        SCOPED_TRACE(c.key);
        // Cleared before each key, so each key must set the current individual afresh.
        session.currentIndividual = 0;
        bool opened = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup) return;
            opened = true;
            watcher.stop();
            popup->close();
        });
        watcher.start(20);
        QTest::keyClick(area(), c.key, c.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 5000));
        // The current individual must be the one ancestorTable holds at the focused ancestor
        // number.
        EXPECT_EQ(session.currentIndividual, session.ancestorTable[static_cast<std::size_t>(parent)]);
        EXPECT_EQ(session.popupSource, popupAncestryLabel);
    }
    // Tab reaches the chart as it reaches the lists.
    EXPECT_EQ(area()->focusPolicy(), Qt::StrongFocus);
}

TEST_F(AncestryWindowTest, SaveAsBitmapWritesTheChartOnWhite) {
    openSample();
    showChartOf(20);
    // The scripted file dialog returns a name with no extension; the test expects "dorothy.bmp" to
    // be written.
    ui.files = {(dir / "dorothy").string()};
    QTest::mouseClick(button("Command10"), Qt::LeftButton);
    EXPECT_EQ(banner(), kBannerBitmapSaved);

    const QString path = QString::fromStdString((dir / "dorothy.bmp").string());
    std::ifstream in(path.toStdString(), std::ios::binary);
    // Reads the first two bytes of the file, which must be the BMP signature "BM".
    std::string magic(2, '\0');
    in.read(magic.data(), 2);
    EXPECT_EQ(magic, "BM");
    QImage bitmap;
    ASSERT_TRUE(bitmap.load(path, "BMP"));
    EXPECT_EQ(bitmap.size(), area()->size());
    // The saved bitmap is as large as the area, and its background is white, where the screen
    // shows green.
    EXPECT_EQ(QColor(bitmap.pixel(bitmap.width() - 2, bitmap.height() / 3)), QColor(Qt::white));
    // The title at the top left, the data line at the bottom.
    const auto inkIn = [&bitmap](int top, int bottom) {
        for (int y = std::max(0, top); y < std::min(bitmap.height(), bottom); ++y)
            for (int x = 0; x < 200; ++x)
                if (qGray(bitmap.pixel(x, y)) < 80) return true;
        return false;
    };
    // The title must show ink within the top 12 rows, and the data line within the bottom 14.
    EXPECT_TRUE(inkIn(0, 12));
    EXPECT_TRUE(inkIn(bitmap.height() - 14, bitmap.height()));
    // The area is green again.
    EXPECT_EQ(QColor(area()->picture().pixel(area()->width() - 2, 2)), kGreen);
}

TEST_F(AncestryWindowTest, PrintChartWritesThePdf) {
    openSample();
    showChartOf(20);
    const fs::path pdf = dir / "dorothy.pdf";
    // The queued input is the printout title, and the queued file is where the PDF is written.
    ui.inputs = {std::string("Dorothy's people")};
    ui.files = {pdf.string()};
    bool checked = false;
    // The scripted UI calls onYield with a running count. On the third call, while the printout is
    // still under way, the window is rendered and Cancel Print must be visible, with Print Chart
    // and the icon disabled. checked stays false if that call never comes.
    ui.onYield = [&](int yield) {
        if (yield != 3) return;
        window.render();
        EXPECT_TRUE(button("cmdprintcancel")->isVisible());
        EXPECT_FALSE(button("Command7")->isEnabled());
        EXPECT_FALSE(child<QToolButton>("Image8")->isEnabled());
        checked = true;
    };
    QTest::mouseClick(button("Command7"), Qt::LeftButton);
    // Cleared so that later yields cannot call a lambda that captures this test's locals.
    ui.onYield = nullptr;
    EXPECT_TRUE(checked);
    EXPECT_EQ(banner(), kBannerAncestryPrinted);
    EXPECT_TRUE(area()->isVisible());
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    // A PDF file starts with the "%PDF-" header.
    EXPECT_EQ(written.str().substr(0, 5), "%PDF-");
}

} // namespace
} // namespace kinloft
