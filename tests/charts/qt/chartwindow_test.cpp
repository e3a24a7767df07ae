// Wiring of the compact descendants chart in the main window: menu items,
// the toolbar icon with its double click, the chart list and its buttons,
// printing to a PDF file with Cancel Print, and Printer Setup.

#include "charts/charttexts.h"
#include "charts/qt/printersetupdialog.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/qt/mainwindow.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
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

// Each test gets a shown window over a session with scripted dialogs, plus a scratch folder for
// the printed and saved files.
class ChartWindowTest : public ::testing::Test {
protected:
    // As declared, scratch comes before dir, and ui and host before session and window, so each
    // initialiser here and in the fields uses an object that is already constructed.
    ChartWindowTest() : session(ui, host), window(session) {
        PrinterChoice pdf;
        pdf.paper = QPageSize::A4;
        window.setPrinterChoice(pdf);
        // The window is shown at its default size, since no test here measures the drawing.
        window.show();
    }

    // Looks up a window child by object name. A missing one records a non-fatal failure and yields
    // null, which callers dereference.
    template <class T> T *child(const char *name) {
        T *found = window.findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    std::string banner() { return child<QLabel>("Label2")->text().toStdString(); }

    // The ASSERT stops only this helper; the calling test keeps running even if the file did not
    // load.
    void openSample() {
        ui.files.push_back(kSample);
        child<QAction>("mnuloadpaf")->trigger();
        ASSERT_TRUE(session.view.fileInMemory);
    }

    // Clicks the line of a list, in the middle of its cell.
    void clickRow(QListView *list, int row) {
        // Scrolled into view so the rectangle lies in the viewport and the click reaches the row.
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // Returns the List3 row holding individual n, or -1 if no alphabetic line carries that number.
    int alphabeticRow(std::int16_t n) {
        const auto &lines = session.view.list3Lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (numberFromAlphabeticLine(lines[i]) == n) return static_cast<int>(i);
        return -1;
    }
    // The chart of individual n, through the menu and a click on its name.
    void showChartOf(std::int16_t n) {
        // Starts the screen descendants chart and picks n in List3; the assert checks that the
        // chart's subject became n.
        child<QAction>("mnupafdescscreen")->trigger();
        clickRow(child<QListView>("List3"), alphabeticRow(n));
        ASSERT_EQ(session.chartSubject, n);
    }
    // Reads the display text of every List1 row, so tests can compare what is on screen with
    // session.view.list1Lines.
    std::vector<std::string> shownChart() {
        auto *list = child<QListView>("List1");
        std::vector<std::string> lines;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            lines.push_back(list->model()->index(row, 0).data().toString().toStdString());
        return lines;
    }

    test::ScratchFolder scratch;
    fs::path dir = scratch.path();
    ScriptedUi ui;
    OptionsHost host;
    Session session;
    MainWindow window;
};

TEST_F(ChartWindowTest, MenuAndClickShowTheChartWithItsButtons) {
    QAction *display = child<QAction>("mnupafdescscreen");
    EXPECT_EQ(display->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    openSample();
    for (const char *name : {"mnupafdescscreen", "mnupafdescprint", "mnuindidesc"})
        EXPECT_TRUE(child<QAction>(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QMenu>("mnupafdesc")->menuAction()->isEnabled());
    EXPECT_TRUE(child<QToolButton>("Image9")->isEnabled());

    // Before a name is picked, the item only prompts in the banner and leaves the alphabetic list
    // up to pick from.
    display->trigger();
    EXPECT_EQ(banner(), kBannerShowDescendants);
    EXPECT_TRUE(child<QListView>("List3")->isVisible());
    clickRow(child<QListView>("List3"), alphabeticRow(1));

    auto *list1 = child<QListView>("List1");
    EXPECT_TRUE(list1->isVisible());
    EXPECT_FALSE(child<QListView>("List3")->isVisible());
    EXPECT_EQ(shownChart(), session.view.list1Lines);
    EXPECT_EQ(banner(), screenChartBanner("Thomas Edward ASHCOMBE"));
    // Every line is shown whole, in one column.
    const QRect first = list1->visualRect(list1->model()->index(1, 0));
    const QRect second = list1->visualRect(list1->model()->index(2, 0));
    EXPECT_EQ(first.left(), second.left());
    EXPECT_GT(second.top(), first.top());
    EXPECT_GE(first.width(),
              QFontMetrics(list1->font())
                  .horizontalAdvance(QString::fromStdString(session.view.list1Lines[1])));

    const std::pair<const char *, const char *> buttons[] = {{"Command2", "Close Chart"},
                                                             {"Command5", "Print Chart"},
                                                             {"Command8", "Save as Text File"}};
    for (const auto &[name, caption] : buttons) {
        EXPECT_TRUE(button(name)->isVisible()) << name;
        EXPECT_EQ(button(name)->text().toStdString(), caption);
    }
    // Command13 carries the caption "Refresh Display" but stays hidden under this chart.
    EXPECT_FALSE(button("Command13")->isVisible());
    EXPECT_EQ(button("Command13")->text().toStdString(), "Refresh Display");
    EXPECT_TRUE(child<QAction>("mnupafclosescreen")->isEnabled());

    // The buttons' hints.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button("Command5"), &enter);
    EXPECT_EQ(child<QLabel>("Label3")->text().toStdString(),
              "Print compact descendants chart on selected printer");

    // Close Chart reverses the display: List1 and its buttons hide, List3 returns, and the
    // close-screen item is disabled.
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    EXPECT_FALSE(list1->isVisible());
    EXPECT_TRUE(child<QListView>("List3")->isVisible());
    EXPECT_FALSE(button("Command5")->isVisible());
    EXPECT_FALSE(child<QAction>("mnupafclosescreen")->isEnabled());
}

TEST_F(ChartWindowTest, IconClickAsksForANameAndDoubleClickRepeatsTheLastChart) {
    openSample();
    showChartOf(4);
    child<QAction>("mnupafidord")->trigger();
    auto *icon = child<QToolButton>("Image9");
    // A single click only arms the descendants action and prompts. The double click clears it and
    // repeats the chart of 4, the last subject, without leaving the icon pressed.
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(session.pendingAction, actionShowDescendants);
    EXPECT_EQ(banner(), kBannerShowDescendants);
    QTest::mouseDClick(icon, Qt::LeftButton);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.chartSubject, 4);
    EXPECT_TRUE(child<QListView>("List1")->isVisible());
    EXPECT_FALSE(icon->isDown());
}

TEST_F(ChartWindowTest, AChartLineOpensThePopUpMenuWhoseItemShowsThatChart) {
    openSample();
    showChartOf(1);
    auto *list1 = child<QListView>("List1");
    // Finds the first chart line of individual 1 that contains "[8]", individual 8's number tag.
    int row = 0;
    while (session.view.list1Lines[static_cast<std::size_t>(row)].find("[8]") == std::string::npos)
        ++row;

    std::vector<std::string> captions;
    // Polls every 20 ms for the pop-up the click opens, records its visible captions with
    // separators as "-", then stops and closes it so the click can finish.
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
    clickRow(list1, row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !captions.empty(); }, 5000));
    EXPECT_EQ(session.currentIndividual, 8);
    EXPECT_EQ(session.popupSource, popupChartList);
    // The menu shows ten visible entries; the fourth is the compact descendants item, and the
    // eighth is a separator.
    ASSERT_EQ(captions.size(), 10u);
    EXPECT_EQ(captions[3], "Show compact descendants chart");
    EXPECT_EQ(captions[7], "-");

    // The item redraws the chart for 8, whose second line then names Albert ASHCOMBE [8].
    child<QAction>("mnuindidesc")->trigger();
    EXPECT_EQ(session.chartSubject, 8);
    EXPECT_EQ(shownChart(), session.view.list1Lines);
    EXPECT_NE(session.view.list1Lines[1].find("Albert ASHCOMBE [8]"), std::string::npos);
}

TEST_F(ChartWindowTest, PrintChartWritesThePdfAndSaveWritesTheText) {
    openSample();
    showChartOf(8);
    const fs::path pdf = dir / "albert.pdf";
    ui.inputs = {std::string("Albert's family")};
    ui.files = {pdf.string()};
    bool checked = false;
    // On the scripted UI's second yield, with the printout running, the window is rendered and its
    // state is checked. Triggering mnupafidord must not bring up List2, and closing the window
    // must be refused.
    ui.onYield = [&](int yield) {
        if (yield != 2) return;
        window.render();
        // Only Cancel Print works while the printout runs.
        EXPECT_TRUE(button("cmdprintcancel")->isVisible());
        EXPECT_TRUE(button("cmdprintcancel")->isEnabled());
        EXPECT_FALSE(window.menuBar()->isEnabled());
        EXPECT_FALSE(child<QToolButton>("Image9")->isEnabled());
        EXPECT_FALSE(button("Command5")->isEnabled());
        child<QAction>("mnupafidord")->trigger();
        EXPECT_FALSE(session.view.list2Visible);
        EXPECT_FALSE(window.close());
        // Over the button the pointer is an arrow, elsewhere the busy one.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button("cmdprintcancel"), &enter);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button("cmdprintcancel"), &leave);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QApplication::restoreOverrideCursor();
        checked = true;
    };
    QTest::mouseClick(button("Command5"), Qt::LeftButton);
    ui.onYield = nullptr;

    // After printing, the window stays open, Cancel Print hides, the menu bar works again, and the
    // queued path holds a PDF.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(banner(), kBannerPrintingComplete);
    EXPECT_FALSE(button("cmdprintcancel")->isVisible());
    EXPECT_TRUE(window.menuBar()->isEnabled());
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str().substr(0, 5), "%PDF-");

    const fs::path text = dir / "albert.txt";
    // A new queued path is used for Save as Text File, which must create the file.
    ui.files = {text.string()};
    QTest::mouseClick(button("Command8"), Qt::LeftButton);
    EXPECT_EQ(banner(), kBannerTextSaved);
    EXPECT_TRUE(fs::exists(text));
}

TEST_F(ChartWindowTest, CancelPrintLeavesNoFile) {
    openSample();
    showChartOf(1);
    const fs::path pdf = dir / "cancelled.pdf";
    ui.inputs = {std::string("Chart")};
    ui.files = {pdf.string()};
    // On the fifth yield, a yes is queued as the next scripted answer and Cancel Print is clicked.
    // The printout must then stop before any file is left.
    ui.onYield = [&](int yield) {
        if (yield != 5) return;
        window.render();
        ui.answers.push_back(Answer::yes);
        QTest::mouseClick(button("cmdprintcancel"), Qt::LeftButton);
    };
    child<QAction>("mnupafdescprint")->trigger();
    ui.onYield = nullptr;

    // Cancelling closes the chart back to List3, hides Cancel Print and leaves no action pending.
    EXPECT_EQ(banner(), kBannerPrintCancelled);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(child<QListView>("List1")->isVisible());
    EXPECT_TRUE(child<QListView>("List3")->isVisible());
    EXPECT_FALSE(button("cmdprintcancel")->isVisible());
    EXPECT_EQ(session.pendingAction, actionNone);
}

TEST_F(ChartWindowTest, PrinterSetupChoosesThePrinter) {
    PrinterChoice chosen;
    std::vector<std::string> printers;
    // A zero-delay timer fires once the modal dialog is running inside the trigger. It checks the
    // caption, records the printer names, picks Letter in landscape and accepts. Its ASSERT leaves
    // only the lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<PrinterSetupDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), kPrinterSetupCaption);
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("printerList"));
        for (int i = 0; i < list->count(); ++i)
            printers.push_back(list->itemText(i).toStdString());
        auto *papers = dialog->findChild<QComboBox *>(QStringLiteral("paperList"));
        papers->setCurrentIndex(papers->findText(QStringLiteral("Letter")));
        dialog->findChild<QRadioButton *>(QStringLiteral("landscape"))->setChecked(true);
        dialog->accept();
    });
    child<QAction>("mnuloadprinter")->trigger();
    ASSERT_FALSE(printers.empty());
    // The last entry of the printer list must be the PDF printer, and accepting with it chosen
    // gives a PDF choice.
    EXPECT_EQ(printers.back(), kPdfPrinterName);
    chosen = window.printerChoice();
    EXPECT_TRUE(chosen.pdf());
    EXPECT_EQ(chosen.paper, QPageSize::Letter);
    EXPECT_EQ(chosen.orientation, QPageLayout::Landscape);

    // Cancel keeps the printer as it was.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(child<QToolButton>("Image5"), Qt::LeftButton);
    EXPECT_EQ(window.printerChoice(), chosen);
}

} // namespace
} // namespace kinloft
