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
// chosen". A printer made for a print preview asks only when the pages go
// out, so a preview that is closed asks nothing and writes nothing.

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
    // `ui` asks for the PDF file (when the pages go out, with
    // `fileAtEnd`); the surface starts in `fontName`.
    PrinterSurface(const PrinterChoice &choice, SessionUi &ui, const std::string &fontName,
                   bool fileAtEnd = false);
    ~PrinterSurface() override;

    const PrinterChoice &choice() const { return m_choice; }
    // The printer the pages go to, with its paper and resolution.
    QPrinter &printer() const { return *m_printer; }
    // Paints the pages of the open document onto `painter`, which paints on
    // printer() (or on a preview of it), a new page between two.
    void paintPages(QPainter &painter) const;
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
    bool m_fileAtEnd;
    std::string m_title; // the first text of the document, for the file's name
};

} // namespace kinloft
