/*
 * Builds the Individual Form (Form3) as a grid whose columns 0 to 5 hold, in order, a left label,
 * a left box, its repeat button, a right label, a right box and its repeat button. Buttons, the
 * parent-family label and the marriage list only emit FormCommands through the base's command
 * signal; the window acts on none of them itself. load copies an IndividualForm into the controls
 * with m_loading set, regrids the surname and foreign-name rows when their layout changes, and
 * moves focus only for a new focus request. save copies the boxes, the sex options and the
 * selected marriage back. While the layout asks for it, key presses in the foreign-name box go
 * through typeHebrewKey instead of the line edit.
 */
#include "forms/qt/individualformwindow.h"

#include "forms/foreignname.h"
#include "forms/formtexts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinloft {

namespace {

// The interface texts are UTF-8 C strings.
QString qt(const char *text) {
    return QString::fromUtf8(text);
}

// T must be a widget class that can be built from a parent pointer alone.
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

// With autoDefault off, Enter runs the default OK button (Command1) rather than the button that
// has focus.
QPushButton *button(QWidget *parent, const char *name, const char *text) {
    auto *b = named<QPushButton>(parent, name);
    b->setText(qt(text));
    b->setAutoDefault(false);
    return b;
}

// Repeat buttons are two "R" widths plus 12 pixels wide and take no focus, so Tab skips them. They
// start disabled until load enables them from repeatEnabled.
QPushButton *repeatButton(QWidget *parent, const char *name) {
    QPushButton *b = button(parent, name, kRepeatButton);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("RR")) + 12);
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(false);
    return b;
}

// A number shown in a sunken box (Label2, Label18).
void boxed(QLabel *l) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // The box is wide enough for six digits plus 8 pixels of frame room.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8);
}

} // namespace

IndividualFormWindow::IndividualFormWindow(QWidget *parent)
    : FormWindowBase("Form3", FormCommand::individualCancel, parent) {
    setWindowTitle(qt(kIndividualFormCaption));
    build();

    Controls &ui = m_ui;
    // The clicked handler captures only the command, so each button always sends the same one.
    auto send = [this](QPushButton *b, FormCommand c) {
        connect(b, &QPushButton::clicked, this, [this, c] { emit command(c); });
    };
    send(ui.Command1, FormCommand::individualOk);
    send(ui.Command5, FormCommand::individualCancel);
    send(ui.Command10, FormCommand::individualDelete);
    send(ui.Command4, FormCommand::printIndividual);
    send(ui.Command8, FormCommand::showParents);
    send(ui.Command9, FormCommand::showMarriageFamily);
    send(ui.Command2, FormCommand::addMarriage);
    send(ui.Command3, FormCommand::amendMarriage);
    send(ui.Command6, FormCommand::deleteMarriage);
    send(ui.Command7, FormCommand::reorderMarriages);
    send(ui.cmdsurrep, FormCommand::repeatSurname);
    send(ui.cmdaddrep, FormCommand::repeatAddress);
    send(ui.cmdphorep, FormCommand::repeatPhone);
    send(ui.cmdplarep, FormCommand::repeatBirthPlace);
    send(ui.cmddplrep, FormCommand::repeatDeathPlace);
    send(ui.cmdbplrep, FormCommand::repeatBurialPlace);
    connect(ui.Label18, &ClickLabel::doubleClicked, this,
            [this] { emit command(FormCommand::showParents); });
    // Clicks that arrive while load() is running send nothing. Double clicks have no such guard.
    connect(ui.List1, &QListWidget::itemClicked, this, [this] {
        if (!m_loading) emit command(FormCommand::marriageClick);
    });
    connect(ui.List1, &QListWidget::itemDoubleClicked, this,
            [this] { emit command(FormCommand::marriageDoubleClick); });

    // Ctrl+G, L, M, S and X are not in this map; the shortcut() override handles them.
    takeShortcuts({{Qt::Key_P, FormCommand::showParents},
                   {Qt::Key_A, FormCommand::addMarriage},
                   {Qt::Key_E, FormCommand::amendMarriage},
                   {Qt::Key_D, FormCommand::deleteMarriage},
                   {Qt::Key_R, FormCommand::reorderMarriages},
                   {Qt::Key_F, FormCommand::showMarriageFamily}});
}

void IndividualFormWindow::build() {
    Controls &ui = m_ui;
    auto *outer = new QVBoxLayout(this);
    ui.menuBar = new QMenuBar(this);
    ui.mnuhelp3 = ui.menuBar->addMenu(qt(kHelpMenu));
    ui.mnuhelp3->setObjectName(QStringLiteral("mnuhelp3"));
    // Its items are the help texts' (the main window adds them).
    outer->setMenuBar(ui.menuBar);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    outer->addLayout(grid);

    ui.Label1 = label(this, "Label1", kIndividualNumberLabel);
    ui.Label2 = label(this, "Label2", "");
    boxed(ui.Label2);
    ui.Label12 = label(this, "Label12", kChildOfFamilyLabel);
    ui.Label18 = named<ClickLabel>(this, "Label18");
    boxed(ui.Label18);
    ui.Command8 = button(this, "Command8", kShowParentsButton);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(ui.Label1);
    numbers->addWidget(ui.Label2);
    numbers->addSpacing(16);
    numbers->addWidget(ui.Label12);
    numbers->addWidget(ui.Label18);
    numbers->addStretch();
    numbers->addWidget(ui.Command8);
    // The numbers row spans all six columns.
    grid->addLayout(numbers, 0, 0, 1, 6);

    ui.Label4 = label(this, "Label4", kForenamesLabel);
    ui.Text1 = named<QLineEdit>(this, "Text1");
    ui.Frame2 = named<QGroupBox>(this, "Frame2");
    ui.Option1 = named<QRadioButton>(ui.Frame2, "Option1");
    ui.Option1->setText(qt(kMaleOption));
    ui.Option2 = named<QRadioButton>(ui.Frame2, "Option2");
    ui.Option2->setText(qt(kFemaleOption));
    auto *sexes = new QHBoxLayout(ui.Frame2);
    sexes->setContentsMargins(6, 2, 6, 2);
    sexes->addWidget(ui.Option1);
    sexes->addWidget(ui.Option2);
    m_sex = new QButtonGroup(this);
    m_sex->addButton(ui.Option1);
    m_sex->addButton(ui.Option2);
    grid->addWidget(ui.Label4, 1, 0);
    grid->addWidget(ui.Text1, 1, 1);

    // The surname, the sex options and the religious/foreign name box: see
    // arrangeNameRows.
    ui.Label21 = label(this, "Label21", kSurnameLabel);
    ui.Text2 = named<QLineEdit>(this, "Text2");
    ui.cmdsurrep = repeatButton(this, "cmdsurrep");
    ui.Label11 = label(this, "Label11", "Hebrew Name");
    ui.Text14 = named<QLineEdit>(this, "Text14");
    // m_grid must be set before arrangeNameRows, which regrids the name rows through it. The
    // default layout is replaced on the first load that brings a different one.
    m_grid = grid;
    arrangeNameRows(ForeignNameLayout{});

    ui.Label3 = label(this, "Label3", kAliasLabel);
    ui.Text8 = named<QLineEdit>(this, "Text8");
    ui.Label14 = label(this, "Label14", kOccupationLabel);
    ui.Text10 = named<QLineEdit>(this, "Text10");
    grid->addWidget(ui.Label3, 3, 0);
    grid->addWidget(ui.Text8, 3, 1);
    grid->addWidget(ui.Label14, 3, 3);
    grid->addWidget(ui.Text10, 3, 4, 1, 2);

    ui.Label15 = label(this, "Label15", kAddressLabel);
    ui.Text11 = named<QLineEdit>(this, "Text11");
    ui.cmdaddrep = repeatButton(this, "cmdaddrep");
    ui.Label13 = label(this, "Label13", kPhoneLabel);
    ui.Text13 = named<QLineEdit>(this, "Text13");
    ui.cmdphorep = repeatButton(this, "cmdphorep");
    grid->addWidget(ui.Label15, 4, 0);
    grid->addWidget(ui.Text11, 4, 1);
    grid->addWidget(ui.cmdaddrep, 4, 2);
    grid->addWidget(ui.Label13, 4, 3);
    grid->addWidget(ui.Text13, 4, 4);
    grid->addWidget(ui.cmdphorep, 4, 5);

    // Birth and death, side by side.
    QLabel *birth = label(this, "lblBirth", kBirthColumn);
    QLabel *death = label(this, "lblDeath", kDeathColumn);
    QFont bold = birth->font();
    bold.setBold(true);
    birth->setFont(bold);
    death->setFont(bold);
    grid->addWidget(birth, 5, 1);
    grid->addWidget(death, 5, 4);
    ui.Text3 = named<QLineEdit>(this, "Text3");
    ui.Text5 = named<QLineEdit>(this, "Text5");
    ui.Text4 = named<QLineEdit>(this, "Text4");
    ui.Text6 = named<QLineEdit>(this, "Text6");
    ui.Text15 = named<QLineEdit>(this, "Text15");
    ui.Text16 = named<QLineEdit>(this, "Text16");
    ui.cmdplarep = repeatButton(this, "cmdplarep");
    ui.cmddplrep = repeatButton(this, "cmddplrep");
    grid->addWidget(label(this, "lblDate", kDateRow), 6, 0);
    grid->addWidget(ui.Text3, 6, 1);
    grid->addWidget(ui.Text5, 6, 4);
    grid->addWidget(label(this, "lblPlace", kPlaceRow), 7, 0);
    grid->addWidget(ui.Text4, 7, 1);
    grid->addWidget(ui.cmdplarep, 7, 2);
    grid->addWidget(ui.Text6, 7, 4);
    grid->addWidget(ui.cmddplrep, 7, 5);
    grid->addWidget(label(this, "lblSource", kDataSourceRow), 8, 0);
    grid->addWidget(ui.Text15, 8, 1);
    grid->addWidget(ui.Text16, 8, 4);

    ui.Label16 = label(this, "Label16", kBuriedAtLabel);
    ui.Text12 = named<QLineEdit>(this, "Text12");
    ui.cmdbplrep = repeatButton(this, "cmdbplrep");
    grid->addWidget(ui.Label16, 9, 3);
    grid->addWidget(ui.Text12, 9, 4);
    grid->addWidget(ui.cmdbplrep, 9, 5);

    ui.Label9 = label(this, "Label9", kTreeNoteLabel);
    ui.Text7 = named<QLineEdit>(this, "Text7");
    grid->addWidget(ui.Label9, 10, 0);
    grid->addWidget(ui.Text7, 10, 1, 1, 5);
    ui.Label17 = label(this, "Label17", kHiddenNoteLabel);
    ui.Text9 = named<QPlainTextEdit>(this, "Text9");
    ui.Text9->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.Text9->setTabChangesFocus(true);
    // The box is three lines tall plus 12 pixels, and Tab leaves it instead of typing a tab.
    ui.Text9->setFixedHeight(ui.Text9->fontMetrics().lineSpacing() * 3 + 12);
    grid->addWidget(ui.Label17, 11, 0, Qt::AlignTop);
    grid->addWidget(ui.Text9, 11, 1, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnMinimumWidth(1, 190);
    grid->setColumnMinimumWidth(4, 190);

    // The marriages and their buttons.
    ui.Label10 = label(this, "Label10", kMarriagesLabel);
    ui.List1 = named<QListWidget>(this, "List1");
    // The list is five lines tall plus 10 pixels.
    ui.List1->setFixedHeight(ui.List1->fontMetrics().height() * 5 + 10);
    ui.Command9 = button(this, "Command9", kShowFamilySelected);
    ui.Command2 = button(this, "Command2", kAddMarriageButton);
    ui.Command3 = button(this, "Command3", kAmendMarriageButton);
    ui.Command6 = button(this, "Command6", kDeleteMarriageButton);
    ui.Command7 = button(this, "Command7", kReorderMarriagesButton);
    auto *marriages = new QGridLayout;
    marriages->addWidget(ui.Label10, 0, 0);
    marriages->addWidget(ui.List1, 1, 0, 3, 1);
    marriages->addWidget(ui.Command2, 1, 1);
    marriages->addWidget(ui.Command3, 2, 1);
    marriages->addWidget(ui.Command6, 3, 1);
    marriages->addWidget(ui.Command7, 1, 2);
    marriages->addWidget(ui.Command9, 0, 1, 1, 2);
    marriages->setColumnStretch(0, 1);
    // The buttons that come and go with the marriages keep their room, and
    // Command9 the width of its longer caption, so nothing else on the form
    // moves when they do.
    ui.Command9->setText(qt(kShowFamilySelected));
    ui.Command9->setMinimumWidth(ui.Command9->sizeHint().width());
    // Command7 and Command9 keep their space when load hides them.
    for (QPushButton *b : {ui.Command9, ui.Command7}) {
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
    }
    outer->addSpacing(4);
    outer->addLayout(marriages);

    ui.Command1 = button(this, "Command1", kFormOk);
    ui.Command1->setDefault(true);
    ui.Command5 = button(this, "Command5", kFormCancel);
    ui.Command10 = button(this, "Command10", kDeleteButton);
    ui.Command4 = button(this, "Command4", kPrintButton);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ui.Command1);
    buttons->addWidget(ui.Command5);
    buttons->addStretch();
    buttons->addWidget(ui.Command10);
    buttons->addWidget(ui.Command4);
    outer->addSpacing(4);
    outer->addLayout(buttons);

    // Only these four boxes are limited to their field widths.
    setFieldWidth(ui.Text1, kForenamesWidth);
    setFieldWidth(ui.Text2, kSurnameWidth);
    setFieldWidth(ui.Text3, kDateWidth);
    setFieldWidth(ui.Text5, kDateWidth);

    // Tab order: names, sex, the rest down the form, then the marriages.
    QWidget *order[] = {ui.Text1,   ui.Text2,    ui.Option1, ui.Option2, ui.Text14, ui.Text8,
                        ui.Text10,  ui.Text11,   ui.Text13,  ui.Text3,   ui.Text4,  ui.Text15,
                        ui.Text5,   ui.Text6,    ui.Text16,  ui.Text12,  ui.Text7,  ui.Text9,
                        ui.List1,   ui.Command2, ui.Command3, ui.Command6, ui.Command7,
                        ui.Command9, ui.Command1, ui.Command5, ui.Command10, ui.Command8};
    // Each control is chained to the next one in the array, so Tab runs from the forenames to
    // Command8.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void IndividualFormWindow::load(const IndividualForm &form) {
    // m_loading stays set until the end, so WindowActivate and list clicks caused by the loading
    // are not reported.
    m_loading = true;
    Controls &ui = m_ui;
    ui.Label2->setText(QString::number(form.number));
    ui.Label18->setText(QString::number(form.parentFamily));
    setBoxText(ui.Text1, form.forenames);
    setBoxText(ui.Text2, form.surname);
    setBoxText(ui.Text14, form.foreignName);
    setBoxText(ui.Text8, form.alias);
    setBoxText(ui.Text11, form.address);
    setBoxText(ui.Text13, form.phone);
    setBoxText(ui.Text10, form.occupation);
    setBoxText(ui.Text3, form.birthDate);
    setBoxText(ui.Text5, form.deathDate);
    setBoxText(ui.Text4, form.birthPlace);
    setBoxText(ui.Text6, form.deathPlace);
    setBoxText(ui.Text15, form.birthSource);
    setBoxText(ui.Text16, form.deathSource);
    setBoxText(ui.Text12, form.burialPlace);
    setBoxText(ui.Text7, form.treeNote);
    setBoxText(ui.Text9, form.hiddenNote);
    // An exclusive group cannot clear both options, so exclusivity is turned off while
    // Gender::none clears them.
    m_sex->setExclusive(false);
    ui.Option1->setChecked(form.gender == Gender::male);
    ui.Option2->setChecked(form.gender == Gender::female);
    m_sex->setExclusive(true);
    setListLines(ui.List1, form.marriages, form.selectedMarriage);

    ui.Command10->setEnabled(form.deleteEnabled);
    ui.Command4->setEnabled(form.printEnabled);
    ui.Command8->setEnabled(form.showParentsEnabled);
    ui.Command9->setVisible(form.showFamilyVisible);
    ui.Command9->setEnabled(form.showFamilyEnabled);
    // The caption can change, but the minimum width set in build keeps the button's size.
    ui.Command9->setText(QString::fromStdString(form.showFamilyCaption));
    ui.Command2->setEnabled(form.addMarriageEnabled);
    ui.Command3->setEnabled(form.amendMarriageEnabled);
    ui.Command6->setEnabled(form.deleteMarriageEnabled);
    ui.Command7->setVisible(form.reorderVisible);
    QPushButton *repeats[] = {ui.cmdsurrep, ui.cmdaddrep, ui.cmdphorep,
                              ui.cmdplarep, ui.cmddplrep, ui.cmdbplrep};
    // repeatEnabled follows the order of this array: surname, address, phone, birth place, death
    // place, burial place.
    for (std::size_t k = 0; k < std::size(repeats); ++k)
        repeats[k]->setEnabled(form.repeatEnabled[k]);

    // The rows are regridded only when the layout differs from the last one applied.
    if (form.foreignNameLayout != m_layout) arrangeNameRows(form.foreignNameLayout);
    // Focus is applied after the texts are set, so a selection of the first character falls on the
    // new forenames.
    applyFocus(form);
    m_loading = false;
}

void IndividualFormWindow::arrangeNameRows(const ForeignNameLayout &layout) {
    Controls &ui = m_ui;
    m_layout = layout;
    // All six widgets are taken out of the grid before being placed again, so none sits in two
    // cells.
    for (QWidget *w : {static_cast<QWidget *>(ui.Label21), static_cast<QWidget *>(ui.Text2),
                       static_cast<QWidget *>(ui.cmdsurrep), static_cast<QWidget *>(ui.Frame2),
                       static_cast<QWidget *>(ui.Label11), static_cast<QWidget *>(ui.Text14)})
        m_grid->removeWidget(w);
    // The surname sits beside the forenames when the foreign name box takes
    // its row; the sex options stay at the right of the second row.
    if (layout.surnameTop < kForeignNameBoxTop) {
        m_grid->addWidget(ui.Label21, 1, 3);
        m_grid->addWidget(ui.Text2, 1, 4);
        m_grid->addWidget(ui.cmdsurrep, 1, 5);
        m_grid->addWidget(ui.Label11, 2, 0);
        m_grid->addWidget(ui.Text14, 2, 1);
    } else {
        m_grid->addWidget(ui.Label21, 2, 0);
        m_grid->addWidget(ui.Text2, 2, 1);
        m_grid->addWidget(ui.cmdsurrep, 2, 2);
    }
    // In both cases the sex options span columns 3 to 5 of row 2.
    m_grid->addWidget(ui.Frame2, 2, 3, 1, 3);
    ui.Label11->setVisible(layout.shown);
    ui.Text14->setVisible(layout.shown);
    if (!layout.shown) return;
    ui.Label11->setText(QString::fromStdString(layout.label));
    // The base font is the form's own.
    QFont font = this->font();
    // The base font name is compared without regard to case. A points value of 0 or less keeps the
    // form's size with the new family.
    if (QString::fromStdString(layout.fontName).compare(QLatin1String(kBaseFontName),
                                                        Qt::CaseInsensitive) != 0) {
        font.setFamily(QString::fromStdString(layout.fontName));
        if (layout.points > 0) font.setPointSizeF(layout.points);
    }
    ui.Text14->setFont(font);
    // Heights in twips, 15 to the pixel.
    ui.Text14->setMinimumHeight(layout.boxHeight / 15);
}

// Only key presses in the foreign-name box, and only while the layout has hebrewKeyboard set, go
// to hebrewKey. All other events go through the base filter and its short-cuts.
bool IndividualFormWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_ui.Text14 && event->type() == QEvent::KeyPress && m_layout.hebrewKeyboard &&
        hebrewKey(static_cast<QKeyEvent *>(event)))
        return true;
    return FormWindowBase::eventFilter(watched, event);
}

// Returns true when the key is used up here, so the line edit never receives it.
bool IndividualFormWindow::hebrewKey(QKeyEvent *event) {
    // Short-cuts and keys that type nothing (arrows, Delete, Home) keep
    // their own meaning, as do Enter, Escape and Tab, which belong to the
    // form's buttons and focus.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Backspace is passed as U'\b' so that typeHebrewKey handles deletion too.
    char32_t key = 0;
    if (event->key() == Qt::Key_Backspace) {
        key = U'\b';
    } else {
        const QList<uint> typed = event->text().toUcs4();
        if (typed.isEmpty()) return false;
        // A press that gives more than one code point is used up, and nothing is typed.
        if (typed.size() > 1) return true;
        key = typed.front();
        // Control characters below the blank, such as Enter, Escape and Tab, go on to the form.
        if (key < U' ') return false;
    }
    QLineEdit *box = m_ui.Text14;
    EntryBox entry;
    // The text is handed over as code points, and the selection length is counted in code points.
    for (uint c : box->text().toUcs4()) entry.text.push_back(c);
    entry.caret = box->cursorPosition();
    if (box->hasSelectedText()) {
        entry.selectionStart = box->selectionStart();
        entry.selectionLength = static_cast<int>(box->selectedText().toUcs4().size());
    }
    // When typeHebrewKey returns false, the key is still used up and the box stays as it was.
    if (!typeHebrewKey(entry, key)) return true;
    box->setText(QString::fromUcs4(entry.text.data(), static_cast<qsizetype>(entry.text.size())));
    box->setCursorPosition(entry.caret);
    return true;
}

void IndividualFormWindow::applyFocus(const IndividualForm &form) {
    // Focus moves only when the form brings a new request number, so a plain refresh does not take
    // focus from where the user put it. Starting at ~0u makes any other first number apply.
    if (form.focusRequest == m_focusRequest) return;
    m_focusRequest = form.focusRequest;
    Controls &ui = m_ui;
    switch (form.focus) {
    case IndividualFocus::forenames:
        ui.Text1->setFocus();
        // Selecting the first character lets the next key typed replace it.
        if (form.selectFirstCharacter)
            ui.Text1->setSelection(0, 1);
        else
            ui.Text1->setCursorPosition(0);
        break;
    case IndividualFocus::gender:
        ui.Option1->setFocus();
        break;
    case IndividualFocus::marriages:
        ui.List1->setFocus();
        break;
    case IndividualFocus::ok:
        ui.Command1->setFocus();
        break;
    case IndividualFocus::repeatBox: {
        // The burial place box is used for any slot not listed below.
        QLineEdit *box = ui.Text12;
        switch (form.repeatFocusSlot) {
        case slot::lastSurname: box = ui.Text2; break;
        case slot::lastAddress: box = ui.Text11; break;
        case slot::lastPhone: box = ui.Text13; break;
        case slot::lastBirthPlace: box = ui.Text4; break;
        case slot::lastDeathPlace: box = ui.Text6; break;
        default: break;
        }
        box->setFocus();
        break;
    }
    }
}

// Only the editable contents are written back; the enabled flags, captions and marriage lines in
// the form are left as they are.
void IndividualFormWindow::save(IndividualForm &form) const {
    const Controls &ui = m_ui;
    form.forenames = boxText(ui.Text1);
    form.surname = boxText(ui.Text2);
    form.foreignName = boxText(ui.Text14);
    form.alias = boxText(ui.Text8);
    form.address = boxText(ui.Text11);
    form.phone = boxText(ui.Text13);
    form.occupation = boxText(ui.Text10);
    form.birthDate = boxText(ui.Text3);
    form.deathDate = boxText(ui.Text5);
    form.birthPlace = boxText(ui.Text4);
    form.deathPlace = boxText(ui.Text6);
    form.birthSource = boxText(ui.Text15);
    form.deathSource = boxText(ui.Text16);
    form.burialPlace = boxText(ui.Text12);
    form.treeNote = boxText(ui.Text7);
    form.hiddenNote = boxText(ui.Text9);
    // Gender::none is saved when neither option is checked.
    form.gender = ui.Option1->isChecked()   ? Gender::male
                  : ui.Option2->isChecked() ? Gender::female
                                            : Gender::none;
    form.selectedMarriage = selectedLine(ui.List1);
}

bool IndividualFormWindow::shortcut(int key) {
    // In the marriage list: G shows the selected family, X clicks the line.
    if (m_ui.List1->hasFocus() && (key == Qt::Key_G || key == Qt::Key_X)) {
        if (m_ui.List1->currentRow() >= 0)
            emit command(key == Qt::Key_G ? FormCommand::marriageDoubleClick
                                          : FormCommand::marriageClick);
        return true;
    }
    // L, M or S: the marriage list, its first line selected.
    if (key != Qt::Key_L && key != Qt::Key_M && key != Qt::Key_S) return false;
    // With an empty list, L, M or S is used up and focus stays where it is.
    if (m_ui.List1->count() == 0) return true;
    m_ui.List1->setFocus();
    m_ui.List1->setCurrentRow(0);
    return true;
}

} // namespace kinloft
