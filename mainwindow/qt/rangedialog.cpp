/*
 * Builds the range dialogs from three fixed text tables. rangeFormText picks the table for a
 * RangeForm; the constructor lays out its label texts and one radio button per option, with
 * enabled flags taken by option position from an array of seven, the count of the longest table.
 * chosenRange maps the checked button back to its option's value. The checked button is the
 * current range when that option is enabled, else the table's fallback when enabled, else the
 * first enabled option; with none enabled nothing is checked.
 */
#include "mainwindow/qt/rangedialog.h"

#include "core/qt/windows.h"
#include "mainwindow/qt/headerform.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinloft {

namespace {

constexpr const char *kAlphabeticLater =
    "To change the selection later, choose 'list id numbers .. in alphabetic order' from the "
    "Actions menu ";

const RangeFormText kLargeFile{
    "Form10",
    "Large File",
    {"Your file is too big to display (or print) all at once - select which part of the "
     "alphabet you you would like to see (by surname)",
     "Note - Selecting 'A to E' also displays all individuals with unknown surnames",
     kAlphabeticLater},
    {{"A to E", "first"}, {"F to Q", "middle"}, {"R to Z", "last"}},
    "first",
};

const RangeFormText kVeryLargeFile{
    "Form12",
    "Very Large File",
    {"Your file is far too big to display (or print) all at once - select which part of the "
     "alphabet you you would like to see (by surname)",
     "'unknown' lists people whose surname is not known", kAlphabeticLater},
    {{"unknown", "one"},
     {"A to C", "two"},
     {"D to H", "three"},
     {"I to L", "four"},
     {"M to Q", "five"},
     {"R to S", "six"},
     {"T to Z", "seven"}},
    "two",
};

const RangeFormText kVeryLargeIdFile{
    "Form13",
    "Very Large File",
    {"Your file is far too big to display all at once - select which part of the file you "
     "would like to see (by id number)",
     "To change the selection later, choose 'list id numbers .. in id number order' from the "
     "Actions menu "},
    {{"1 - 2000", "one"},
     {"2001 to 4000", "two"},
     {"4001 to 6000", "three"},
     {"6001 to 8000", "four"},
     {"8001 to 10000", "five"},
     {"10001 to 12000", "six"},
     {"over 12000", "seven"}},
    "one",
};

} // namespace

const RangeFormText &rangeFormText(RangeForm form) {
    switch (form) {
    case RangeForm::largeFile:
        return kLargeFile;
    case RangeForm::veryLargeFile:
        return kVeryLargeFile;
    case RangeForm::veryLargeIdFile:
        return kVeryLargeIdFile;
    }
    // Reached only for a value outside the enumeration.
    return kLargeFile;
}

RangeDialog::RangeDialog(RangeForm form, const std::string &current,
                         const std::array<bool, 7> &enabled, QWidget *parent)
    : QDialog(parent, kFormWithoutControlBox), m_text(rangeFormText(form)) {
    setObjectName(QString::fromUtf8(m_text.objectName));
    setWindowTitle(QString::fromUtf8(m_text.caption));
    setModal(true);

    // Labels get a fixed width of 64 'x' characters so their text wraps at the same place whatever
    // its length; the option column is indented an eighth of that.
    const int width = QFontMetrics(font()).horizontalAdvance(QLatin1Char('x')) * 64;
    auto *layout = new QVBoxLayout(this);
    int labelNumber = 1;
    for (const char *text : m_text.texts) {
        auto *label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFixedWidth(width);
        layout->addWidget(label);
        layout->addSpacing(4);
    }

    auto *group = new QButtonGroup(this);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(width / 8, 4, 0, 4);
    bool selected = false;
    for (std::size_t i = 0; i < m_text.options.size(); ++i) {
        auto *option = new QRadioButton(QString::fromUtf8(m_text.options[i].caption), this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setEnabled(enabled[i]);
        group->addButton(option);
        column->addWidget(option);
        m_options.push_back(option);
        // A current value matches only if its option is enabled, so a disabled range is never
        // preselected.
        if (current == m_text.options[i].value && enabled[i]) {
            option->setChecked(true);
            selected = true;
        }
    }
    // For the very large file form with current "nine" and "two" disabled, the first enabled
    // option is checked, "one" if it is enabled.
    if (!selected) {
        QRadioButton *fallback = nullptr;
        for (std::size_t i = 0; i < m_text.options.size(); ++i)
            if (std::string(m_text.fallback) == m_text.options[i].value) fallback = m_options[i];
        if (!fallback || !fallback->isEnabled()) {
            fallback = nullptr;
            for (QRadioButton *option : m_options)
                if (!fallback && option->isEnabled()) fallback = option;
        }
        if (fallback) fallback->setChecked(true);
    }
    layout->addLayout(column);

    auto *ok = new QPushButton(QString::fromUtf8(kOkButton), this);
    ok->setObjectName(QStringLiteral("cmdok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The dialog takes its size from the layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok->setFocus();
}

std::string RangeDialog::chosenRange() const {
    for (std::size_t i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isChecked()) return m_text.options[i].value;
    // Reached only when no button is checked, as when every option is disabled; the fallback is
    // returned though it could not be chosen.
    return m_text.fallback;
}

// There is no cancel: the form ends with O.K. only.
void RangeDialog::reject() {}

} // namespace kinloft
