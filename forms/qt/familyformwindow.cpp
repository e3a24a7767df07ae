/*
 * Builds the Qt window of the Family Form (Form4) and turns its buttons, label double clicks, list
 * clicks and letter keys into FormCommand signals. The engine's FamilyForm state reaches the
 * controls through load, and save copies only the editable boxes and the selected child back, so
 * the window makes no decision about the data. While load runs, m_loading stops list clicks from
 * being sent as childClick. The focus moves only when focusRequest differs from the value seen at
 * the last load.
 */
#include "forms/qt/familyformwindow.h"

#include "forms/formtexts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinloft {

namespace {

// Texts are taken as UTF-8.
QString qt(const char *text) {
    return QString::fromUtf8(text);
}

// Each control gets its form name (Text1, Command6 and so on) as its object name, and Qt's parent
// ownership deletes it with the window.
template <class T> T *named(QWidget *parent, const char *name) {
    auto *widget = new T(parent);
    widget->setObjectName(qt(name));
    return widget;
}

QLabel *label(QWidget *parent, const char *name, const char *text) {
    auto *l = named<QLabel>(parent, name);
    l->setText(qt(text));
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const char *text) {
    auto *b = named<QPushButton>(parent, name);
    b->setText(qt(text));
    // With autoDefault off, a button does not become the default when it gets the focus; only
    // Command1 is made default in build.
    b->setAutoDefault(false);
    return b;
}

void boxed(QLabel *l) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // At least six digits wide, plus 8 pixels for the sunken frame.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8);
}

} // namespace

FamilyFormWindow::FamilyFormWindow(QWidget *parent)
    : FormWindowBase("Form4", FormCommand::familyCancel, parent) {
    setWindowTitle(qt(kFamilyFormCaption));
    // build must run first, because the connections below use the controls it creates.
    build();

    Controls &ui = m_ui;
    // Each button only emits its command; the engine does the work.
    auto send = [this](QPushButton *b, FormCommand c) {
        connect(b, &QPushButton::clicked, this, [this, c] { emit command(c); });
    };
    send(ui.Command1, FormCommand::familyOk);
    send(ui.Command4, FormCommand::familyCancel);
    send(ui.Command6, FormCommand::showHusband);
    send(ui.Command7, FormCommand::showWife);
    send(ui.Command2, FormCommand::addChild);
    send(ui.Command3, FormCommand::deleteChild);
    send(ui.Command5, FormCommand::reorderChildren);
    send(ui.Command8, FormCommand::showChild);
    // Double clicks on the husband and wife boxes have commands of their own, separate from the
    // Show Details buttons.
    connect(ui.Label9, &ClickLabel::doubleClicked, this,
            [this] { emit command(FormCommand::husbandDoubleClick); });
    connect(ui.Label10, &ClickLabel::doubleClicked, this,
            [this] { emit command(FormCommand::wifeDoubleClick); });
    // Clicks are not passed on while m_loading is set, i.e. during load.
    connect(ui.List1, &QListWidget::itemClicked, this, [this] {
        if (!m_loading) emit command(FormCommand::childClick);
    });
    connect(ui.List1, &QListWidget::itemDoubleClicked, this,
            [this] { emit command(FormCommand::childDoubleClick); });

    // Two letters each reach the husband (F, H) and the wife (M, W).
    takeShortcuts({{Qt::Key_F, FormCommand::showHusband},
                   {Qt::Key_H, FormCommand::showHusband},
                   {Qt::Key_M, FormCommand::showWife},
                   {Qt::Key_W, FormCommand::showWife},
                   {Qt::Key_A, FormCommand::addChild},
                   {Qt::Key_D, FormCommand::deleteChild},
                   {Qt::Key_R, FormCommand::reorderChildren},
                   {Qt::Key_C, FormCommand::showChild}});
}

void FamilyFormWindow::build() {
    Controls &ui = m_ui;
    auto *outer = new QVBoxLayout(this);
    ui.menuBar = new QMenuBar(this);
    // The menu starts empty.
    ui.mnuhelpfamily = ui.menuBar->addMenu(qt(kHelpMenu));
    ui.mnuhelpfamily->setObjectName(QStringLiteral("mnuhelpfamily"));
    // Its items are the help texts' (the main window adds them).
    outer->setMenuBar(ui.menuBar);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    outer->addLayout(grid);

    ui.Label1 = label(this, "Label1", kFamilyNumberLabel);
    ui.Label8 = label(this, "Label8", "");
    boxed(ui.Label8);
    auto *number = new QHBoxLayout;
    number->addWidget(ui.Label8);
    number->addStretch();
    grid->addWidget(ui.Label1, 0, 0);
    grid->addLayout(number, 0, 1);

    ui.Label2 = label(this, "Label2", kHusbandLabel);
    ui.Label9 = named<ClickLabel>(this, "Label9");
    boxed(ui.Label9);
    ui.Command6 = button(this, "Command6", kShowDetailsButton);
    grid->addWidget(ui.Label2, 1, 0);
    grid->addWidget(ui.Label9, 1, 1);
    grid->addWidget(ui.Command6, 1, 2);
    ui.Label3 = label(this, "Label3", kWifeLabel);
    ui.Label10 = named<ClickLabel>(this, "Label10");
    boxed(ui.Label10);
    ui.Command7 = button(this, "Command7", kShowDetailsButton);
    grid->addWidget(ui.Label3, 2, 0);
    grid->addWidget(ui.Label10, 2, 1);
    grid->addWidget(ui.Command7, 2, 2);

    ui.Label4 = label(this, "Label4", kMarriageDateLabel);
    ui.Text3 = named<QLineEdit>(this, "Text3");
    ui.Label5 = label(this, "Label5", kMarriagePlaceLabel);
    ui.Text4 = named<QLineEdit>(this, "Text4");
    ui.Label11 = label(this, "Label11", kMarriageSourceLabel);
    ui.Text1 = named<QLineEdit>(this, "Text1");
    ui.Label6 = label(this, "Label6", kFamilyNotesLabel);
    ui.Text5 = named<QPlainTextEdit>(this, "Text5");
    ui.Text5->setTabChangesFocus(true);
    // Three text lines high, plus 12 pixels for the frame and margins.
    ui.Text5->setFixedHeight(ui.Text5->fontMetrics().lineSpacing() * 3 + 12);
    setFieldWidth(ui.Text3, kDateWidth);
    grid->addWidget(ui.Label4, 3, 0);
    grid->addWidget(ui.Text3, 3, 1, 1, 2);
    grid->addWidget(ui.Label5, 4, 0);
    grid->addWidget(ui.Text4, 4, 1, 1, 2);
    grid->addWidget(ui.Label11, 5, 0);
    grid->addWidget(ui.Text1, 5, 1, 1, 2);
    grid->addWidget(ui.Label6, 6, 0, Qt::AlignTop);
    grid->addWidget(ui.Text5, 6, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 300);

    ui.Label7 = label(this, "Label7", kChildrenLabel);
    ui.List1 = named<QListWidget>(this, "List1");
    // Room for eight rows, plus 10 pixels.
    ui.List1->setFixedHeight(ui.List1->fontMetrics().height() * 8 + 10);
    ui.Command2 = button(this, "Command2", kAddChildButton);
    ui.Command3 = button(this, "Command3", kDeleteChildButton);
    ui.Command5 = button(this, "Command5", kReorderChildrenButton);
    ui.Command8 = button(this, "Command8", kShowSelectedChild);
    auto *children = new QGridLayout;
    children->addWidget(ui.Label7, 0, 0);
    // The list spans rows 1 to 5; row 5 takes the spare height, so the four buttons stay together
    // at the top.
    children->addWidget(ui.List1, 1, 0, 5, 1);
    children->addWidget(ui.Command8, 1, 1);
    children->addWidget(ui.Command2, 2, 1);
    children->addWidget(ui.Command3, 3, 1);
    children->addWidget(ui.Command5, 4, 1);
    children->setRowStretch(5, 1);
    children->setColumnStretch(0, 1);
    // The buttons that come and go with the children keep their room.
    for (QPushButton *b : {ui.Command8, ui.Command5}) {
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
    }
    outer->addSpacing(4);
    outer->addLayout(children);

    ui.Command1 = button(this, "Command1", kFormOk);
    // Enter presses O.K.
    ui.Command1->setDefault(true);
    ui.Command4 = button(this, "Command4", kFormCancel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ui.Command1);
    buttons->addWidget(ui.Command4);
    buttons->addStretch();
    outer->addSpacing(4);
    outer->addLayout(buttons);

    // Tab goes through the boxes, the children list and its buttons, the two Show Details buttons,
    // then O.K. and Cancel; the labels are not in the chain.
    QWidget *order[] = {ui.Text3,    ui.Text4,    ui.Text1,    ui.Text5,    ui.List1,
                        ui.Command8, ui.Command2, ui.Command3, ui.Command5, ui.Command6,
                        ui.Command7, ui.Command1, ui.Command4};
    // Each control is chained to the next, so 13 controls make 12 links.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void FamilyFormWindow::load(const FamilyForm &form) {
    // Set before any control is filled and cleared only at the end.
    m_loading = true;
    Controls &ui = m_ui;
    ui.Label8->setText(QString::number(form.number));
    ui.Label9->setText(QString::fromStdString(form.husbandLine));
    ui.Label10->setText(QString::fromStdString(form.wifeLine));
    setBoxText(ui.Text3, form.marriageDate);
    setBoxText(ui.Text4, form.marriagePlace);
    setBoxText(ui.Text1, form.marriageSource);
    setBoxText(ui.Text5, form.notes);
    // The list is filled and its selection set from selectedChild in one call.
    setListLines(ui.List1, form.children, form.selectedChild);
    ui.Command6->setEnabled(form.showHusbandEnabled);
    ui.Command7->setEnabled(form.showWifeEnabled);
    ui.Command2->setEnabled(form.addChildEnabled);
    ui.Command3->setEnabled(form.deleteChildEnabled);
    // Command5 and Command8 are shown or hidden, not disabled; their size policy keeps the layout
    // from shifting.
    ui.Command5->setVisible(form.reorderVisible);
    ui.Command8->setVisible(form.showChildVisible);
    ui.Command8->setEnabled(form.showChildEnabled);
    ui.Command8->setText(QString::fromStdString(form.showChildCaption));
    // Example: two loads with the same focusRequest leave the focus where the user put it; after
    // the engine raises the value, the next load moves it once.
    if (form.focusRequest != m_focusRequest) {
        m_focusRequest = form.focusRequest;
        switch (form.focus) {
        case FamilyFocus::marriageDate:
            ui.Text3->setFocus();
            // The cursor goes to the start of the date box.
            ui.Text3->setCursorPosition(0);
            break;
        case FamilyFocus::children:
            ui.List1->setFocus();
            break;
        case FamilyFocus::ok:
            ui.Command1->setFocus();
            break;
        }
    }
    m_loading = false;
}

// Only the editable boxes and the selection are read back; the number, partner lines and button
// states belong to the engine.
void FamilyFormWindow::save(FamilyForm &form) const {
    const Controls &ui = m_ui;
    form.marriageDate = boxText(ui.Text3);
    form.marriagePlace = boxText(ui.Text4);
    form.marriageSource = boxText(ui.Text1);
    form.notes = boxText(ui.Text5);
    form.selectedChild = selectedLine(ui.List1);
}

bool FamilyFormWindow::shortcut(int key) {
    // In the children list: G shows the selected child, X clicks the line.
    if (m_ui.List1->hasFocus() && (key == Qt::Key_G || key == Qt::Key_X)) {
        // With no current row, the key is still taken but no command is sent.
        if (m_ui.List1->currentRow() >= 0)
            emit command(key == Qt::Key_G ? FormCommand::childDoubleClick
                                          : FormCommand::childClick);
        return true;
    }
    // L or S: the children list, its first line selected.
    if (key != Qt::Key_L && key != Qt::Key_S) return false;
    // An empty list still takes the key but leaves the focus where it is.
    if (m_ui.List1->count() == 0) return true;
    m_ui.List1->setFocus();
    m_ui.List1->setCurrentRow(0);
    return true;
}

} // namespace kinloft
