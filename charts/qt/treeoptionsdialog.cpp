/*
 * Lays out the tree options dialog over a TreeOptionsForm and keeps the two in step. Each
 * control's signal writes into the form or calls one of its actions, then showForm copies the
 * whole form back onto every control. Anything the form corrects or derives, such as check states,
 * enabled boxes and estimates, shows at once. Activating the window makes the form recompute
 * first. OK copies the number boxes in once more and accepts only if the form confirms; otherwise
 * it focuses the box the form names.
 */
#include "charts/qt/treeoptionsdialog.h"

#include "core/qt/windows.h"

#include "charts/qt/updown.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kinloft {

namespace {

const QColor kLightGreen(192, 255, 192);

// The captions are indexed by box number from 1, the same numbering as m_checks and the form's
// checks; entry 0 is never read.
constexpr const char *kCheckCaptions[kTreeOptionChecks + 1] = {
    "",
    "Repeated Surnames",
    "Alias (also known as)",
    "Religious/ Foreign Name",
    "ID Numbers",
    "Birth and Death Dates",
    "Marriage Dates",
    "Places",
    "Notes",
    "Aliases and Other Names",
    "ID Numbers",
    "Religious/ Foreign Name",
    "Repeated Family Branches",
};

// QString::fromStdString reads the std::string as UTF-8.
QString qt(const std::string &text) {
    return QString::fromStdString(text);
}

QLabel *label(const char *name, const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

QLabel *heading(const char *name, const char *text, QWidget *parent) {
    QLabel *l = label(name, QString::fromUtf8(text), parent);
    QFont font = l->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    l->setFont(font);
    return l;
}

// The width leaves room for five digits plus 12 pixels for frame and padding.
QLineEdit *numberBox(const char *name, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return box;
}

QFrame *group(QWidget *parent) {
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

TreeOptionsDialog::TreeOptionsDialog(TreeOptionsForm &form, Prompter &ui, QWidget *parent)
    : QDialog(parent, kFormWithoutControlBox), m_form(form),
      m_ui(ui) {
    // The number boxes' object names ("Text5", "Text3", "Text2") are what ok() searches for when
    // the form names a refused box, so renaming one breaks that focus.
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QString::fromUtf8(kTreeOptionsCaption));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kLightGreen);
    setPalette(palette);
    setAutoFillBackground(true);

    // clicked comes only from the user, not from setCheckState in showForm, so redisplaying never
    // feeds back into the form. The form may then show a state other than the one clicked.
    for (int box = 1; box <= kTreeOptionChecks; ++box) {
        auto *check = new QCheckBox(QString::fromUtf8(kCheckCaptions[box]), this);
        check->setObjectName(QStringLiteral("Check%1").arg(box));
        m_checks[static_cast<std::size_t>(box)] = check;
        connect(check, &QCheckBox::clicked, this, [this, box](bool ticked) {
            m_form.setCheck(box, ticked);
            showForm();
        });
    }

    // Top group: trees and descendants charts.
    QFrame *top = group(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->addWidget(heading("Label4", kTreeOptionsGroupTitle, top));

    auto *generationsRow = new QHBoxLayout;
    generationsRow->addWidget(label("Label1", QString::fromUtf8(kGenerationsLabel), top));
    m_generations = numberBox("Text5", top);
    auto *upDown1 = new UpDown(QStringLiteral("UpDown1"), top);
    generationsRow->addWidget(m_generations);
    generationsRow->addWidget(upDown1);
    generationsRow->addStretch();
    topLayout->addLayout(generationsRow);

    auto *adjust = new QGridLayout;
    adjust->addWidget(heading("Label2", "Printout Fine Adjustment", top), 0, 0, 1, 3);
    adjust->addWidget(label("Label23", QStringLiteral("-         width        +"), top), 1, 0,
                      Qt::AlignHCenter);
    // The width runs from 60 to 140 and the height from -3 to 3; both values go straight to the
    // form.
    m_width = new QScrollBar(Qt::Horizontal, top);
    m_width->setObjectName(QStringLiteral("HScroll1"));
    m_width->setRange(60, 140);
    m_width->setMinimumWidth(180);
    // StrongFocus lets both scrollbars take part in the tab order set below.
    m_width->setFocusPolicy(Qt::StrongFocus);
    adjust->addWidget(m_width, 2, 0);
    m_namesEstimate = label("Label29", QString(), top);
    adjust->addWidget(m_namesEstimate, 3, 0, Qt::AlignHCenter);
    auto *heightColumn = new QVBoxLayout;
    heightColumn->addWidget(label("Label27", QStringLiteral("+"), top), 0, Qt::AlignHCenter);
    m_height = new QScrollBar(Qt::Vertical, top);
    m_height->setObjectName(QStringLiteral("VScroll1"));
    m_height->setRange(-3, 3);
    m_height->setMinimumHeight(60);
    m_height->setFocusPolicy(Qt::StrongFocus);
    heightColumn->addWidget(m_height, 1, Qt::AlignHCenter);
    heightColumn->addWidget(label("Label28", QStringLiteral("-"), top), 0, Qt::AlignHCenter);
    adjust->addLayout(heightColumn, 1, 1, 3, 1);
    adjust->addWidget(label("Label26", QStringLiteral("height"), top), 1, 2, 3, 1);
    m_generationsEstimate = label("Label30", QString(), top);
    adjust->addWidget(m_generationsEstimate, 1, 3, 3, 1);
    adjust->setColumnMinimumWidth(3, 80);
    adjust->setHorizontalSpacing(12);
    adjust->setColumnStretch(4, 1);
    topLayout->addLayout(adjust);

    // Box 12 stands alone above the "Show" grid.
    topLayout->addWidget(m_checks[12]);
    topLayout->addWidget(label("Label3", QStringLiteral("Show (when ticked):"), top));
    auto *shown = new QGridLayout;
    // Boxes 1–8 fill two rows of four: row (box-1)/4, column (box-1)%4, so box 6 lands at row 1,
    // column 1.
    for (int box = 1; box <= 8; ++box) shown->addWidget(m_checks[static_cast<std::size_t>(box)], (box - 1) / 4, (box - 1) % 4);
    topLayout->addLayout(shown);

    topLayout->addWidget(
        label("Label13", QStringLiteral("Symbol to indicate marriage or partnership:"), top));
    auto *symbols = new QHBoxLayout;
    // There are five options: 1–4 show kMarriageSymbols[choice-1] enlarged by half and bold.
    // Option 5 has no caption and stands beside the own-symbol box. Slot 0 of m_symbols stays
    // empty.
    for (int choice = 1; choice <= 5; ++choice) {
        auto *option = new QRadioButton(
            choice <= 4 ? QString::fromUtf8(kMarriageSymbols[static_cast<std::size_t>(choice - 1)])
                        : QString(),
            top);
        option->setObjectName(QStringLiteral("Option%1").arg(choice));
        if (choice <= 4) {
            QFont font = option->font();
            font.setPointSizeF(font.pointSizeF() * 1.5);
            font.setBold(true);
            option->setFont(font);
        }
        m_symbols[static_cast<std::size_t>(choice)] = option;
        symbols->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this, choice] {
            m_form.chooseSymbol(choice);
            showForm();
        });
    }
    m_ownSymbol = numberBox("Text2", top);
    symbols->addWidget(m_ownSymbol);
    symbols->addStretch();
    topLayout->addLayout(symbols);

    // Bottom group: ancestry charts.
    QFrame *bottom = group(this);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->addWidget(heading("Label18", kAncestryOptionsGroupTitle, bottom));
    auto *ancestryRow = new QHBoxLayout;
    ancestryRow->addWidget(label("Label20", QString::fromUtf8(kGenerationsLabel), bottom));
    m_ancestryGenerations = numberBox("Text3", bottom);
    auto *upDown2 = new UpDown(QStringLiteral("UpDown2"), bottom);
    ancestryRow->addWidget(m_ancestryGenerations);
    ancestryRow->addWidget(upDown2);
    ancestryRow->addStretch();
    bottomLayout->addLayout(ancestryRow);
    bottomLayout->addWidget(label("Label19", QStringLiteral("Show (when ticked):"), bottom));
    auto *ancestryShown = new QHBoxLayout;
    // The ancestry row puts box 9 first, then 11, then 10.
    for (int box : {9, 11, 10}) ancestryShown->addWidget(m_checks[static_cast<std::size_t>(box)]);
    ancestryShown->addStretch();
    bottomLayout->addLayout(ancestryShown);

    auto *okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    okButton->setDefault(true);
    auto *cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    // The Help menu; its items are the help texts' (the window that opens
    // the dialog adds them).
    auto *menuBar = new QMenuBar(this);
    // The menu gets an object name so the window opening the dialog can find it and fill it.
    menuBar->addMenu(QStringLiteral("&Help"))->setObjectName(QStringLiteral("mnuopthelp"));
    layout->setMenuBar(menuBar);
    layout->addWidget(top);
    layout->addWidget(bottom);
    layout->addLayout(buttons);
    // A fixed-size constraint makes the dialog exactly as large as its layout and not resizable.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited fires only for typing, not for setText in showForm, so the form's own redisplay
    // never writes back. showForm is not called while typing; the form tidies the text only when
    // editingFinished calls leaveGenerations.
    connect(m_generations, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_form.generations = text.toStdString(); });
    connect(m_generations, &QLineEdit::editingFinished, this, [this] {
        m_form.leaveGenerations();
        showForm();
    });
    // The comma operator runs the form's step first and then showForm.
    connect(upDown1, &UpDown::up, this, [this] { m_form.generationsUp(), showForm(); });
    connect(upDown1, &UpDown::down, this, [this] { m_form.generationsDown(), showForm(); });
    connect(m_ancestryGenerations, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_form.ancestryGenerations = text.toStdString(); });
    connect(m_ancestryGenerations, &QLineEdit::editingFinished, this, [this] {
        m_form.leaveAncestryGenerations();
        showForm();
    });
    connect(upDown2, &UpDown::up, this, [this] { m_form.ancestryGenerationsUp(), showForm(); });
    connect(upDown2, &UpDown::down, this,
            [this] { m_form.ancestryGenerationsDown(), showForm(); });
    // The own symbol goes through the form on every keystroke and is shown at once. showForm
    // leaves the box alone when the text is unchanged, so the cursor stays put.
    connect(m_ownSymbol, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_form.typeOwnSymbol(text.toStdString());
        showForm();
    });
    // valueChanged also fires for setValue, which is why showForm blocks both scrollbars' signals
    // while it sets them.
    connect(m_height, &QScrollBar::valueChanged, this, [this](int value) {
        m_form.setHeightScroll(value);
        showForm();
    });
    connect(m_width, &QScrollBar::valueChanged, this, [this](int value) {
        m_form.setWidthScroll(value);
        showForm();
    });
    // The keyboard goes through the controls as they stand, top to bottom.
    QWidget *order[] = {m_generations, m_width,     m_height,    m_checks[12], m_checks[1],
                        m_checks[2],   m_checks[3], m_checks[4], m_checks[5],  m_checks[6],
                        m_checks[7],   m_checks[8], m_symbols[1], m_symbols[2], m_symbols[3],
                        m_symbols[4],  m_symbols[5], m_ownSymbol, m_ancestryGenerations,
                        m_checks[9],   m_checks[11], m_checks[10], okButton,  cancelButton};
    // Each consecutive pair is linked, so the 24 widgets above make 23 tab links.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    m_generations->setFocus();

    connect(okButton, &QPushButton::clicked, this, &TreeOptionsDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The first showForm fills every control from the form as it was handed in.
    showForm();
}

// It blocks the scrollbars so their setValue calls do not send the values back into the form and
// call showForm again. Texts are set only when they differ, because setText resets the cursor and
// undo history of a box being typed in.
void TreeOptionsDialog::showForm() {
    const QSignalBlocker blockHeight(m_height);
    const QSignalBlocker blockWidth(m_width);
    if (m_generations->text() != qt(m_form.generations)) m_generations->setText(qt(m_form.generations));
    if (m_ancestryGenerations->text() != qt(m_form.ancestryGenerations))
        m_ancestryGenerations->setText(qt(m_form.ancestryGenerations));
    if (m_ownSymbol->text() != qt(m_form.ownSymbol)) m_ownSymbol->setText(qt(m_form.ownSymbol));
    for (int box = 1; box <= kTreeOptionChecks; ++box) {
        QCheckBox *check = m_checks[static_cast<std::size_t>(box)];
        const int value = m_form.checks[static_cast<std::size_t>(box)];
        // A form value of 2 shows as partially checked, any other non-zero value as checked, and 0
        // as unchecked. Tristate is turned off otherwise, so a click then toggles between two
        // states only.
        check->setTristate(value == 2);
        check->setCheckState(value == 2 ? Qt::PartiallyChecked
                                        : value ? Qt::Checked : Qt::Unchecked);
        // Boxes 3 and 11 both follow the form's foreignNameEnabled; the other boxes keep their
        // enabled state.
        if (box == 3 || box == 11) check->setEnabled(m_form.foreignNameEnabled);
    }
    for (int choice = 1; choice <= 5; ++choice)
        m_symbols[static_cast<std::size_t>(choice)]->setChecked(m_form.symbolChoice == choice);
    m_height->setValue(m_form.heightScroll);
    m_width->setValue(m_form.widthScroll);
    m_generationsEstimate->setText(qt(m_form.generationsEstimate));
    m_namesEstimate->setText(qt(m_form.namesEstimate));
}

// WindowActivate comes each time the dialog becomes the active window, e.g. on coming back from
// another window, so estimates never lag the other windows' changes.
bool TreeOptionsDialog::event(QEvent *event) {
    // Each time the dialog comes to the front the estimates are made again.
    if (event->type() == QEvent::WindowActivate) {
        m_form.recompute();
        showForm();
    }
    return QDialog::event(event);
}

// The boxes' current text is copied in before the form confirms, whatever editing signals have or
// have not run.
void TreeOptionsDialog::ok() {
    m_form.generations = m_generations->text().toStdString();
    m_form.ancestryGenerations = m_ancestryGenerations->text().toStdString();
    if (m_form.confirm(m_ui)) {
        accept();
        return;
    }
    showForm();
    // refusedBox holds a control's object name. A matching line edit gets focus with its text
    // selected for retyping; with no match, focus stays where it was.
    if (auto *box = findChild<QLineEdit *>(qt(m_form.refusedBox))) {
        box->setFocus();
        box->selectAll();
    }
}

} // namespace kinloft
