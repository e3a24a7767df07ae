/*
 * Builds the Form15 dialog and keeps it as a view of a ForeignNameForm, which holds the real
 * state. Each radio option and the font list passes the user's choice to the form, with the
 * prompter for any messages, and then calls showForm so the controls show whatever the form
 * decided. The font list is filled once, from the form's font names, when the dialog is built. OK
 * asks the form's ok() with the prompter and busy indicator, and accepts only when that returns
 * true. The dialog keeps references to the form, prompter and indicator, so all three must outlive
 * it.
 */
#include "forms/qt/foreignnamedialog.h"

#include "core/qt/windows.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kinloft {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString qt(const std::string &text) {
    return QString::fromStdString(text);
}

// Each label gets an object name, so it can be looked up by name with findChild.
QLabel *label(const char *name, const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

} // namespace

// The form is read once here, for the font list and the first showForm at the end.
ForeignNameDialog::ForeignNameDialog(ForeignNameForm &form, Prompter &prompter, WorkIndicator &busy,
                                     QWidget *parent)
    : QDialog(parent, kFormWithoutControlBox), m_form(form),
      m_prompter(prompter), m_busy(busy) {
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QString::fromUtf8(kForeignNameCaption));

    auto *outer = new QVBoxLayout(this);
    auto *menuBar = new QMenuBar(this);
    m_help = menuBar->addMenu(QStringLiteral("&Help"));
    m_help->setObjectName(QStringLiteral("mnuhebhelp"));
    // The owner fills the menu with the window's help items.
    outer->setMenuBar(menuBar);

    QLabel *intro = label("Label5", QString::fromUtf8(kForeignNameIntro), this);
    intro->setWordWrap(true);
    outer->addWidget(intro);

    // Each button's id in the group is its mode index, 0 to 3, and the group keeps the four
    // options exclusive.
    auto *group = new QButtonGroup(this);
    const char *captions[4] = {kOmitOption, kBaseFontOption, kHebrewOptionDesign, kOtherFontOption};
    for (int mode = 0; mode < 4; ++mode) {
        auto *option = new QRadioButton(QString::fromUtf8(captions[mode]), this);
        option->setObjectName(QStringLiteral("Option%1").arg(mode + 1));
        group->addButton(option, mode);
        m_options[static_cast<std::size_t>(mode)] = option;
        // Mode is captured by value, so each button passes its own index. If chooseMode leaves
        // m_form.mode unchanged, showForm moves the check back to the old option.
        connect(option, &QRadioButton::clicked, this, [this, mode] {
            m_form.chooseMode(mode, m_prompter);
            showForm();
        });
    }
    m_printerFont = label("Label6", QString(), this);
    m_currentFont = label("Label4", QString(), this);
    m_changeLabel = label("Label7", QString(), this);
    m_fonts = new QComboBox(this);
    m_fonts->setObjectName(QStringLiteral("Combo1"));
    m_fonts->setEditable(false);
    m_fonts->setMinimumContentsLength(24);
    // The combo is filled only here; showForm selects an entry but never adds or removes one.
    for (const std::string &name : m_form.fonts)
        m_fonts->addItem(qt(name));
    // activated fires only on a user choice, not on the setCurrentIndex call in showForm, so
    // redrawing does not call chooseFont again.
    connect(m_fonts, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        m_form.chooseFont(m_fonts->itemText(index).toStdString(), m_prompter);
        showForm();
    });

    auto *choices = new QGridLayout;
    choices->addWidget(m_options[0], 0, 0);
    choices->addWidget(m_options[1], 1, 0);
    choices->addWidget(m_printerFont, 1, 1);
    choices->addWidget(m_options[2], 2, 0);
    choices->addWidget(m_options[3], 3, 0);
    choices->addWidget(m_currentFont, 3, 1);
    auto *fontRow = new QHBoxLayout;
    fontRow->addSpacing(24);
    fontRow->addWidget(m_changeLabel);
    fontRow->addWidget(m_fonts, 1);
    choices->addLayout(fontRow, 4, 0, 1, 2);
    choices->setColumnStretch(1, 1);
    outer->addLayout(choices);

    auto *sampleRow = new QHBoxLayout;
    sampleRow->addWidget(label("Label1", QString::fromUtf8(kSampleTextLabel), this));
    m_sample = label("Label3", QString(), this);
    m_sample->setFrameShape(QFrame::Box);
    // The sample box is about 14 'M' widths wide and two lines plus 8 pixels tall, in the label's
    // font as it is before showForm enlarges it.
    m_sample->setMinimumSize(m_sample->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14,
                             m_sample->fontMetrics().height() * 2 + 8);
    m_sample->setAlignment(Qt::AlignCenter);
    sampleRow->addWidget(m_sample);
    sampleRow->addStretch();
    outer->addLayout(sampleRow);

    QLabel *explanation = label("Label2", QString::fromUtf8(kForeignNameChoices), this);
    explanation->setWordWrap(true);
    outer->addWidget(explanation);

    auto *ok = new QPushButton(QString::fromUtf8(kForeignNameOk), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QString::fromUtf8(kForeignNameCancel), this);
    cancel->setObjectName(QStringLiteral("cmdcancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &ForeignNameDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);

    // This is measured before showForm sets the 12-point bold sample font, so it uses the label's
    // starting font: 40 'M' widths.
    const int textWidth = m_sample->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 40;
    intro->setFixedWidth(textWidth);
    explanation->setFixedWidth(textWidth);
    // A fixed border: the dialog keeps the size of its contents.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    showForm();
}

void ForeignNameDialog::showForm() {
    for (int mode = 0; mode < 4; ++mode) {
        // Signals are blocked while the form's mode is written back, so setting a check does not
        // count as a user choice.
        const QSignalBlocker block(m_options[static_cast<std::size_t>(mode)]);
        m_options[static_cast<std::size_t>(mode)]->setChecked(m_form.mode == mode);
    }
    // Only options 2 and 3 take their captions from the form, and only option 2 can be disabled.
    m_options[2]->setText(qt(m_form.hebrewCaption));
    m_options[2]->setEnabled(m_form.hebrewEnabled);
    m_options[3]->setText(qt(m_form.otherCaption));
    m_printerFont->setText(qt(m_form.printerFont));
    m_currentFont->setText(qt(m_form.currentFont));
    m_currentFont->setVisible(m_form.currentFontVisible);
    m_changeLabel->setText(qt(m_form.changeLabel));
    m_fonts->setVisible(m_form.fontListVisible);
    {
        const QSignalBlocker block(m_fonts);
        // MatchFixedString compares without regard to case. A font that is not in the list gives
        // -1, which leaves the combo with no entry selected.
        m_fonts->setCurrentIndex(m_fonts->findText(qt(m_form.chosenFont), Qt::MatchFixedString));
    }
    // The sample starts from the dialog's font. An empty sampleFont keeps that font's family, and
    // the size is always 12 points, bold.
    QFont sample = font();
    if (!m_form.sampleFont.empty()) sample.setFamily(qt(m_form.sampleFont));
    sample.setPointSize(12);
    sample.setBold(true);
    m_sample->setFont(sample);
    m_sample->setText(qt(m_form.sampleText));
}

// When ok() refuses, the dialog stays open and shows the form's state again.
void ForeignNameDialog::ok() {
    if (m_form.ok(m_prompter, m_busy))
        accept();
    else
        showForm();
}

} // namespace kinloft
