// Wiring of the data-entry windows: each shows its form state, gives back
// what its controls hold, and sends its buttons, lists and short-cuts as
// commands; in the main window a new file is typed in through them.

#include "forms/qt/familyformwindow.h"
#include "forms/qt/formwindows.h"
#include "forms/qt/individualformwindow.h"
#include "forms/qt/pickerwindow.h"
#include "mainwindow/qt/mainwindow.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <limits>
#include <vector>

namespace kinloft {
namespace {

// The fixture's members are built in the order declared, so `main` and `forms` already exist when
// the initialiser hands them to `windows`; the windows show and edit `forms` in place, and the
// tests set fields on it directly and read them back after collect().
class FormWindowsTest : public ::testing::Test {
protected:
    FormWindowsTest() : windows(forms, &main) {
        // Every FormCommand any window sends is appended here in the order sent, so a test can
        // compare the whole sequence or search it; tests clear it first to drop commands sent
        // while a form was being shown.
        windows.onCommand = [this](FormCommand c) { sent.push_back(c); };
        main.resize(1200, 800);
    }
    // Finds a child by its object name. EXPECT_NE records a failure naming the child but does not
    // stop the test, so a missing child still comes back as nullptr to the caller.
    template <class T> T *in(QWidget *window, const char *name) {
        T *found = window->findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QWidget main;
    FormSet forms;
    FormWindows windows;
    std::vector<FormCommand> sent;
};

// The form's state is written into named controls: number 12 goes to Label2, parentFamily 3 to
// Label18, the forenames keep their trailing blanks as typed, Gender::male checks Option1 and the
// two marriage lines become two List1 rows.
TEST_F(FormWindowsTest, TheIndividualFormShowsItsStateAndGivesBackItsControls) {
    IndividualForm &form = forms.individual;
    form.number = 12;
    form.parentFamily = 3;
    form.forenames = "John                ";
    form.surname = "Smith";
    form.birthSource = "Register";
    form.hiddenNote = "kept apart";
    form.gender = Gender::male;
    form.marriages = {"4    Mary Brown", "7     "};
    form.showParentsEnabled = true;
    form.showFamilyVisible = true;
    form.showFamilyEnabled = true;
    form.showFamilyCaption = "Show family details for selected spouse";
    form.deleteEnabled = false;
    // The expectations below show the first flag enabling cmdsurrep and the second, false, leaving
    // cmdaddrep disabled.
    form.repeatEnabled = {true, false, false, false, false, false};
    windows.showForm(FormWindow::individual, FormPlacement::rightOfWindow);
    QWidget *w = windows.individualForm();
    EXPECT_EQ(w->objectName(), "Form3");
    EXPECT_EQ(w->windowTitle(), "KINLOFT-Gedcom Individual Form");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(in<QLabel>(w, "Label2")->text(), "12");
    EXPECT_EQ(in<QLabel>(w, "Label18")->text(), "3");
    EXPECT_EQ(in<QLineEdit>(w, "Text1")->text(), "John                ");
    EXPECT_EQ(in<QLineEdit>(w, "Text15")->text(), "Register");
    EXPECT_EQ(in<QPlainTextEdit>(w, "Text9")->toPlainText(), "kept apart");
    EXPECT_TRUE(in<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_EQ(in<QListWidget>(w, "List1")->count(), 2);
    EXPECT_TRUE(in<QPushButton>(w, "Command8")->isEnabled());
    EXPECT_FALSE(in<QPushButton>(w, "Command10")->isEnabled());
    EXPECT_TRUE(in<QPushButton>(w, "Command4")->isEnabled()); // &Print
    EXPECT_TRUE(in<QPushButton>(w, "cmdsurrep")->isEnabled());
    EXPECT_FALSE(in<QPushButton>(w, "cmdaddrep")->isEnabled());
    // Text14 stays hidden although the form itself is shown.
    EXPECT_FALSE(in<QLineEdit>(w, "Text14")->isVisible());

    // The user's typing goes back into the state; both sex options can be clear.
    in<QLineEdit>(w, "Text2")->setText("Smyth");
    in<QRadioButton>(w, "Option2")->setChecked(true);
    in<QListWidget>(w, "List1")->setCurrentRow(1);
    // collect() reads every shown control back into the state: Text2 to surname, Option2 to
    // Gender::female, and List1's current row, counted from 0, to selectedMarriage, so row 1 here
    // is the second line "7     ".
    windows.collect();
    EXPECT_EQ(form.surname, "Smyth");
    EXPECT_EQ(form.gender, Gender::female);
    EXPECT_EQ(form.selectedMarriage, 1);
    // Clearing the state and refreshing must leave both sex options unchecked and no list row
    // current, and the following collect() must read that back as Gender::none and -1 rather than
    // as a default choice.
    form.gender = Gender::none;
    form.selectedMarriage = -1;
    windows.refreshForm(FormWindow::individual);
    EXPECT_FALSE(in<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_FALSE(in<QRadioButton>(w, "Option2")->isChecked());
    windows.collect();
    EXPECT_EQ(form.gender, Gender::none);
    EXPECT_EQ(form.selectedMarriage, -1);

    windows.hideForm(FormWindow::individual);
    EXPECT_FALSE(w->isVisible());
}

// Command1, Command2 and Command4 send individualOk, addMarriage and printIndividual. Ctrl+A sends
// addMarriage and Ctrl+P sends showParents even with the focus in a line edit, and Escape sends
// individualCancel.
TEST_F(FormWindowsTest, ButtonsShortcutsAndEscapeBecomeCommands) {
    forms.individual.number = 1;
    forms.individual.marriages = {"4    Mary Brown"};
    forms.individual.showParentsEnabled = true;
    windows.showForm(FormWindow::individual, FormPlacement::rightOfWindow);
    QWidget *w = windows.individualForm();
    // Drops anything sent while the form was opening, so only the three clicks and three keys
    // below are compared.
    sent.clear();
    QTest::mouseClick(in<QPushButton>(w, "Command1"), Qt::LeftButton);
    QTest::mouseClick(in<QPushButton>(w, "Command2"), Qt::LeftButton);
    QTest::mouseClick(in<QPushButton>(w, "Command4"), Qt::LeftButton);
    // The form takes Ctrl+A and Ctrl+P before the text box does.
    QLineEdit *forenames = in<QLineEdit>(w, "Text1");
    forenames->setFocus();
    QTest::keyClick(forenames, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(forenames, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(forenames, Qt::Key_Escape);
    EXPECT_EQ(sent, (std::vector<FormCommand>{FormCommand::individualOk, FormCommand::addMarriage,
                                              FormCommand::printIndividual,
                                              FormCommand::addMarriage, FormCommand::showParents,
                                              FormCommand::individualCancel}));
    // Ctrl+M puts the focus in the marriage list on its first line.
    QTest::keyClick(forenames, Qt::Key_M, Qt::ControlModifier);
    // Ctrl+M sends no command that is checked; it only moves into List1 and makes its first row,
    // the single marriage here, current.
    EXPECT_EQ(in<QListWidget>(w, "List1")->currentRow(), 0);
}

// The family form is shown in place with asBefore. Label8 shows the number and Label10 the wife
// line with its trailing blanks. Command8 takes showChildCaption, Command5 stays hidden and Text4
// is read back into marriagePlace.
TEST_F(FormWindowsTest, TheFamilyFormAndThePickerShowTheirState) {
    FamilyForm &family = forms.family;
    family.number = 5;
    family.husbandLine = "1    Fa    Ther";
    family.wifeLine = "0        ";
    family.children = {"2    Kid One"};
    family.showChildVisible = true;
    family.showChildEnabled = true;
    family.showChildCaption = "Show Child's details";
    family.showHusbandEnabled = true;
    windows.showForm(FormWindow::family, FormPlacement::asBefore);
    QWidget *f = windows.familyForm();
    EXPECT_EQ(f->objectName(), "Form4");
    EXPECT_EQ(in<QLabel>(f, "Label8")->text(), "5");
    EXPECT_EQ(in<QLabel>(f, "Label10")->text(), "0        ");
    EXPECT_FALSE(in<QPushButton>(f, "Command7")->isEnabled());
    EXPECT_EQ(in<QPushButton>(f, "Command8")->text(), "Show Child's details");
    EXPECT_FALSE(in<QPushButton>(f, "Command5")->isVisible());
    in<QLineEdit>(f, "Text4")->setText("York");
    windows.collect();
    EXPECT_EQ(family.marriagePlace, "York");

    CandidatePicker &picker = forms.picker;
    picker.caption = "Select New Child";
    picker.lines = {"Adams Ann            b 1900        7    "};
    picker.linkCaption = "Child is Individual Highlighted in List";
    // With assumedVisible false, Command4 is expected hidden; the caption becomes the window
    // title, and Command1 stays disabled while no line has been picked.
    picker.assumedVisible = false;
    windows.showForm(FormWindow::picker, FormPlacement::nearRightOfWindow);
    QWidget *p = windows.picker();
    EXPECT_EQ(p->objectName(), "Form9");
    EXPECT_EQ(p->windowTitle(), "Select New Child");
    EXPECT_FALSE(in<QPushButton>(p, "Command1")->isEnabled());
    EXPECT_FALSE(in<QPushButton>(p, "Command4")->isVisible());
    sent.clear();
    auto *list = in<QListWidget>(p, "List1");
    // Clicking at the centre of row 0 makes it current, so collect() gives selected 0. std::find
    // is used because the click may send commands of its own before the double click's
    // pickerLineDoubleClick.
    const QPoint line = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
    windows.collect();
    EXPECT_EQ(picker.selected, 0);
    EXPECT_NE(std::find(sent.begin(), sent.end(), FormCommand::pickerLineDoubleClick), sent.end());
}

// Checks the placement rules against a 1280x800 screen and a 1280x770 main window: rightOfWindow
// puts the left edge at 1280 - 1.02*600 = 668 and nearRightOfWindow at 1280 - 1.06*400 = 856. A
// 790-high form would end at 77 + 790 = 867 past the 800 screen, so it is moved up to 800 - 790 =
// 10.
TEST(FormPosition, FormsGoWhereTheirPlacementSaysAndStayOnTheScreen) {
    const QRect screen(0, 0, 1280, 800);
    const QRect main(0, 0, 1280, 770);
    struct Case {
        FormPlacement placement;
        QSize form;
        QPoint at;
        // The lowest int stands for no banner to keep clear of, so the form keeps its usual top of
        // 77; a clearBelow of 60 lies above 77 and changes nothing, while 120 moves the top down
        // to 120 unless the form would then pass the screen's foot: 120 + 750 = 870, so it goes to
        // 800 - 750 = 50.
        int clearBelow = std::numeric_limits<int>::min();
    };
    const Case cases[] = {
        // Left edge at the main window's width less 1.02 (1.06) form widths.
        {FormPlacement::rightOfWindow, {600, 650}, {668, 77}},
        {FormPlacement::nearRightOfWindow, {400, 450}, {856, 77}},
        {FormPlacement::screenLeft, {400, 450}, {0, 77}},
        // Too tall for the room below the toolbar: moved up to fit.
        {FormPlacement::rightOfWindow, {600, 790}, {668, 10}},
        // Below the action banner, as far as the screen allows.
        {FormPlacement::rightOfWindow, {600, 650}, {668, 120}, 120},
        {FormPlacement::screenLeft, {400, 450}, {0, 77}, 60},
        {FormPlacement::rightOfWindow, {600, 750}, {668, 50}, 120},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formPosition(c.placement, main, screen, c.form, c.clearBelow), c.at);
}

// The forms port of a scripted session goes to the real windows.
class WindowUi : public test::ScriptedUi {
public:
    // Stays null until the main window exists; meanwhile the calls reach only the scripted record.
    // showForm and hideForm pass to that record as well as to the real windows, while refreshForm
    // goes only to the windows.
    FormWindows *windows = nullptr;
    void showForm(FormWindow w, FormPlacement p) override {
        ScriptedUi::showForm(w, p);
        if (windows) windows->showForm(w, p);
    }
    void refreshForm(FormWindow w) override {
        if (windows) windows->refreshForm(w);
    }
    void hideForm(FormWindow w) override {
        ScriptedUi::hideForm(w);
        if (windows) windows->hideForm(w);
    }
};

TEST(FormsInTheMainWindow, ANewFileIsTypedInThroughTheForm) {
    WindowUi ui;
    OptionsHost host;
    Session session(ui, host);
    MainWindow window(session);
    // Hooked up before the menu action is triggered, so the form that the new-file command opens
    // is the real individual form, numbered 1.
    ui.windows = &window.formWindows();
    window.show();
    window.findChild<QAction *>("mnuloadnewpaf")->trigger();
    auto *form = window.formWindows().individualForm();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QLabel *>("Label2")->text(), "1");

    QTest::keyClicks(form->findChild<QLineEdit *>("Text1"), "Ann");
    QTest::keyClicks(form->findChild<QLineEdit *>("Text2"), "Lee");
    form->findChild<QRadioButton *>("Option2")->setChecked(true);
    // OK stores the typed names and the F taken from Option2 as individual 1, then clears the form
    // for individual 2 and adds "1 Ann Lee" as the only row of List2.
    QTest::mouseClick(form->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    EXPECT_EQ(session.db.individual(1).forenames.str(), "Ann");
    EXPECT_EQ(session.db.individual(1).sex, 'F');
    // Ready for the next one; the list shows Ann.
    EXPECT_EQ(form->findChild<QLabel *>("Label2")->text(), "2");
    EXPECT_EQ(form->findChild<QLineEdit *>("Text1")->text(), "");
    auto *list2 = window.findChild<QListView *>("List2");
    ASSERT_EQ(list2->model()->rowCount(), 1);
    EXPECT_EQ(list2->model()->index(0, 0).data().toString(), "1 Ann Lee");

    // The next person's line is inserted: the list keeps its place.
    int inserted = 0, resets = 0;
    // Counts how List2's model reports the next person: one rowsInserted and no modelReset means a
    // row was added, and the list did not reload and lose its place.
    QObject::connect(list2->model(), &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(list2->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QTest::keyClicks(form->findChild<QLineEdit *>("Text1"), "Bob");
    form->findChild<QRadioButton *>("Option1")->setChecked(true);
    // Return in the forenames box acts as OK here, storing Bob as individual 2 with sex M from
    // Option1.
    QTest::keyClick(form->findChild<QLineEdit *>("Text1"), Qt::Key_Return);
    EXPECT_EQ(session.db.individual(2).sex, 'M');
    EXPECT_EQ(list2->model()->rowCount(), 2);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(resets, 0);

    // A double click on her line opens her again.
    const QPoint centre = list2->visualRect(list2->model()->index(0, 0)).center();
    QTest::mouseClick(list2->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list2->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(list2->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(form->findChild<QLabel *>("Label2")->text(), "1");
    EXPECT_EQ(form->findChild<QLineEdit *>("Text1")->text(), "Ann");
}

} // namespace
} // namespace kinloft
