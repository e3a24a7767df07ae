// The Help menus of every window and the RididUvuvi window: each help item
// of the texts is in its window with its caption and key and shows its boxes
// in order; the sessions show, move and close the tutor window.

#include "charts/pagesetupform.h"
#include "charts/qt/printersurface.h"
#include "charts/treeoptionsform.h"
#include "forms/foreignname.h"
#include "forms/qt/familyformwindow.h"
#include "forms/qt/formwindows.h"
#include "forms/qt/individualformwindow.h"
#include "help/helptopics.h"
#include "help/tutor.h"
#include "mainwindow/qt/datecheckdialog.h"
#include "mainwindow/qt/mainwindow.h"
#include "mainwindow/qt/qtsessionui.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::ScriptedUi;

class HelpWindowsTest : public ::testing::Test {
protected:
    HelpWindowsTest() : session(ui, host), window(session) { window.show(); }

    static std::vector<std::string> boxesOf(const HelpItem &item) {
        std::vector<std::string> lines;
        for (const HelpBox &box : item.boxes)
            lines.push_back("tell \"" + box.caption + "\": \"" + box.text + "\" [information]");
        return lines;
    }

    // Every help item of `form` is an action of `window` with its caption
    // and key, and triggering it shows its boxes in order.
    void checkItems(QWidget &owner, const char *form) {
        const std::vector<const HelpItem *> items = helpItemsOf(form);
        ASSERT_FALSE(items.empty()) << form;
        for (const HelpItem *item : items) {
            SCOPED_TRACE(item->name);
            auto *action = owner.findChild<QAction *>(QString::fromStdString(item->name));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->text().toStdString(), item->caption);
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromStdString(item->key)));
            EXPECT_TRUE(action->isEnabled());
            ui.transcript.clear();
            action->trigger();
            EXPECT_EQ(ui.transcript, boxesOf(*item));
        }
    }

    // Runs `work` on the modal dialog once it is open, then closes it.
    static void onModal(std::function<void(QWidget &)> work) {
        QTimer::singleShot(0, [work] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
    }

    QPlainTextEdit *tutorBox() { return tutor()->findChild<QPlainTextEdit *>("Text1"); }
    QWidget *tutor() { return window.findChild<QWidget *>("Form16"); }

    ScriptedUi ui;
    OptionsHost host;
    Session session;
    MainWindow window;
};

TEST_F(HelpWindowsTest, MainWindowAndFormsShowEveryItem) {
    checkItems(window, "Form1");
    for (const char *form : {"Form3", "Form4", "Form9"}) {
        SCOPED_TRACE(form);
        auto *owner = window.findChild<QWidget *>(QString::fromUtf8(form));
        ASSERT_NE(owner, nullptr);
        checkItems(*owner, form);
    }
    // The help icon left of the toolbar shows the toolbar's help.
    ui.transcript.clear();
    auto *icon = window.findChild<QToolButton *>("Image16");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isEnabled());
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(ui.transcript, boxesOf(*helpItem("mnuhelptoolbar")));
}

TEST_F(HelpWindowsTest, DialogsShowTheirItems) {
    DateCheckDialog dateCheck(DateQuestion{"Date Format Checking Routine", "?", "Text", "1900"},
                              &window);
    checkItems(dateCheck, "Form11");

    QtSessionUi dialogs;
    dialogs.setParentWidget(&window);
    Options options;
    options.resetToDefaults(host);
    TreeOptionsForm treeForm(options, nullptr);
    onModal([this](QWidget &dialog) { checkItems(dialog, "Form14"); });
    EXPECT_FALSE(dialogs.treeOptionsDialog(treeForm));

    PageSetupForm pageForm(options, "", nullptr);
    onModal([this](QWidget &dialog) { checkItems(dialog, "Form5"); });
    EXPECT_EQ(dialogs.pageSetupDialog(pageForm), PageSetupEnd::cancel);

    ForeignNameForm foreignForm(host);
    foreignForm.open(options);
    onModal([this](QWidget &dialog) { checkItems(dialog, "Form15"); });
    EXPECT_FALSE(dialogs.foreignNameDialog(foreignForm));
}

TEST_F(HelpWindowsTest, SessionsShowTheTutorWindowUntilClose) {
    ASSERT_NE(tutor(), nullptr);
    EXPECT_FALSE(tutor()->isVisible());

    window.findChild<QAction *>("mnuquick1")->trigger();
    EXPECT_TRUE(tutor()->isVisible());
    EXPECT_EQ(tutor()->windowTitle().toStdString(), tutorSession(1)->tutorCaption);
    QString text = QString::fromStdString(tutorText(*tutorSession(1)));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_EQ(tutorBox()->toPlainText(), text);
    EXPECT_TRUE(tutorBox()->isReadOnly());
    // No close box: the session ends only through Close.
    EXPECT_FALSE(tutor()->windowFlags() & Qt::WindowCloseButtonHint);

    window.findChild<QAction *>("mnuquick2")->trigger();
    EXPECT_EQ(tutor()->windowTitle().toStdString(), tutorSession(2)->tutorCaption);
    EXPECT_TRUE(tutorBox()->toPlainText().startsWith(QLatin1String("9 ")));

    // Help while a session runs brings the window forward.
    const unsigned raises = session.view.tutorRaises;
    window.findChild<QAction *>("mnuhelpintr")->trigger();
    EXPECT_EQ(session.view.tutorRaises, raises + 1);

    auto *close = tutor()->findChild<QPushButton *>("Command1");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(tutor()->isVisible());
    EXPECT_FALSE(session.tutorActive);
}

TEST_F(HelpWindowsTest, TutorKeepsItsControlsPlacedAndItsMinimum) {
    window.findChild<QAction *>("mnuquick3")->trigger();
    QWidget *form = tutor();
    form->resize(400, 300);
    QApplication::processEvents();
    const QRect text = tutorBox()->geometry();
    EXPECT_EQ(text.left(), qRound(0.05 * 400));
    EXPECT_EQ(text.top(), 0);
    EXPECT_EQ(text.width(), qRound(0.93 * 400));
    auto *close = form->findChild<QPushButton *>("Command1");
    EXPECT_EQ(close->x(), qRound(0.4 * 400));
    EXPECT_LT(text.bottom(), close->y());
    EXPECT_LE(close->geometry().bottom(), form->height());

    // Never narrower or lower than six text heights.
    form->resize(1, 1);
    EXPECT_GE(form->width(), form->minimumWidth());
    EXPECT_GT(form->minimumWidth(), 0);
    EXPECT_EQ(form->minimumWidth(), form->minimumHeight());
}

TEST_F(HelpWindowsTest, TutorGoesBesideTheFormsWhileASessionRuns) {
    FormWindows &forms = window.formWindows();
    // No session: the window stays hidden.
    forms.showForm(FormWindow::individual, FormPlacement::rightOfWindow);
    EXPECT_FALSE(tutor()->isVisible());

    window.findChild<QAction *>("mnuquick1")->trigger();
    forms.showForm(FormWindow::individual, FormPlacement::rightOfWindow);
    const QRect individual = forms.individualForm()->frameGeometry();
    const int mainWidth = window.frameGeometry().width();
    EXPECT_TRUE(tutor()->isVisible());
    EXPECT_EQ(tutor()->frameGeometry().left(), 0);
    EXPECT_EQ(tutor()->frameGeometry().width(),
              std::max(tutor()->minimumWidth(), mainWidth - individual.width()));

    forms.showForm(FormWindow::family, FormPlacement::asBefore);
    const QRect family = forms.familyForm()->frameGeometry();
    // Right of the Family Form, moved back only as far as the screen needs.
    const QRect room = tutor()->screen()->availableGeometry();
    EXPECT_EQ(tutor()->frameGeometry().left(),
              std::min(family.right() + 1, room.right() + 1 - tutor()->frameGeometry().width()));
    EXPECT_EQ(tutor()->frameGeometry().width(),
              std::max(tutor()->minimumWidth(), mainWidth - family.right() - 1));
}

TEST_F(HelpWindowsTest, TheTutorWindowStaysInsideTheScreen) {
    window.findChild<QAction *>("mnuquick1")->trigger();
    ASSERT_TRUE(tutor()->isVisible());
    QTest::qWait(20); // the frame is known once the window is shown
    const QRect room = tutor()->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(tutor()->frameGeometry()));
    // At the lower left, as designed.
    EXPECT_LT(tutor()->frameGeometry().left(), room.center().x());
    EXPECT_GT(tutor()->frameGeometry().bottom(), room.center().y());
    // Beside the forms it stays inside too.
    FormWindows &forms = window.formWindows();
    forms.showForm(FormWindow::family, FormPlacement::asBefore);
    QTest::qWait(20);
    EXPECT_TRUE(room.contains(tutor()->frameGeometry()));
    forms.showForm(FormWindow::individual, FormPlacement::rightOfWindow);
    QTest::qWait(20);
    EXPECT_TRUE(room.contains(tutor()->frameGeometry()));
}

} // namespace
} // namespace kinloft
