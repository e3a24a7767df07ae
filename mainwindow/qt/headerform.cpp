/*
 * Builds the header form: three labelled line edits in a grid, filled from the given HeaderTexts,
 * above a centred O.K. button that accepts the dialog. texts() reads the edits back as name,
 * address and phone, and reject() does nothing, so O.K. is the only way out.
 */
#include "mainwindow/qt/headerform.h"

#include "core/qt/windows.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinloft {

HeaderForm::HeaderForm(const HeaderTexts &current, QWidget *parent)
    : QDialog(parent, kFormWithoutControlBox) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QString::fromUtf8(kHeaderFormCaption));
    setModal(true);

    auto *grid = new QGridLayout;
    auto addRow = [&](int row, const char *labelName, const char *caption, const char *editName,
                      const std::string &text) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QString::fromUtf8(labelName));
        auto *edit = new QLineEdit(QString::fromStdString(text), this);
        edit->setObjectName(QString::fromUtf8(editName));
        // Each edit is at least fifty widths of 'x' in its own font, so a typical entry shows
        // whole at any font size.
        edit->setMinimumWidth(QFontMetrics(edit->font()).horizontalAdvance(QLatin1Char('x')) * 50);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    m_name = addRow(0, "Label1", kHeaderNameLabel, "Text1", current.name);
    m_address = addRow(1, "Label2", kHeaderAddressLabel, "Text2", current.address);
    m_phone = addRow(2, "Label3", kHeaderPhoneLabel, "Text3", current.phone);

    auto *ok = new QPushButton(QString::fromUtf8(kOkButton), this);
    ok->setObjectName(QStringLiteral("cmdok"));
    // As the default button, O.K. is pressed by Enter in any edit.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setSizeGripEnabled(false);
    // The dialog is fixed at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Typing starts in the first row, the originator's name.
    m_name->setFocus();
}

HeaderTexts HeaderForm::texts() const {
    return {m_name->text().toStdString(), m_address->text().toStdString(),
            m_phone->text().toStdString()};
}

// There is no cancel: the form ends with O.K. only.
void HeaderForm::reject() {}

} // namespace kinloft
