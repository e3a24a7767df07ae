// The religious/foreign name option on screen: the font that comes with
// the program, the Individual Form laid out for each mode with Hebrew keys
// typed into its box, the Form15 dialog, and a Hebrew name in a PDF page.

#include "charts/qt/printersurface.h"
#include "forms/qt/foreignnamedialog.h"
#include "forms/qt/formwindows.h"
#include "forms/qt/individualformwindow.h"
#include "mainwindow/qt/mainwindow.h"
#include "mainwindow/qt/qtoptionshost.h"
#include "mainwindow/session.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace kinloft {
namespace {

// Looks up a child widget by object name and records a non-fatal failure naming it when absent;
// the result is returned either way.
template <class T> T *in(QWidget *window, const char *name) {
    T *found = window->findChild<T *>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(ProgramFonts, AlefbetIsInstalledAtStart) {
    ASSERT_TRUE(loadProgramFonts());
    EXPECT_TRUE(fontAvailable("Alefbet"));
    // The lookup ignores letter case, as the lower-case name is also found.
    EXPECT_TRUE(fontAvailable("alefbet")) << "option 91 names it in small letters";
    QtOptionsHost host;
    const auto printerFonts = host.printerFontNames();
    ASSERT_TRUE(printerFonts);
    EXPECT_NE(std::find(printerFonts->begin(), printerFonts->end(), "Alefbet"),
              printerFonts->end());
    // Mode 2 with an empty font name must still be applicable through the options host.
    EXPECT_TRUE(host.applyForeignNameLayout(foreignNameLayoutFor(2, "")));
    // The letters the keys give are in the font.
    const QFontMetrics metrics(QFont(QStringLiteral("Alefbet"), 12));
    // Every character of these key-output strings needs a glyph at 12 points; a failure reports
    // the character's code.
    for (const char *text : {"}P\"I", "ABCDEFGHIJKLMNOPRSTUVWXYZ", ":<>", "0123456789 "})
        for (QChar c : QString::fromLatin1(text))
            EXPECT_TRUE(metrics.inFont(c)) << static_cast<int>(c.unicode());
}

class HebrewFormTest : public ::testing::Test {
protected:
    // All form windows are children of a 1200 by 800 widget; the form is set to person 1, female.
    HebrewFormTest() : windows(forms, &main) {
        loadProgramFonts();
        main.resize(1200, 800);
        forms.individual.number = 1;
        forms.individual.gender = Gender::female;
    }
    // Rebuilds the layout for the given mode and shows the Individual Form. qWait then runs
    // pending events so that geometry read afterwards reflects the new layout.
    QWidget *show(int mode) {
        forms.individual.foreignNameLayout = foreignNameLayoutFor(mode, "DejaVu Sans");
        windows.showForm(FormWindow::individual, FormPlacement::rightOfWindow);
        QWidget *w = windows.individualForm();
        QTest::qWait(1);
        return w;
    }
    // Top edge of the named widget in its parent's coordinates, used to compare rows.
    int top(QWidget *w, const char *name) { return in<QWidget>(w, name)->geometry().top(); }

    QWidget main;
    FormSet forms;
    FormWindows windows;
};

TEST_F(HebrewFormTest, TheModesMoveTheSurnameAndShowTheBox) {
    QWidget *w = show(0);
    EXPECT_FALSE(in<QLineEdit>(w, "Text14")->isVisible());
    EXPECT_GT(top(w, "Text2"), top(w, "Text1")) << "the surname under the forenames";

    w = show(2);
    QLineEdit *box = in<QLineEdit>(w, "Text14");
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(in<QLabel>(w, "Label11")->text(), "Hebrew Name");
    EXPECT_EQ(box->font().family(), "Alefbet");
    EXPECT_EQ(box->font().pointSizeF(), 12);
    // Mode 2 puts the surname on the forenames' row and the foreign name box between the forenames
    // and Text8.
    EXPECT_EQ(top(w, "Text2"), top(w, "Text1")) << "the surname beside the forenames";
    EXPECT_GT(top(w, "Text14"), top(w, "Text1"));
    EXPECT_LT(top(w, "Text14"), top(w, "Text8"));

    w = show(1);
    EXPECT_EQ(in<QLabel>(w, "Label11")->text(), "Religious/ Foreign Nm");
    EXPECT_EQ(in<QLineEdit>(w, "Text14")->font().family(), w->font().family());
    // Going back to mode 0 restores the original layout, so modes can be switched in any order.
    w = show(0);
    EXPECT_FALSE(in<QLineEdit>(w, "Text14")->isVisible());
    EXPECT_GT(top(w, "Text2"), top(w, "Text1"));
}

TEST_F(HebrewFormTest, KeysTypedInTheHebrewModeGoRightToLeft) {
    QWidget *w = show(2);
    QLineEdit *box = in<QLineEdit>(w, "Text14");
    box->setFocus();
    // In mode 2 each key is mapped and inserted at the caret, which stays at 0, so the last key
    // typed comes first in the box.
    QTest::keyClicks(box, "ab,c.1");
    EXPECT_EQ(box->text(), "1\"P}");
    EXPECT_EQ(box->cursorPosition(), 0);
    // Backspace removes the character before the caret, then moves left.
    box->setCursorPosition(2);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "1P}");
    EXPECT_EQ(box->cursorPosition(), 0);
    // The arrows keep their meaning.
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_EQ(box->cursorPosition(), 3);
    // Copies the box text into the form's foreignName field.
    windows.collect();
    EXPECT_EQ(forms.individual.foreignName, "1P}");

    // The other modes type as any box does.
    w = show(3);
    box = in<QLineEdit>(w, "Text14");
    box->clear();
    QTest::keyClicks(box, "ab,c");
    EXPECT_EQ(box->text(), "ab,c");
}

TEST(ForeignNameDialog, ControlsFollowTheForm) {
    loadProgramFonts();
    QtOptionsHost host;
    test::ScriptedUi ui;
    Options options;
    options.resetToDefaults(host);
    ForeignNameForm form(host);
    // Opened from default options: the facility is off, so the font list is hidden and Label6
    // shows the printer font in brackets.
    form.open(options);
    ForeignNameDialog dialog(form, ui, ui);
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "Form15");
    EXPECT_EQ(dialog.windowTitle(), "Religious/Foreign Name Option");
    EXPECT_EQ(in<QLabel>(&dialog, "Label5")->text().toStdString(), kForeignNameIntro);
    EXPECT_EQ(in<QLabel>(&dialog, "Label2")->text().toStdString(), kForeignNameChoices);
    EXPECT_EQ(in<QRadioButton>(&dialog, "Option1")->text(), "Omit (Facility Disabled)");
    EXPECT_TRUE(in<QRadioButton>(&dialog, "Option1")->isChecked());
    EXPECT_EQ(in<QRadioButton>(&dialog, "Option3")->text(), "Hebrew characters");
    EXPECT_TRUE(in<QRadioButton>(&dialog, "Option3")->isEnabled());
    EXPECT_FALSE(in<QComboBox>(&dialog, "Combo1")->isVisible());
    EXPECT_EQ(in<QLabel>(&dialog, "Label6")->text().toStdString(),
              "(" + *host.printerFontName() + ")");
    EXPECT_TRUE(in<QPushButton>(&dialog, "Command1")->isDefault());

    // Choosing Hebrew characters shows a sample in the Alefbet font.
    QTest::mouseClick(in<QRadioButton>(&dialog, "Option3"), Qt::LeftButton);
    QLabel *sample = in<QLabel>(&dialog, "Label3");
    EXPECT_EQ(sample->text(), "YUIOP}");
    EXPECT_EQ(sample->font().family(), "Alefbet");

    QTest::mouseClick(in<QRadioButton>(&dialog, "Option4"), Qt::LeftButton);
    QComboBox *fonts = in<QComboBox>(&dialog, "Combo1");
    EXPECT_TRUE(fonts->isVisible());
    EXPECT_EQ(in<QLabel>(&dialog, "Label7")->text(), "choose from:");
    const int alefbet = fonts->findText(QStringLiteral("Alefbet"));
    ASSERT_GE(alefbet, 0);
    // Emitted directly, as a user's choice from the list would be; the sample text then changes
    // for the chosen font.
    emit fonts->activated(alefbet);
    EXPECT_EQ(sample->text(), "ABCDEF");
    // Accepting stores the mode and font name in the options without showing any message.
    QTest::mouseClick(in<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(options.number(slot::foreignNameMode), 3);
    EXPECT_EQ(options.text(slot::foreignFontName), "Alefbet");
    EXPECT_TRUE(ui.transcript.empty());
}

TEST(ForeignNamePrint, TheHebrewFontGoesIntoThePdf) {
    loadProgramFonts();
    test::ScratchFolder dir;
    test::ScriptedUi ui;
    const std::string pdf = (dir.path() / "hebrew.pdf").string();
    ui.files = {pdf};
    // The scripted user supplies the PDF path as the chosen output file.
    PrinterSurface surface(PrinterChoice{}, ui, "DejaVu Sans");
    surface.setCharacterScale();
    surface.printText("Anna Levi ");
    // The font is selected by its lower-case name, which must succeed.
    ASSERT_TRUE(surface.setFontName("alefbet"));
    surface.printLine("H} ZBP\"");
    surface.endDocument();
    // The streamed message is built only when the assertion fails, so description is read only
    // from a present failure.
    ASSERT_FALSE(surface.failure()) << surface.failure()->description;
    // The PDF must name the Alefbet font.
    EXPECT_NE(test::readAll(pdf).find("Alefbet"), std::string::npos);
}

// A scripted user whose forms are the real windows.
struct WindowUi : test::ScriptedUi {
    // Null until the test sets it; before that, calls are only recorded by the scripted user.
    FormWindows *windows = nullptr;
    // Records the call first, then repeats it on the real windows when they are set.
    void showForm(FormWindow w, FormPlacement p) override {
        ScriptedUi::showForm(w, p);
        if (windows) windows->showForm(w, p);
    }
    void refreshForm(FormWindow w) override {
        ScriptedUi::refreshForm(w);
        if (windows) windows->refreshForm(w);
    }
    void hideForm(FormWindow w) override {
        ScriptedUi::hideForm(w);
        if (windows) windows->hideForm(w);
    }
};

TEST(HebrewInTheMainWindow, ANameTypedInTheHebrewModeIsStored) {
    loadProgramFonts();
    WindowUi ui;
    QtOptionsHost host;
    Session session(ui, host);
    MainWindow window(session);
    ui.windows = &window.formWindows();
    window.show();
    window.findChild<QAction *>("mnuloadnewpaf")->trigger();
    auto *form = window.formWindows().individualForm();
    QLineEdit *box = in<QLineEdit>(form, "Text14");
    EXPECT_FALSE(box->isVisible());

    // Queues a script that the scripted user runs when the foreign name dialog opens: it chooses
    // the mode and returns true.
    auto choose = [&ui](int mode) {
        ui.foreignNameScripts.push_back([&ui, mode](ForeignNameForm &dialog) {
            dialog.chooseMode(mode, ui);
            return true;
        });
    };
    choose(2);
    // Image23 opens the dialog, which runs the queued mode-2 script.
    QTest::mouseClick(window.findChild<QToolButton *>("Image23"), Qt::LeftButton);
    ASSERT_TRUE(box->isVisible()) << "the form on show takes the Hebrew box";
    QTest::keyClicks(in<QLineEdit>(form, "Text1"), "Anna");
    in<QRadioButton>(form, "Option2")->setChecked(true);
    QTest::keyClicks(box, "cbt, an");
    QTest::mouseClick(in<QPushButton>(form, "Command1"), Qt::LeftButton);
    EXPECT_EQ(session.db.individual(1).foreignName, "H} ZP\"");

    // Set to 1 so the test can see that choosing mode 0 resets it to 0.
    session.options.setNumber(slot::ancestryShowForeignName, 1);
    choose(0);
    window.findChild<QAction *>("mnusethebrew")->trigger();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(session.options.number(slot::ancestryShowForeignName), 0);
}

} // namespace
} // namespace kinloft
