#pragma once
// The printer: a page surface whose documents go to a queue of the
// system's print service, or to a PDF file on a machine without one.
//
// The pages of a document are kept until endDocument and only then painted
// onto the printer (a job once begun cannot be taken back from the print
// service), so abortDocument always succeeds and nothing of an aborted
// printout comes out.
//
// A PDF printer asks for its file when the first text goes onto the page:
// every printout starts with its title block, and the title proposes the
// file's name. Cancelling that dialog fails the printout with "no file was
// chosen".

#include "charts/qt/paintersurface.h"
#include "core/userport.h"

#include <QPageLayout>
#include <QPageSize>

#include <memory>
#include <string>
#include <vector>

class QPrinter;

namespace kinloft {

inline constexpr const char *kPdfFilter = "PDF files|*.pdf|";
// What Printer Setup calls the PDF printer.
inline constexpr const char *kPdfPrinterName = "PDF file";

// Which printer the printouts use, with its paper and orientation.
struct PrinterChoice {
    std::string queue; // a queue of the print service; empty: a PDF file
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool pdf() const { return queue.empty(); }
    bool operator==(const PrinterChoice &) const = default;
};

// The queues of the system's print service.
std::vector<std::string> printerQueues();
// The default queue with its default paper, or a PDF file (paper of the
// locale) when the system has no queue.
PrinterChoice defaultPrinterChoice();

// The file name a title proposes: the title without the characters a file
// name cannot hold, and ".pdf".
std::string pdfNameFromTitle(const std::string &title);

class PrinterSurface : public PainterSurface {
public:
    // `ui` asks for the PDF file; the surface starts in `fontName`.
    PrinterSurface(const PrinterChoice &choice, SessionUi &ui, const std::string &fontName);
    ~PrinterSurface() override;

    const PrinterChoice &choice() const { return m_choice; }
    // The PDF file chosen for the last document, empty before it is chosen.
    const std::string &pdfPath() const { return m_pdfPath; }

protected:
    bool opening() override;
    bool textComing(const std::string &text) override;
    void deliver(const std::vector<PageStrokes> &pages) override;

private:
    bool choosePdfFile(const std::string &title);

    PrinterChoice m_choice;
    SessionUi &m_ui;
    std::unique_ptr<QPrinter> m_printer;
    std::string m_pdfPath;
};

} // namespace kinloft
