/*
 * Builds the Printer Setup dialog from the current choice and reads the controls back into a
 * PrinterChoice. The printer list carries each queue's name as its item data, followed by the PDF
 * entry with an empty string as its data, so choosing PDF yields an empty queue. The paper list
 * carries page size ids as integer data.
 */
#include "charts/qt/printersetupdialog.h"

#include "core/qt/windows.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinloft {

namespace {

// These paper sizes are always offered, in this order; any other current size is appended after
// them.
constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::A4, QPageSize::Letter, QPageSize::Legal,
                                             QPageSize::A3, QPageSize::A5};

} // namespace

PrinterSetupDialog::PrinterSetupDialog(const PrinterChoice &current,
                                       const std::vector<std::string> &queues, QWidget *parent)
    : QDialog(parent, kDialogWithCloseButton), m_printers(new QComboBox(this)), m_papers(new QComboBox(this)),
      m_portrait(new QRadioButton(QStringLiteral("P&ortrait"))),
      m_landscape(new QRadioButton(QStringLiteral("&Landscape"))) {
    setWindowTitle(QString::fromUtf8(kPrinterSetupCaption));
    m_printers->setObjectName(QStringLiteral("printerList"));
    m_papers->setObjectName(QStringLiteral("paperList"));
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape->setObjectName(QStringLiteral("landscape"));

    for (const std::string &queue : queues)
        m_printers->addItem(QString::fromStdString(queue), QString::fromStdString(queue));
    // The PDF entry comes last and its empty data stands for no queue.
    m_printers->addItem(QString::fromUtf8(kPdfPrinterName), QString());
    const int printer = m_printers->findData(QString::fromStdString(current.queue));
    // A current queue that no entry carries falls back to the last entry, the PDF printer.
    m_printers->setCurrentIndex(printer >= 0 ? printer : m_printers->count() - 1);

    for (QPageSize::PageSizeId paper : kPapers)
        m_papers->addItem(QPageSize::name(paper), static_cast<int>(paper));
    // A current paper outside the fixed list is added, so the findData on the next line always
    // finds it.
    if (m_papers->findData(static_cast<int>(current.paper)) < 0)
        m_papers->addItem(QPageSize::name(current.paper), static_cast<int>(current.paper));
    m_papers->setCurrentIndex(m_papers->findData(static_cast<int>(current.paper)));

    (current.orientation == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);

    auto *orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Printer:"), m_printers);
    form->addRow(QStringLiteral("Paper &size:"), m_papers);
    form->addRow(QStringLiteral("Orientation:"), orientation);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("O.K."));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Reads only the controls, so it gives the dialog's state whether it was accepted or not.
PrinterChoice PrinterSetupDialog::choice() const {
    PrinterChoice chosen;
    chosen.queue = m_printers->currentData().toString().toStdString();
    chosen.paper = static_cast<QPageSize::PageSizeId>(m_papers->currentData().toInt());
    // Any state other than Landscape checked counts as portrait.
    chosen.orientation = m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return chosen;
}

} // namespace kinloft
