// The Qt views of the tree definition and page setup dialogs and the print
// preview: controls named as designed, events that reach the form, O.K.
// refused while the form refuses, and a preview that prints or leaves
// nothing.

#include "charts/heldsurface.h"
#include "charts/qt/pagesetupdialog.h"
#include "charts/qt/printersurface.h"
#include "charts/qt/printpreviewdialog.h"
#include "charts/qt/treeoptionsdialog.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

namespace kinloft {
namespace {

// Builds options as a fresh OptionsHost resets them, so each test starts from the same default
// values.
Options defaults() {
    Options options;
    OptionsHost host;
    options.resetToDefaults(host);
    return options;
}

// Finds a descendant widget by its object name. The check is non-fatal, so a missing name is
// reported by that name and null is still returned to the caller.
template <class T> T *child(QWidget &parent, const char *name) {
    T *found = parent.findChild<T *>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Types into a box as the keyboard does.
void type(QLineEdit *box, const QString &text) {
    // Focusing and selecting all first makes the typed keys replace the whole text rather than
    // insert at the cursor, as a user retyping the box would.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// pdf() gives A4 paper with every other printer choice at its default. ui records each message and
// file request in its transcript and answers file dialogs from its files list.
class OptionsDialogTest : public ::testing::Test {
protected:
    PrinterChoice pdf() const {
        PrinterChoice choice;
        choice.paper = QPageSize::A4;
        return choice;
    }
    test::ScriptedUi ui;
};

TEST_F(OptionsDialogTest, TreeOptionsShowTheFormAndForwardTheirEvents) {
    // The form only computes its estimates when it has a printer. recompute runs before the dialog
    // is built so the labels already hold text.
    PrinterSurface printer(pdf(), ui, "");
    TreeOptionsForm form(defaults(), &printer);
    form.recompute();
    TreeOptionsDialog dialog(form, ui);
    // The object names are the designed control names, and every child lookup below depends on
    // them.
    EXPECT_EQ(dialog.objectName(), "Form14");
    EXPECT_EQ(dialog.windowTitle(), "Options for Printed Chart and Tree Displays");
    // Text5 is the maximum number of generations (default 10) and Text3 the ancestry generations
    // (default 6). These are the boxes the form's refusals name.
    EXPECT_EQ(child<QLineEdit>(dialog, "Text5")->text(), "10");
    EXPECT_EQ(child<QLineEdit>(dialog, "Text3")->text(), "6");
    EXPECT_TRUE(child<QRadioButton>(dialog, "Option1")->isChecked());
    // The religious/foreign name facility is off: both boxes greyed.
    for (const char *name : {"Check3", "Check11"}) {
        // A greyed box shows the form's third state, value 2, as partially checked and cannot be
        // changed.
        EXPECT_EQ(child<QCheckBox>(dialog, name)->checkState(), Qt::PartiallyChecked) << name;
        EXPECT_FALSE(child<QCheckBox>(dialog, name)->isEnabled()) << name;
    }
    // Only the leading number of each label is compared later, so the unit words are checked once
    // here.
    const QString gens = child<QLabel>(dialog, "Label30")->text();
    const QString names = child<QLabel>(dialog, "Label29")->text();
    EXPECT_TRUE(gens.endsWith(" gens")) << gens.toStdString();
    EXPECT_TRUE(names.endsWith(" names per page")) << names.toStdString();

    // More width per name: fewer names; fewer lines per generation: more.
    child<QScrollBar>(dialog, "HScroll1")->setValue(140);
    // Setting the scroll bar reaches the form through its signal, and the label changes with no
    // explicit recompute.
    EXPECT_LT(child<QLabel>(dialog, "Label29")->text().split(' ')[0].toInt(),
              names.split(' ')[0].toInt());
    // Check5 is the dates box. Turning it off drops the form's value from 1 to 0 and takes a line
    // from each generation, so more generations fit.
    child<QCheckBox>(dialog, "Check5")->click();
    EXPECT_EQ(form.checks[5], 0);
    EXPECT_GT(child<QLabel>(dialog, "Label30")->text().split(' ')[0].toInt(),
              gens.split(' ')[0].toInt());

    // The up arrow of the generations spinner adds one: 10 becomes 11.
    QTest::mouseClick(child<QToolButton>(dialog, "UpDown1Up"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(dialog, "Text5")->text(), "11");
    // Typing in the own-symbol box selects the fifth symbol button, as the form's typeOwnSymbol
    // does.
    type(child<QLineEdit>(dialog, "Text2"), "&");
    EXPECT_TRUE(child<QRadioButton>(dialog, "Option5")->isChecked());
    EXPECT_EQ(form.ownSymbol, "&");

    // O.K. with a box holding no number: a message, the dialog stays open.
    dialog.show();
    type(child<QLineEdit>(dialog, "Text5"), "many");
    child<QPushButton>(dialog, "Command1")->click();
    // A result of 0 means neither accepted nor rejected, because O.K. was refused.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_NE(ui.transcript[0].find("\"many\" in the box"), std::string::npos);
    // Leaving the box clamps 25 to the upper limit 20 before the check, so this O.K. is accepted.
    type(child<QLineEdit>(dialog, "Text5"), "25");
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(form.generations, "20");
}

TEST_F(OptionsDialogTest, PageSetupShowsTheFormAndForwardsItsEvents) {
    PrinterSurface printer(pdf(), ui, "");
    Options options = defaults();
    PageSetupForm form(options, printer.fontName(), &printer);
    PageSetupDialog dialog(form, ui);
    // The estimate is recomputed before showForm so the label checked below already carries it.
    form.recompute();
    dialog.showForm();
    EXPECT_EQ(dialog.objectName(), "Form5");
    EXPECT_EQ(dialog.windowTitle(), "Page Setup  -  Set Margins and Font for the Printed Output");
    EXPECT_EQ(child<QLineEdit>(dialog, "Text1")->text(), "0.5");
    EXPECT_EQ(child<QLineEdit>(dialog, "Text5")->text(), "18");
    EXPECT_GT(child<QListWidget>(dialog, "List1")->count(), 0);
    // The font list shows one row per font held by the form, and there is at least one.
    EXPECT_EQ(child<QListWidget>(dialog, "List1")->count(), static_cast<int>(form.fonts.size()));
    EXPECT_TRUE(child<QRadioButton>(dialog, "Option1")->isChecked());
    const QString estimate = child<QLabel>(dialog, "Label17")->text();
    EXPECT_TRUE(estimate.startsWith("( ")) << estimate.toStdString();

    // Wider margins: fewer names across.
    type(child<QLineEdit>(dialog, "Text1"), "3");
    EXPECT_EQ(form.margins[leftMarginBox], "3");
    EXPECT_NE(child<QLabel>(dialog, "Label17")->text(), estimate);
    // This preset rewrites two margin boxes together: Text2 to 0 and Text3 to 0.8.
    child<QPushButton>(dialog, "Command4")->click(); // continuous 0.8"
    EXPECT_EQ(child<QLineEdit>(dialog, "Text2")->text(), "0");
    EXPECT_EQ(child<QLineEdit>(dialog, "Text3")->text(), "0.8");

    // A square: "Colours", the enlarged square, the sample in its colour.
    QLabel *red = child<QLabel>(dialog, "lbltitle4");
    // Clicking square 4 switches to the Colours option, enlarges that square above its neighbour
    // and colours the sample red. The same 4 is stored later as the title colour.
    QTest::mouseClick(red, Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>(dialog, "Option2")->isChecked());
    EXPECT_GT(red->height(), child<QLabel>(dialog, "lbltitle3")->height());
    EXPECT_EQ(child<QLabel>(dialog, "Label7")->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));

    // O.K. with margins that leave no room: a message, the dialog stays.
    dialog.show();
    // Margins of 5 in Text1 and Text3 leave no printable width, so O.K. shows a message whose text
    // starts with the title "Margins too wide" (rfind at 0 tests the prefix).
    type(child<QLineEdit>(dialog, "Text1"), "5");
    type(child<QLineEdit>(dialog, "Text3"), "5");
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0].rfind("tell \"Margins too wide\"", 0), 0u);
    // With Text3 at 1 and Text1 still at 5 there is room, so O.K. ends the dialog, and store
    // writes the left margin 5 and colour 4 into options.
    type(child<QLineEdit>(dialog, "Text3"), "1");
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_EQ(dialog.end(), PageSetupEnd::ok);
    OptionsHost host;
    form.store(options, host);
    EXPECT_EQ(options.leftMargin, 5.0f);
    EXPECT_EQ(options.number(slot::titleColour), 4);
}

TEST_F(OptionsDialogTest, PrinterSetupButtonClosesThePageSetup) {
    // No printer and no font name are needed here, since only the button's effect is checked.
    PageSetupForm form(defaults(), "", nullptr);
    PageSetupDialog dialog(form, ui);
    dialog.show();
    // The printer setup button hides the dialog and records printerSetup as its end, so the caller
    // can tell it from O.K.
    child<QPushButton>(dialog, "cmdprintsetup")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.end(), PageSetupEnd::printerSetup);
}

// A printout of two pages held for the preview.
void twoPages(PageSurface &surface) {
    // The title printed at 18 points is the text the PDF file name is later proposed from.
    surface.printLine("");
    surface.setCurrentX(6);
    surface.setFontSize(18);
    surface.printLine("Family of John Smith");
    surface.setFontSize(10);
    surface.printLine("first page");
    // The one new page gives the two pages the preview must count.
    surface.newPage();
    surface.printLine("second page");
    surface.endDocument();
}

TEST_F(OptionsDialogTest, PreviewShowsTheHeldPagesAndPrintsOrDiscardsThem) {
    test::ScratchFolder scratch;
    const std::filesystem::path pdfPath = scratch.path() / "smith.pdf";
    // Each pass builds its own printer and held surface, so the closed preview cannot leave pages
    // for the printed one.
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print);
        PrinterSurface printer(pdf(), ui, "", true);
        // The held surface keeps the printout back, so the printer asks for no file while the
        // preview is open.
        HeldSurface held(printer);
        twoPages(held);
        ASSERT_TRUE(held.holding());
        // No file is asked for while the pages wait.
        EXPECT_TRUE(ui.transcript.empty());

        PrintPreviewDialog dialog(printer);
        // Rendering explicitly lets the page count be read before exec starts.
        dialog.preview()->updatePreview();
        EXPECT_EQ(dialog.preview()->pageCount(), 2);
        // exec blocks in its own event loop, so the click is queued to run once that loop is
        // running.
        QTimer::singleShot(0, &dialog, [&] {
            child<QPushButton>(dialog, print ? "cmdprint" : "cmdclose")->click();
        });
        const bool accepted = dialog.exec() == QDialog::Accepted;
        EXPECT_EQ(accepted, print);
        if (accepted) {
            // The file answer is queued only now, because the file dialog appears on release and
            // not earlier.
            ui.files.push_back(pdfPath.string());
            EXPECT_TRUE(held.release());
            // The file is asked for now, named after the title.
            ASSERT_EQ(ui.transcript.size(), 1u);
            EXPECT_NE(ui.transcript[0].find("proposed \"Family of John Smith.pdf\""),
                      std::string::npos);
            EXPECT_TRUE(std::filesystem::exists(pdfPath));
        } else {
            // Discarding drops the held pages: the printer document is closed, no file is asked
            // for and none is written.
            held.discard();
            EXPECT_FALSE(printer.documentOpen());
            EXPECT_TRUE(ui.transcript.empty());
            EXPECT_FALSE(std::filesystem::exists(pdfPath));
        }
    }
}

} // namespace
} // namespace kinloft
