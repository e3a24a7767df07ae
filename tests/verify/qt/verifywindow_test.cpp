// The check's window with the real main window: the menu item opens it with
// the findings grouped, a click on a finding goes to the session's name
// selection, and the mark button hides the finding.

#include "mainwindow/qt/mainwindow.h"
#include "mainwindow/qt/qtsessionui.h"
#include "support/scratchfolder.h"
#include "verify/daterange.h"
#include "verify/qt/verifywindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace kinloft {
namespace {

// Mary died the day before Ann was born, two months before Bob.
const char *const kFamily =
    "0 HEAD\r\n"
    "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1860\r\n"
    "1 DEAT\r\n2 DATE 1930\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Mary /Brown/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1865\r\n"
    "1 DEAT\r\n2 DATE 28 FEB 1890\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Ann /Smith/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1 MAR 1890\r\n"
    "1 DEAT\r\n2 DATE 1960\r\n1 FAMC @F1@\r\n"
    "0 @I4@ INDI\r\n1 NAME Bob /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1 MAY 1890\r\n"
    "1 DEAT\r\n2 DATE 1970\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n0 TRLR\r\n";

std::string str(const QString &text) {
    return text.toStdString();
}

TEST(VerifyWindow, TheMenuItemOpensTheFindingsAndTheirLinesPickNames) {
    QtSessionUi ui;
    OptionsHost host;
    Session session(ui, host);
    MainWindow window(session);
    ui.setParentWidget(&window);
    ui.setRefresh([&window] { window.render(); });
    window.show();
    test::ScratchFolder scratch;
    session.verifyToday = dayNumber(2026, 12, 13);
    session.openFilePath(scratch.write("family.ged", kFamily));
    window.render();

    auto *item = window.findChild<QAction *>(QStringLiteral("mnupafverify"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(str(item->text()), "&Verify family file ...");
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    VerifyWindow *verify = window.verifyWindow();
    ASSERT_NE(verify, nullptr);
    EXPECT_TRUE(verify->isVisible());
    EXPECT_FALSE(verify->isModal());
    EXPECT_EQ(str(verify->windowTitle()), "Verify family file - family.ged");
    EXPECT_EQ(str(verify->findChild<QLabel *>(QStringLiteral("Label1"))->text()), "3 findings");
    auto *tree = verify->findChild<QTreeWidget *>(QStringLiteral("List1"));
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(str(tree->topLevelItem(0)->text(0)), "Born after the mother's death (2)");
    QTreeWidgetItem *first = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(str(first->text(0)), "Ann Smith [3], Mary Brown [2]");
    EXPECT_EQ(str(first->text(1)), "born 1 MAR 1890, mother died 28 FEB 1890");
    ASSERT_EQ(first->childCount(), 2);

    // With a chart pending, a click on Mary's line draws her chart.
    session.showDescendantsChart();
    first->setExpanded(true);
    const QRect rect = tree->visualItemRect(first->child(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(session.currentIndividual, 2);
    EXPECT_EQ(session.chartSubject, 2);

    // Marked: the children's finding goes, and its group with it.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    verify->findChild<QPushButton *>(QStringLiteral("cmdmark"))->click();
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(str(verify->findChild<QLabel *>(QStringLiteral("Label1"))->text()),
              "2 findings; 1 marked \"checked, it is right\" is not shown");
}

} // namespace
} // namespace kinloft
