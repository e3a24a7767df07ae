/*
 * Sends pages to a high-resolution QPrinter that is set up from a PrinterChoice, either as a named
 * queue of the print service or as PDF output. The page area in cells and lines is taken from the
 * printer's printable rectangle in inches. For PDF, the file is chosen once per document: either
 * when the first non-blank text arrives, which proposes the name, or, when fileAtEnd is set, at
 * delivery from the first non-blank text remembered. Delivery checks that the file can be written,
 * then paints each page, asking the printer for a new page between pages.
 */
#include "charts/qt/printersurface.h"

#include "charts/charttexts.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kinloft {

namespace {

// A PDF "printer" keeps a quarter inch clear all round, as a real one does.
constexpr double kPdfMarginMillimetres = 6.35;

// True for empty text or text of spaces only; tabs and other characters count as content.
bool blank(const std::string &text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

std::vector<std::string> printerQueues() {
    std::vector<std::string> queues;
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        queues.push_back(name.toStdString());
    return queues;
}

PrinterChoice defaultPrinterChoice() {
    PrinterChoice choice;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull() && !info.printerName().isEmpty()) {
        choice.queue = info.printerName().toStdString();
        const QPageSize paper = info.defaultPageSize();
        if (paper.isValid()) choice.paper = paper.id();
        return choice;
    }
    // Without a queue, the paper the locale uses.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    choice.paper = printer.pageLayout().pageSize().id();
    // A custom size is not offered by the setup dialog, so A4 takes its place.
    if (choice.paper == QPageSize::Custom) choice.paper = QPageSize::A4;
    return choice;
}

std::string pdfNameFromTitle(const std::string &title) {
    std::string name;
    for (const char c : title) {
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < 0x20)
            continue;
        name += c;
    }
    const std::size_t first = name.find_first_not_of(" .");
    const std::size_t last = name.find_last_not_of(" .");
    name =
        first == std::string::npos ? std::string("printout") : name.substr(first, last - first + 1);
    return name + ".pdf";
}

PrinterSurface::PrinterSurface(const PrinterChoice &choice, SessionUi &ui,
                               const std::string &fontName, bool fileAtEnd)
    : PainterSurface(fontName), m_choice(choice), m_ui(ui), m_fileAtEnd(fileAtEnd) {
    if (m_choice.pdf()) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer = std::make_unique<QPrinter>(
            QPrinterInfo::printerInfo(QString::fromStdString(m_choice.queue)),
            QPrinter::HighResolution);
    }
    m_printer->setCreator(QStringLiteral("Kinloft v4.00"));
    m_printer->setPageSize(QPageSize(m_choice.paper));
    m_printer->setPageOrientation(m_choice.orientation);
    // Only PDF output gets these fixed margins; a queue keeps its own.
    if (m_choice.pdf())
        m_printer->setPageMargins(QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres,
                                            kPdfMarginMillimetres, kPdfMarginMillimetres),
                                  QPageLayout::Millimeter);
    const QRectF printable = m_printer->pageRect(QPrinter::Inch);
    // For A4 portrait PDF output, the printable area is 8.27 - 0.5 = 7.77 inches wide and 11.69 -
    // 0.5 = 11.19 inches high, which gives about 93 cells by 67 lines.
    setDevice(*m_printer, QSizeF(printable.width() * 12.0, printable.height() * 6.0));
}

PrinterSurface::~PrinterSurface() = default;

bool PrinterSurface::opening() {
    // Clearing the path makes each new document ask for its own file.
    if (m_choice.pdf()) m_pdfPath.clear();
    m_title.clear();
    return true;
}

bool PrinterSurface::textComing(const std::string &text) {
    // Queue printers, a file already chosen for this document, and blank text all pass through
    // untouched.
    if (!m_choice.pdf() || !m_pdfPath.empty() || blank(text)) return true;
    if (m_fileAtEnd) {
        if (m_title.empty()) m_title = text;
        return true;
    }
    return choosePdfFile(text);
}

// Paints the recorded pages of the open document, with a printer page break before each page after
// the first.
void PrinterSurface::paintPages(QPainter &painter) const {
    const std::vector<PageStrokes> &all = pages();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0) m_printer->newPage();
        paintStrokes(painter, all[i], lineWidth());
    }
}

bool PrinterSurface::choosePdfFile(const std::string &title) {
    std::string proposed = pdfNameFromTitle(title);
    for (;;) {
        const std::optional<std::string> chosen = m_ui.saveFileDialog(kPdfFilter, proposed);
        // Cancelling, or choosing an empty name, records a failure and stops the output.
        if (!chosen || chosen->empty()) {
            fail(kTextNoFileChosen);
            return false;
        }
        std::string path = *chosen;
        // The extension is added only when the file name has no dot at all, so "chart.v2" is kept
        // as given.
        if (QFileInfo(QString::fromStdString(path)).fileName().indexOf(QLatin1Char('.')) < 0)
            path += ".pdf";
        const QFileInfo file(QString::fromStdString(path));
        // An existing non-empty file is overwritten only on Yes; any other answer reopens the file
        // dialog, proposing the same path.
        if (file.exists() && file.size() > 0 &&
            m_ui.ask({kOverwriteTitle, kOverwriteText, MessageIcon::question, Buttons::yesNo,
                      Answer::no}) != Answer::yes) {
            proposed = path;
            continue;
        }
        m_pdfPath = path;
        m_printer->setOutputFileName(QString::fromStdString(path));
        m_printer->setDocName(QString::fromStdString(title));
        return true;
    }
}

void PrinterSurface::deliver(const std::vector<PageStrokes> &pages) {
    if (m_choice.pdf()) {
        // With fileAtEnd, the file is asked for only now, proposing the remembered title or
        // "printout".
        if (m_pdfPath.empty() && !choosePdfFile(m_title.empty() ? "printout" : m_title)) return;
        // The PDF writer says nothing when it cannot write its file.
        QFile file(QString::fromStdString(m_pdfPath));
        // Opening the file for writing tests the path in advance and empties any existing file.
        if (!file.open(QIODevice::WriteOnly)) {
            fail(file.errorString().toStdString());
            return;
        }
        file.close();
    }
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        fail("the printer " + m_choice.queue + " cannot be used");
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // A failed page break ends the painter before the failure is recorded, so no open painter
        // is left behind.
        if (i > 0 && !m_printer->newPage()) {
            painter.end();
            fail("the printer could not start a new page");
            return;
        }
        paintStrokes(painter, pages[i], lineWidth());
    }
    if (!painter.end()) fail("the printer could not finish the document");
}

} // namespace kinloft
