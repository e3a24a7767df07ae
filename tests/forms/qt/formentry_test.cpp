// The data-entry windows worked with mouse and keyboard in the main window:
// wherever the caret is put in a box and whatever is typed or pasted, the
// field keeps exactly what the box shows, also after a save and a reopen;
// the candidate picker's link button follows the first click.

#include "forms/qt/familyformwindow.h"
#include "forms/qt/formwindows.h"
#include "forms/qt/individualformwindow.h"
#include "forms/qt/pickerwindow.h"
#include "mainwindow/qt/mainwindow.h"
#include "support/familybuilder.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace kinloft {
namespace {

// The forms port of a scripted session goes to the real windows.
class WindowUi : public test::ScriptedUi {
public:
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

enum class Caret { start, end, middle, pastText };
enum class Entry { typed, pasted };

// Puts the caret where a user would: a click at the left end of the box,
// the End key, a click on the middle character, or a click in the empty
// part of the box right of the text.
void placeCaret(QLineEdit *box, Caret caret) {
    const int y = box->height() / 2;
    switch (caret) {
    case Caret::start:
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, y));
        break;
    case Caret::end:
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, y));
        QTest::keyClick(box, Qt::Key_End);
        break;
    case Caret::middle: {
        // Half the text's width into the box, past its frame and margin.
        const QString half = box->text().left(box->text().size() / 2);
        const int x = box->style()->subElementRect(QStyle::SE_LineEditContents, nullptr, box).left() +
                      box->fontMetrics().horizontalAdvance(half) + 2;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, y));
        break;
    }
    case Caret::pastText:
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, y));
        break;
    }
}

void enter(QLineEdit *box, Entry entry, const QString &text) {
    if (entry == Entry::typed) {
        QTest::keyClicks(box, text);
    } else {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
}

class FormEntry : public ::testing::Test {
protected:
    FormEntry() : session(ui, host), window(session) {
        ui.windows = &window.formWindows();
        window.resize(1280, 770);
        window.show();
        session.newFile();
        test::addPerson(session.db, 1, "Robert", "Marsh", 'M');
        test::addPerson(session.db, 2, "Ellen", "Hart", 'F');
        test::addFamily(session.db, 1, 1, 2);
    }
    QLineEdit *box(QWidget *form, const char *name) {
        auto *found = form->findChild<QLineEdit *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void press(QWidget *form, const char *button) {
        QTest::mouseClick(form->findChild<QPushButton *>(QString::fromUtf8(button)),
                          Qt::LeftButton);
    }
    QWidget *individualForm() { return window.formWindows().individualForm(); }
    QWidget *familyForm() { return window.formWindows().familyForm(); }
    Individual &robert() { return session.db.individual(1); }
    Family &family() { return session.db.family(1); }

    WindowUi ui;
    OptionsHost host;
    Session session;
    MainWindow window;
};

TEST_F(FormEntry, EveryBoxKeepsWhatItShowsWhereverTheCaretIsAndHoweverTextComesIn) {
    // Each box of the Individual Form (its religious/foreign name box is
    // hidden while that option is off) and of the Family Form, with the
    // field behind it; 0 as width for a field of any length.
    auto person = [](auto member) {
        return std::pair{std::function<void(Session &, const std::string &)>(
                             [member](Session &s, const std::string &v) {
                                 s.db.individual(1).*member = v;
                             }),
                         std::function<std::string(Session &)>(
                             [member](Session &s) { return (s.db.individual(1).*member).str(); })};
    };
    auto marriage = [](auto member) {
        return std::pair{std::function<void(Session &, const std::string &)>(
                             [member](Session &s, const std::string &v) {
                                 s.db.family(1).*member = v;
                             }),
                         std::function<std::string(Session &)>(
                             [member](Session &s) { return (s.db.family(1).*member).str(); })};
    };
    struct Field {
        bool familyForm;
        const char *name;
        std::size_t width;
        std::pair<std::function<void(Session &, const std::string &)>,
                  std::function<std::string(Session &)>>
            access;
    };
    const Field fields[] = {
        {false, "Text1", kForenamesWidth, person(&Individual::forenames)},
        {false, "Text2", kSurnameWidth, person(&Individual::surname)},
        {false, "Text3", kDateWidth, person(&Individual::birthDate)},
        {false, "Text5", kDateWidth, person(&Individual::deathDate)},
        {false, "Text8", 0, person(&Individual::alias)},
        {false, "Text10", 0, person(&Individual::occupation)},
        {false, "Text11", 0, person(&Individual::address)},
        {false, "Text13", 0, person(&Individual::phone)},
        {false, "Text4", 0, person(&Individual::birthPlace)},
        {false, "Text6", 0, person(&Individual::deathPlace)},
        {false, "Text15", 0, person(&Individual::birthSource)},
        {false, "Text16", 0, person(&Individual::deathSource)},
        {false, "Text12", 0, person(&Individual::burialPlace)},
        {false, "Text7", 0, person(&Individual::treeNote)},
        {true, "Text3", kDateWidth, marriage(&Family::marriageDate)},
        {true, "Text4", 0, marriage(&Family::marriagePlace)},
        {true, "Text1", 0, marriage(&Family::marriageSource)},
    };
    // What the field holds before, and what comes in: a few letters, or
    // more than any fixed field keeps.
    const char *const before[] = {"", "Robert", "Alexandrina Victoria"};
    const char *const inputs[] = {" James", "1 Jan 1899 at the old manse, Dunkeld"};
    const Caret carets[] = {Caret::start, Caret::end, Caret::middle, Caret::pastText};
    const Entry entries[] = {Entry::typed, Entry::pasted};

    for (const Field &field : fields)
        for (const char *stored : before)
            for (const char *input : inputs)
                for (Caret caret : carets)
                    for (Entry entry : entries) {
                        SCOPED_TRACE(testing::Message()
                                     << (field.familyForm ? "Form4." : "Form3.") << field.name
                                     << " holding \"" << stored << "\", caret "
                                     << static_cast<int>(caret) << ", "
                                     << (entry == Entry::typed ? "typed" : "pasted") << " \""
                                     << input << "\"");
                        field.access.first(session, stored);
                        session.showIndividualDetails(1);
                        QWidget *form = individualForm();
                        if (field.familyForm) {
                            press(form, "Command9");
                            form = familyForm();
                        }
                        ASSERT_TRUE(form->isVisible());
                        QLineEdit *edit = box(form, field.name);
                        // The box shows the field without the blanks that pad it.
                        const QString shown = edit->text();
                        ASSERT_EQ(shown, QString::fromUtf8(stored).left(
                                             field.width ? static_cast<int>(field.width) : 1000));
                        if (field.width) {
                            EXPECT_EQ(edit->maxLength(), int(field.width));
                        }

                        placeCaret(edit, caret);
                        const int at = edit->cursorPosition();
                        EXPECT_LE(at, shown.size());
                        enter(edit, entry, QString::fromUtf8(input));

                        // The box holds the text with the input at the caret, as
                        // much of it as the field has room for.
                        QString in = QString::fromUtf8(input);
                        if (field.width) in.truncate(std::max<qsizetype>(0, qsizetype(field.width) - shown.size()));
                        EXPECT_EQ(edit->text(), shown.left(at) + in + shown.mid(at));
                        const QString expected = edit->text().trimmed();

                        press(form, "Command1");
                        if (field.familyForm) press(individualForm(), "Command1");
                        EXPECT_FALSE(form->isVisible());
                        EXPECT_EQ(QString::fromStdString(field.access.second(session)).trimmed(),
                                  expected);
                    }
}

TEST_F(FormEntry, AnEditedPersonAndAChildEnteredThroughThePickerKeepEveryLetterAfterSaveAndOpen) {
    test::ScratchFolder scratch;
    const std::string path = (scratch.path() / "marsh.ged").string();

    // Robert's forenames clicked right of the text, his empty birth date in
    // the middle of the box.
    session.showIndividualDetails(1);
    QWidget *form = individualForm();
    placeCaret(box(form, "Text1"), Caret::pastText);
    QTest::keyClicks(box(form, "Text1"), " James");
    placeCaret(box(form, "Text3"), Caret::middle);
    QTest::keyClicks(box(form, "Text3"), "1 Jan 1899");

    // The family, its marriage date, and a child not yet in the file.
    press(form, "Command9");
    QWidget *familyWindow = familyForm();
    placeCaret(box(familyWindow, "Text3"), Caret::pastText);
    QTest::keyClicks(box(familyWindow, "Text3"), "3 Mar 1920");
    press(familyWindow, "Command1");
    press(form, "Command9");
    ASSERT_TRUE(familyWindow->isVisible());
    press(familyWindow, "Command2");
    QWidget *picker = window.formWindows().picker();
    ASSERT_TRUE(picker->isVisible());
    press(picker, "cmdenterind");
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(box(form, "Text1")->text(), "?");
    // The "?" is selected: typing replaces it.
    QTest::keyClicks(box(form, "Text1"), "Thomas");
    placeCaret(box(form, "Text2"), Caret::pastText);
    QTest::keyClicks(box(form, "Text2"), "-Hart");
    placeCaret(box(form, "Text3"), Caret::pastText);
    QTest::keyClicks(box(form, "Text3"), "2 Feb 1921");
    press(form, "Command1");
    ASSERT_TRUE(familyWindow->isVisible());
    press(familyWindow, "Command1");

    ui.files = {path};
    session.saveFile();
    ASSERT_EQ(session.dataChanged, 0);
    session.openFilePath(path);

    EXPECT_EQ(robert().forenames.str(), "Robert James");
    EXPECT_EQ(robert().birthDate.str(), "1 Jan 1899");
    EXPECT_EQ(family().marriageDate.str(), "3 Mar 1920");
    ASSERT_EQ(family().childCount, 1);
    const Individual &child = session.db.individual(family().children[1]);
    EXPECT_EQ(child.forenames.str(), "Thomas");
    // The file keeps surnames in capitals.
    EXPECT_EQ(child.surname.str(), "MARSH-HART");
    EXPECT_EQ(child.birthDate.str(), "2 Feb 1921");

    // Shown again, the boxes hold the same.
    session.showIndividualDetails(1);
    EXPECT_EQ(box(form, "Text1")->text(), "Robert James");
    EXPECT_EQ(box(form, "Text3")->text(), "1 Jan 1899");
}

TEST_F(FormEntry, ThePickersLinkButtonFollowsTheFirstClickOrKey) {
    session.showIndividualDetails(1);
    press(individualForm(), "Command9");
    press(familyForm(), "Command2");
    QWidget *picker = window.formWindows().picker();
    ASSERT_TRUE(picker->isVisible());
    auto *list = picker->findChild<QListWidget *>("List1");
    auto *link = picker->findChild<QPushButton *>("Command1");
    ASSERT_GE(list->count(), 2);
    EXPECT_FALSE(link->isEnabled());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(link->isEnabled());
    EXPECT_EQ(session.forms.picker.selected, 1);
    // The arrow keys move the selection the link takes.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(session.forms.picker.selected, 0);
    EXPECT_TRUE(link->isEnabled());
    press(picker, "Command1");
    EXPECT_EQ(family().childCount, 1);
}

TEST_F(FormEntry, FormsOpenBelowTheBannerInDialogFramesAndKeepTheirFieldsStill) {
    const QWidget *banner = window.findChild<QWidget *>("Label2");
    const int bannerBottom = banner->mapToGlobal(QPoint(0, banner->height())).y();
    session.showIndividualDetails(2); // Ellen: one marriage
    QWidget *form = individualForm();
    EXPECT_GE(form->frameGeometry().top(), bannerBottom);
    press(form, "Command9");
    EXPECT_GE(familyForm()->frameGeometry().top(), bannerBottom);
    press(familyForm(), "Command4");

    // The forms have a caption and no control box; none can be minimised
    // or maximised.
    for (QWidget *w : {individualForm(), familyForm(),
                       static_cast<QWidget *>(window.formWindows().picker())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->windowType(), Qt::Dialog);
        EXPECT_TRUE(w->windowFlags() & Qt::CustomizeWindowHint);
        EXPECT_FALSE(w->windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                      Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    }

    // "Show family details" comes and goes with the marriages: nothing
    // else on the form moves.
    auto places = [&] {
        std::vector<QRect> at;
        for (const char *name : {"Text1", "Text2", "Text3", "Text7", "Text9", "List1", "Command1"})
            at.push_back(form->findChild<QWidget *>(QString::fromUtf8(name))->geometry());
        return at;
    };
    const std::vector<QRect> withMarriage = places();
    ASSERT_TRUE(form->findChild<QPushButton *>("Command9")->isVisible());
    session.addNewIndividual();
    ASSERT_TRUE(form->isVisible());
    ASSERT_FALSE(form->findChild<QPushButton *>("Command9")->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(places(), withMarriage);
}

} // namespace
} // namespace kinloft
