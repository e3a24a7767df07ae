// Wiring of the family tree in the main window: the menu and a name click
// show the grid over a model of the tree, a cell click opens the pop-up,
// the highlight recolours the cell, Close Tree and the icon's double click.

#include "charts/familytree.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/qt/mainwindow.h"
#include "mainwindow/qt/treegrid.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>

namespace kinloft {
namespace {

using test::ScriptedUi;

const std::string kSample = std::string(KINLOFT_SOURCE_DIR) + "/data/sample.ged";

class TreeWindowTest : public ::testing::Test {
protected:
    TreeWindowTest() : session(ui, host), window(session) { window.show(); }

    template <class T> T *child(const char *name) {
        T *found = window.findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void openSample() {
        ui.files.push_back(kSample);
        child<QAction>("mnuloadpaf")->trigger();
        ASSERT_TRUE(session.view.fileInMemory);
    }

    // The tree of individual n through the menu and a click on its line.
    void showTreeOf(std::int16_t n) {
        child<QAction>("mnupaftreescreen")->trigger();
        auto *list = child<QListView>("List3");
        const auto &lines = session.view.list3Lines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (numberFromAlphabeticLine(lines[i]) != n) continue;
            const QModelIndex index = list->model()->index(static_cast<int>(i), 0);
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(index).center());
            return;
        }
        ADD_FAILURE() << "no line for " << n;
    }

    ScriptedUi ui;
    OptionsHost host;
    Session session;
    MainWindow window;
};

TEST_F(TreeWindowTest, TheGridShowsTheTreeCellByCell) {
    openSample();
    showTreeOf(1);
    auto *grid = child<QTableView>("Grid2");
    ASSERT_TRUE(grid->isVisible());
    EXPECT_FALSE(child<QListView>("List3")->isVisible());
    EXPECT_TRUE(child<QPushButton>("Command4")->isVisible());
    EXPECT_TRUE(child<QPushButton>("Command6")->isVisible());
    EXPECT_EQ(child<QPushButton>("Command4")->text(), "Close Tree");
    EXPECT_EQ(child<QPushButton>("Command6")->text(), "Print Tree");
    const QAbstractItemModel *model = grid->model();
    const FamilyTree &tree = *session.view.grid2.tree;
    EXPECT_EQ(model->rowCount(), tree.grid.maxLevel());
    EXPECT_EQ(model->columnCount(), tree.grid.maxCol());
    // The subject's cell is the current one, its text the engine's.
    const QModelIndex subject = grid->currentIndex();
    EXPECT_EQ(subject.row(), 0);
    EXPECT_EQ(subject.column() + 1, session.view.grid2.selectedColumn);
    EXPECT_EQ(model->data(subject).toString().toStdString(),
              treeCellText(session.db, tree.rules, tree.grid.cell(1, subject.column() + 1)));
    EXPECT_FALSE(grid->showGrid());
}

TEST_F(TreeWindowTest, ACellClickOpensThePopUpAndTheHighlightRecoloursIt) {
    openSample();
    showTreeOf(1);
    auto *grid = child<QTableView>("Grid2");
    const QModelIndex subject = grid->currentIndex();
    grid->scrollTo(subject);
    bool popupSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            popupSeen = true;
            popup->close();
        }
    });
    watch.start(20);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(subject).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return popupSeen; }, 5000));
    EXPECT_EQ(session.popupSource, popupTree);
    EXPECT_EQ(session.currentIndividual, 1);

    child<QAction>("mnuindihigh")->trigger();
    EXPECT_EQ(grid->model()->data(subject, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
}

TEST_F(TreeWindowTest, CloseTreeAndTheIconsDoubleClick) {
    openSample();
    showTreeOf(1);
    QTest::mouseClick(child<QPushButton>("Command4"), Qt::LeftButton);
    EXPECT_FALSE(child<QTableView>("Grid2")->isVisible());
    EXPECT_TRUE(child<QListView>("List3")->isVisible());
    EXPECT_EQ(child<QTableView>("Grid2")->model()->rowCount(), 0);

    auto *icon = child<QToolButton>("Image26");
    QTest::mouseDClick(icon, Qt::LeftButton);
    EXPECT_TRUE(child<QTableView>("Grid2")->isVisible());
    EXPECT_EQ(session.view.grid2.tree->subject, 1);
}

// A cell's lines: a name too wide is broken at its blanks, a word too wide
// keeps its start and ends in an ellipsis, and a cell too full keeps its
// connectors whole, its downward one reaching the bottom of the cell.
TEST(TreeCellLines, NamesFitTheColumnAndConnectorsStayWhole) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.5);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("----------------  "));
    const QString ellipsis(QChar(0x2026));
    const QString down = QStringLiteral(" | ");
    struct Case {
        const char *what;
        QString text;
        QStringList expected; // empty: checked by the rules below only
    };
    const Case cases[] = {
        {"short name", QStringLiteral("|\n|\nAnn Lee [4]\n | \n | \n | "),
         {QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("Ann Lee [4]"), down, down, down,
          down, down}},
        {"no children", QStringLiteral("\n|\nAnn Lee [4]"),
         {QString(), QStringLiteral("|"), QStringLiteral("Ann Lee [4]")}},
        {"long surname", QStringLiteral("|\n|\nAnne BRAITHWAITEBRAITHWAITESMYTHE [1234]\n | \n | \n | "),
         {}},
        {"overfull", QStringLiteral("|\n|\n. .=12 Mary Elizabeth Catherine Anne Louisa "
                                    "Braithwaite-Smythe of Little Snoring [1234]\nV\n(see "
                                    "elsewhere)\n | \n | \n | "),
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = treeCellLines(c.text, metrics, width, 8);
        if (!c.expected.isEmpty()) EXPECT_EQ(lines, c.expected);
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        const QStringList given = c.text.split(QLatin1Char('\n'));
        // The connectors above stand as they were.
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0], given[0]);
        EXPECT_EQ(lines[1], given[1]);
        if (!given.back().startsWith(down)) continue;
        // A cell with children ends in the connector, down to its last line.
        EXPECT_EQ(lines.size(), 8);
        EXPECT_EQ(lines.back(), down);
        EXPECT_EQ(lines[lines.size() - 2], down);
        EXPECT_EQ(lines[lines.size() - 3], down);
    }
    // The long surname keeps its first letters.
    const QStringList surname = treeCellLines(cases[2].text, metrics, width, 8);
    EXPECT_EQ(surname[2], QStringLiteral("Anne"));
    EXPECT_TRUE(surname[3].startsWith(QStringLiteral("BRAITH"))) << surname[3].toStdString();
    EXPECT_TRUE(surname[3].endsWith(ellipsis));
    EXPECT_EQ(surname[4], QStringLiteral("[1234]"));
    // The overfull cell says that something is left out, at a line's end.
    const QStringList overfull = treeCellLines(cases[3].text, metrics, width, 8);
    EXPECT_TRUE(overfull[4].endsWith(ellipsis)) << overfull.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(overfull[2].startsWith(QStringLiteral(". .=12 Mary")));
}

} // namespace
} // namespace kinloft
