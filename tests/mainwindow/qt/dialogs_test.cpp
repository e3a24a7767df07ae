// The small forms of the main window and the Qt side of the session's user
// port: captions, labels, default buttons, and what each form returns.

#include "mainwindow/qt/datecheckdialog.h"
#include "mainwindow/qt/headerform.h"
#include "mainwindow/qt/qtoptionshost.h"
#include "mainwindow/qt/qtsessionui.h"
#include "mainwindow/qt/rangedialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QInputDialog>
#include <QFontMetrics>
#include <cstdlib>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kinloft {
namespace {

// Finds a child by object name at any depth; a miss is recorded as a failure that names it, and
// nullptr is returned.
template <class T> T *child(QWidget &parent, const char *name) {
    T *found = parent.findChild<T *>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Qt strings become UTF-8 std::string, so they compare with the literals, accented ones included,
// and print in failure messages.
std::string str(const QString &text) {
    return text.toStdString();
}

// Runs `inspect` on the modal dialog once it is open.
void whenModalOpens(std::function<void(QWidget &)> inspect) {
    // A zero-delay single shot fires once the event loop turns, which is inside the exec loop of
    // the modal dialog opened next. So this must be called before the call that opens the dialog.
    // inspect is copied into the lambda because this function returns before the lambda runs, and
    // an ASSERT inside it ends only the lambda.
    QTimer::singleShot(0, [inspect] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        inspect(*modal);
    });
}

// The three texts fill Text1 to Text3 in order. Escape does not close the form and there is no
// close button, so O.K. is the only way out; texts() then returns the edited values.
TEST(HeaderFormTest, ShowsTheThreeTextsAndClosesOnlyWithOk) {
    HeaderForm form({"Ann Smith", "1 High St", "0123"});
    EXPECT_EQ(form.objectName(), QStringLiteral("Form7"));
    EXPECT_EQ(str(form.windowTitle()), "Gedcom File Header Information");
    EXPECT_EQ(str(child<QLabel>(form, "Label1")->text()), "Originator's Name");
    EXPECT_EQ(str(child<QLabel>(form, "Label2")->text()), "Address");
    EXPECT_EQ(str(child<QLabel>(form, "Label3")->text()), "Telephone No.");
    EXPECT_EQ(str(child<QLineEdit>(form, "Text1")->text()), "Ann Smith");
    EXPECT_EQ(str(child<QLineEdit>(form, "Text2")->text()), "1 High St");
    EXPECT_EQ(str(child<QLineEdit>(form, "Text3")->text()), "0123");
    auto *ok = child<QPushButton>(form, "cmdok");
    EXPECT_EQ(str(ok->text()), "O.K.");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);

    // The form must be shown for isVisible to tell whether the key closed it.
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());

    child<QLineEdit>(form, "Text2")->setText("2 Low Rd");
    ok->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.texts(), (HeaderTexts{"Ann Smith", "2 Low Rd", "0123"}));
}

class DateCheckDialogTest : public ::testing::Test {
protected:
    DateQuestion question{kDateCheckCaption, "Birth date Christmas 1900 of John /SMITH/ ...",
                          kDateCheckPrompt, "Christmas 1900"};
};

TEST_F(DateCheckDialogTest, ShowsTheQuestionAndItsButtons) {
    DateCheckDialog dialog(question);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("Form11"));
    EXPECT_EQ(str(dialog.windowTitle()), "Date Format Checking Routine");
    EXPECT_EQ(str(child<QLabel>(dialog, "Label1")->text()), question.question);
    EXPECT_EQ(str(child<QLabel>(dialog, "Label2")->text()),
              "Text for retry, acceptance, or transfer ...");
    EXPECT_EQ(str(child<QPlainTextEdit>(dialog, "Text1")->toPlainText()), "Christmas 1900");
    auto *retry = child<QPushButton>(dialog, "Command1_1");
    EXPECT_EQ(str(retry->text()), "Try new text");
    EXPECT_TRUE(retry->isDefault());
    EXPECT_EQ(str(child<QPushButton>(dialog, "Command1_0")->text()), "Accept anyway");
    EXPECT_EQ(str(child<QPushButton>(dialog, "Command1_2")->text()), "Transfer to Notes");
    // Help is an action with F1 as its shortcut, under a menu whose title is read through the
    // "title" property.
    auto *help = child<QAction>(dialog, "mnudatehelp2");
    EXPECT_EQ(str(help->text()), "&Date Format Checking");
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(str(child<QWidget>(dialog, "mnudatehelp")->property("title").toString()), "&Help");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

// Return typed in the text box acts as the default button, retry, and adds no line break, since
// the text reads back unchanged; Escape means accept. Every way out closes the dialog and keeps
// the edited text. Each case uses a fresh dialog so no answer carries over.
TEST_F(DateCheckDialogTest, EachWayOutRecordsItsChoiceAndTheText) {
    struct Case {
        const char *how;
        DateCheckChoice choice;
    };
    const Case cases[] = {{"Enter", DateCheckChoice::retry},
                          {"Escape", DateCheckChoice::accept},
                          {"Command1_1", DateCheckChoice::retry},
                          {"Command1_0", DateCheckChoice::accept},
                          {"Command1_2", DateCheckChoice::transfer}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        DateCheckDialog dialog(question);
        dialog.show();
        auto *text = child<QPlainTextEdit>(dialog, "Text1");
        text->setPlainText("25 Dec 1900");
        const std::string how = c.how;
        if (how == "Enter")
            QTest::keyClick(text, Qt::Key_Return);
        else if (how == "Escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            child<QPushButton>(dialog, c.how)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.answer().choice, c.choice);
        EXPECT_EQ(dialog.answer().text, "25 Dec 1900");
    }
}

TEST(RangeDialogTest, EachFormShowsItsTextsAndOptions) {
    struct Case {
        RangeForm form;
        const char *name;
        const char *caption;
        std::vector<std::string> texts;
        std::vector<std::string> options;
    };
    const std::string later =
        "To change the selection later, choose 'list id numbers .. in alphabetic order' from the "
        "Actions menu ";
    const Case cases[] = {
        {RangeForm::largeFile,
         "Form10",
         "Large File",
         {"Your file is too big to display (or print) all at once - select which part of the "
          "alphabet you you would like to see (by surname)",
          "Note - Selecting 'A to E' also displays all individuals with unknown surnames", later},
         {"A to E", "F to Q", "R to Z"}},
        {RangeForm::veryLargeFile,
         "Form12",
         "Very Large File",
         {"Your file is far too big to display (or print) all at once - select which part of the "
          "alphabet you you would like to see (by surname)",
          "'unknown' lists people whose surname is not known", later},
         {"unknown", "A to C", "D to H", "I to L", "M to Q", "R to S", "T to Z"}},
        {RangeForm::veryLargeIdFile,
         "Form13",
         "Very Large File",
         {"Your file is far too big to display all at once - select which part of the file you "
          "would like to see (by id number)",
          "To change the selection later, choose 'list id numbers .. in id number order' from the "
          "Actions menu "},
         {"1 - 2000", "2001 to 4000", "4001 to 6000", "6001 to 8000", "8001 to 10000",
          "10001 to 12000", "over 12000"}},
    };
    // One flag per option, seven being the most any form has; all are set so no option is greyed.
    std::array<bool, 7> all;
    all.fill(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RangeDialog dialog(c.form, "", all);
        EXPECT_EQ(str(dialog.objectName()), c.name);
        EXPECT_EQ(str(dialog.windowTitle()), c.caption);
        // Labels are numbered from 1, while options start at Option1_0.
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            const std::string label = "Label" + std::to_string(i + 1);
            EXPECT_EQ(str(child<QLabel>(dialog, label.c_str())->text()), c.texts[i]);
        }
        EXPECT_EQ(dialog.findChildren<QRadioButton *>().size(),
                  static_cast<qsizetype>(c.options.size()));
        for (std::size_t i = 0; i < c.options.size(); ++i) {
            const std::string option = "Option1_" + std::to_string(i);
            EXPECT_EQ(str(child<QRadioButton>(dialog, option.c_str())->text()), c.options[i]);
        }
        auto *ok = child<QPushButton>(dialog, "cmdok");
        EXPECT_EQ(str(ok->text()), "O.K.");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    }
}

// When the current range is none of the form's names, the option holding A is selected: "A to E"
// in the large form, and in the very large form "A to C", named "two", rather than "unknown".
TEST(RangeDialogTest, OpensOnTheCurrentRangeAndReturnsTheChosenOne) {
    std::array<bool, 7> all;
    all.fill(true);
    struct Case {
        RangeForm form;
        const char *current;
        const char *selected;
    };
    const Case cases[] = {
        {RangeForm::largeFile, "middle", "middle"},
        {RangeForm::largeFile, "seven", "first"}, // none of its options: "A to E"
        {RangeForm::veryLargeFile, "six", "six"},
        {RangeForm::veryLargeFile, "last", "two"}, // none of its options: "A to C"
        {RangeForm::veryLargeIdFile, "three", "three"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.current);
        RangeDialog dialog(c.form, c.current, all);
        EXPECT_EQ(dialog.chosenRange(), c.selected);
    }

    // Only the ID blocks that exist can be chosen; Escape does not close.
    std::array<bool, 7> three{true, true, true, false, false, false, false};
    RangeDialog dialog(RangeForm::veryLargeIdFile, "one", three);
    EXPECT_TRUE(child<QRadioButton>(dialog, "Option1_2")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(dialog, "Option1_3")->isEnabled());
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // Option1_2, "4001 to 6000", reads back as "three".
    child<QRadioButton>(dialog, "Option1_2")->click();
    child<QPushButton>(dialog, "cmdok")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.chosenRange(), "three");
}

// Each description|patterns pair becomes "description (patterns)", with semicolons turned into
// spaces and *.* written as *, and the pairs are joined by ";;". A description that already has
// its patterns in parentheses shows them once, and a trailing bar adds nothing.
TEST(QtFileFilterTest, ConvertsBarSeparatedFilters) {
    EXPECT_EQ(
        str(qtFileFilter("Gedcom files|*.ged;*.paf|Gedcom backup files|*.bkg|all files (*.*)|*.*")),
        "Gedcom files (*.ged *.paf);;Gedcom backup files (*.bkg);;all files (*)");
    EXPECT_EQ(str(qtFileFilter("Text files (*.txt)|*.txt|")), "Text files (*.txt)");
    EXPECT_EQ(str(qtFileFilter("")), "");
}

TEST(QtSessionUiTest, AskShowsTheQuestionWithItsDefaultButton) {
    QtSessionUi ui;
    int refreshes = 0;
    // Stays −1 if the inspector never runs, so the later check also shows that the box opened.
    int refreshesBeforeBox = -1;
    ui.setRefresh([&] { ++refreshes; });
    std::string title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool defaultIsNo = false;
    whenModalOpens([&](QWidget &modal) {
        refreshesBeforeBox = refreshes;
        auto *box = qobject_cast<QMessageBox *>(&modal);
        ASSERT_NE(box, nullptr);
        title = str(box->windowTitle());
        text = str(box->text());
        icon = box->icon();
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::Yes)->click();
    });
    // Answer::no in the request becomes the box's default button; the returned answer is the
    // button clicked, here Yes.
    const Answer answer = ui.ask({"Last chance", "Are you sure you want to quit??",
                                  MessageIcon::question, Buttons::yesNo, Answer::no});
    EXPECT_EQ(answer, Answer::yes);
    EXPECT_EQ(title, "Last chance");
    EXPECT_EQ(text, "Are you sure you want to quit??");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(defaultIsNo);
    // The window was brought up to date before the box opened, and is at
    // every yield.
    EXPECT_EQ(refreshesBeforeBox, 1);
    ui.yieldToUi();
    EXPECT_EQ(refreshes, 2);
}

// The load report: its details behind the Details button, O.K. the
// default, and a button that says the details are to be saved and leaves
// the box open for the next question.
TEST(QtSessionUiTest, DetailsBoxShowsItsDetailsAndStaysOpenAfterItsSaveButton) {
    QtSessionUi ui;
    const Message message{"Not everything was kept", "Some of it", MessageIcon::information};
    const std::string shownDetails = "1  EDUC lines (line 6)\n";
    std::string text, details;
    bool okIsDefault = false;
    whenModalOpens([&](QWidget &modal) {
        auto *box = qobject_cast<QMessageBox *>(&modal);
        ASSERT_NE(box, nullptr);
        text = str(box->text());
        details = str(box->detailedText());
        okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    // False when O.K. closes the box; the details are the box's detailedText, behind its Details
    // button.
    EXPECT_FALSE(ui.tellWithDetails(message, shownDetails, "Save Details..."));
    EXPECT_EQ(text, "Some of it");
    EXPECT_EQ(details, shownDetails);
    EXPECT_TRUE(okIsDefault);
    // Once O.K. is clicked, no modal widget is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Save Details: the box stays; asked again, the same box waits for O.K.
    QWidget *first = nullptr;
    whenModalOpens([&](QWidget &modal) {
        first = &modal;
        for (QAbstractButton *button : qobject_cast<QMessageBox *>(&modal)->buttons())
            if (button->text() == QStringLiteral("Save Details...")) button->click();
    });
    // True means the save button was pressed; the box is still visible, and the next call reuses
    // that same widget, as the pointer check below confirms.
    EXPECT_TRUE(ui.tellWithDetails(message, shownDetails, "Save Details..."));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    QWidget *second = nullptr;
    whenModalOpens([&](QWidget &modal) {
        second = &modal;
        qobject_cast<QMessageBox *>(&modal)->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(ui.tellWithDetails(message, shownDetails, "Save Details..."));
    EXPECT_EQ(second, first);
}

TEST(QtSessionUiTest, BoxesAreWideEnoughForTheirCaptionAndProposedText) {
    QtSessionUi ui;
    const QString caption = QStringLiteral("SAVE NOW (or lose your changes)!!!");
    int boxWidth = 0, captionWidth = 0;
    // If KINLOFT_SHOT_DIR is set, a picture of each box is saved there.
    whenModalOpens([&](QWidget &modal) {
        boxWidth = modal.width();
        captionWidth = QFontMetrics(modal.font()).horizontalAdvance(caption);
        if (const char *shot = std::getenv("KINLOFT_SHOT_DIR"))
            modal.grab().save(QString::fromUtf8(shot) + QStringLiteral("/savenow.png"));
        qobject_cast<QMessageBox *>(&modal)->button(QMessageBox::No)->click();
    });
    ui.ask({caption.toStdString(), "Data has been changed; Save now? ", MessageIcon::warning,
            Buttons::yesNo, Answer::yes});
    // The box must be more than 100 pixels wider than its caption in the box's own font.
    EXPECT_GT(boxWidth, captionWidth + 100);

    const std::string title = "Descendants chart for Jane Deborah EDWARDS and all of her many "
                              "descendants in every land";
    int editWidth = 0, textWidth = 0;
    whenModalOpens([&](QWidget &modal) {
        auto *dialog = qobject_cast<QInputDialog *>(&modal);
        ASSERT_NE(dialog, nullptr);
        auto *edit = dialog->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        editWidth = edit->width();
        textWidth = edit->fontMetrics().horizontalAdvance(QString::fromStdString(title));
        if (const char *shot = std::getenv("KINLOFT_SHOT_DIR"))
            modal.grab().save(QString::fromUtf8(shot) + QStringLiteral("/treetitle.png"));
        dialog->accept();
    });
    // Accepting without editing returns the proposed text, and the line edit must be at least as
    // wide as that text.
    EXPECT_EQ(ui.inputBox("Enter title for tree", "Tree Title", title), title);
    EXPECT_GE(editWidth, textWidth);
}

TEST(QtSessionUiTest, TheProgramsFormsLeaveTheBusyPointerOn) {
    QtSessionUi ui;
    std::array<bool, 7> all;
    all.fill(true);
    // Starts true, so the check after the call passes only if the inspector ran and found no
    // override cursor.
    bool busyWhileOpen = true;
    whenModalOpens([&](QWidget &modal) {
        busyWhileOpen = QApplication::overrideCursor() != nullptr;
        child<QRadioButton>(modal, "Option1_1")->click();
        child<QPushButton>(modal, "cmdok")->click();
    });
    // Option1_1 of the large form reads back as "middle". The override cursor is removed while the
    // form is open; once the call returns, busy() is on again with a wait cursor until
    // setBusy(false) clears it.
    EXPECT_EQ(ui.chooseListRange(RangeForm::largeFile, "first", all), "middle");
    EXPECT_FALSE(busyWhileOpen);
    EXPECT_TRUE(ui.busy());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    whenModalOpens([&](QWidget &modal) {
        child<QPlainTextEdit>(modal, "Text1")->setPlainText("1900");
        child<QPushButton>(modal, "Command1_2")->click();
    });
    // askDate behaves the same way: the transfer choice comes back with the edited text, and the
    // busy pointer is restored afterwards.
    const DateCheckAnswer answer = ui.askDate({kDateCheckCaption, "?", kDateCheckPrompt, "x"});
    EXPECT_EQ(answer.choice, DateCheckChoice::transfer);
    EXPECT_EQ(answer.text, "1900");
    EXPECT_TRUE(ui.busy());
    ui.setBusy(false);
}

TEST(QtOptionsHostTest, FontsAreFoundByNameWhateverTheirCase) {
    // QList::value gives an empty string when no font family is installed, which the next ASSERT
    // catches.
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    // The upper-cased family name must still be found, because lookup ignores case.
    EXPECT_TRUE(fontAvailable(installed.toUpper().toStdString()));
    EXPECT_FALSE(fontAvailable("No Such Font Anywhere"));

    QtOptionsHost host;
    const auto before = host.printerFontName();
    ASSERT_TRUE(before.has_value());
    // An unknown printer font is refused and the previous name stays.
    EXPECT_FALSE(host.setPrinterFont("No Such Font Anywhere"));
    EXPECT_EQ(host.printerFontName(), before);
    EXPECT_TRUE(host.setPrinterFont(installed.toStdString()));
    EXPECT_EQ(host.printerFontName(), installed.toStdString());

    // The forms' base font is always there; a missing one refuses the layout.
    EXPECT_TRUE(host.applyForeignNameLayout(foreignNameLayoutFor(1, "")));
    EXPECT_EQ(host.foreignNameLayout().label, "Religious/ Foreign Nm");
    EXPECT_FALSE(host.applyForeignNameLayout(foreignNameLayoutFor(3, "No Such Font Anywhere")));
    EXPECT_EQ(host.foreignNameLayout().label, "Religious/ Foreign Nm");
    EXPECT_TRUE(host.applyForeignNameLayout(foreignNameLayoutFor(0, "")));
    EXPECT_FALSE(host.foreignNameLayout().shown);

    // A repeat value is kept per number, 53 here, and setting std::nullopt clears it.
    host.setRepeatValue(53, std::string("Leeds"));
    EXPECT_EQ(host.repeatValue(53), std::optional<std::string>("Leeds"));
    host.setRepeatValue(53, std::nullopt);
    EXPECT_FALSE(host.repeatValue(53).has_value());
}

} // namespace
} // namespace kinloft
