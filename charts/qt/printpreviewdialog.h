#pragma once
// The print preview: the pages of a finished printout as they will come out
// of the printer, with zoom and paging. Print sends them out; Close (also
// the window's close box and Escape) throws them away.

#include <QDialog>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace kinloft {

class PrinterSurface;

inline constexpr const char *kPrintPreviewCaption = "Print Preview";

class PrintPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the pages of the document `printer` holds open.
    explicit PrintPreviewDialog(PrinterSurface &printer, QWidget *parent = nullptr);

    QPrintPreviewWidget *preview() const { return m_preview; }

private:
    void showPageNumber();

    PrinterSurface &m_printer;
    QPrintPreviewWidget *m_preview;
    QLabel *m_pageLabel;
};

} // namespace kinloft
