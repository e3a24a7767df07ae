#pragma once
// Printer Setup: which printer the printouts go to (a queue of the print
// service or a PDF file), the paper size and the orientation.

#include "charts/qt/printersurface.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QRadioButton;

namespace kinloft {

inline constexpr const char *kPrinterSetupCaption = "Printer Setup";

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Offers `queues` and the PDF printer, opened on `current`.
    PrinterSetupDialog(const PrinterChoice &current, const std::vector<std::string> &queues,
                       QWidget *parent = nullptr);

    // The choice on the dialog as it stands.
    PrinterChoice choice() const;

private:
    QComboBox *m_printers;
    QComboBox *m_papers;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
};

} // namespace kinloft
