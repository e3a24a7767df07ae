// The printer and screen surfaces: cells on real devices, PDF files that
// come out whole or not at all, and the file dialog of the PDF printer.

#include "charts/charttexts.h"
#include "charts/qt/printersurface.h"
#include "charts/qt/screensurface.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;

using test::readAll;

// Page objects of a PDF file ("/Type /Page", not "/Pages").
int pdfPages(const std::string &pdf) {
    // \s* allows any spacing, and the lookahead stops a match when a letter follows, so the
    // "/Pages" tree node is not counted as a page.
    static const std::regex page(R"(/Type\s*/Page(?![a-zA-Z]))");
    // The count is the number of regex matches, found by walking a match iterator to its end.
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class PrinterSurfaceTest : public ::testing::Test {
protected:

    PrinterChoice pdfA4() const {
        PrinterChoice choice;
        choice.paper = QPageSize::A4;
        return choice;
    }

    // Two pages: a title, a line of text and a line on each.
    static void twoPages(PageSurface &surface) {
        // The character scale is set before any output so that x and y are read as cells and
        // lines.
        surface.setCharacterScale();
        surface.printLine("");
        surface.setCurrentX(6);
        surface.setCurrentY(2);
        surface.setFontSize(18);
        surface.printLine("Family of John Smith");
        surface.setFontSize(10);
        surface.printLine("first page");
        // Drawing coordinates are in the same cells and lines as text positions.
        surface.drawLine({6, 10}, {40, 10});
        surface.newPage();
        surface.setDrawStyle(DrawStyle::dotted);
        surface.drawLine({6, 2}, {6, 20});
        surface.printLine("second page");
    }

    // scratch is declared before dir, so the folder exists when dir is initialised from its path.
    test::ScratchFolder scratch;
    fs::path dir = scratch.path();
    ScriptedUi ui;
};

TEST_F(PrinterSurfaceTest, MeasuresInCellsOfThePrintableArea) {
    PrinterSurface surface(pdfA4(), ui, "");
    // A4 less a quarter inch all round.
    EXPECT_NEAR(surface.pageWidth(), (210.0 - 12.7) / 25.4 * 12, 0.2);
    EXPECT_NEAR(surface.pageHeight(), (297.0 - 12.7) / 25.4 * 6, 0.2);
    PrinterChoice landscape = pdfA4();
    landscape.orientation = QPageLayout::Landscape;
    // Landscape swaps the sides, so the width comes from 297 mm: about 134.3 cells.
    EXPECT_NEAR(PrinterSurface(landscape, ui, "").pageWidth(), (297.0 - 12.7) / 25.4 * 12, 0.2);

    // A 10-point line is about one line (1/6 inch) high; twice the size is
    // twice as wide.
    surface.setFontSize(10);
    // A 10-point font is 10/72 inch, about 0.83 of a 1/6-inch line, so a height near one line
    // allows for leading.
    EXPECT_GT(surface.textHeight("XX"), 0.8);
    EXPECT_LT(surface.textHeight("XX"), 1.3);
    const double width = surface.textWidth("Smith");
    EXPECT_GT(width, 3);
    surface.setFontSize(20);
    EXPECT_NEAR(surface.textWidth("Smith"), 2 * width, 0.25 * width);

    // Printing moves along the line; ending it goes down one line.
    ui.files = {(dir / "unused.pdf").string()};
    surface.setCurrentX(5);
    surface.setCurrentY(3);
    surface.printText("Smith");
    // printText advances x by exactly the text's width and leaves y. An empty printLine returns x
    // to 0 and moves y down by one text height.
    EXPECT_NEAR(surface.currentX(), 5 + surface.textWidth("Smith"), 1e-9);
    EXPECT_EQ(surface.currentY(), 3);
    surface.printLine("");
    EXPECT_EQ(surface.currentX(), 0);
    EXPECT_NEAR(surface.currentY(), 3 + surface.textHeight("X"), 1e-9);
    EXPECT_TRUE(surface.documentOpen());
    EXPECT_TRUE(surface.abortDocument());
}

TEST_F(PrinterSurfaceTest, FontsThatAreNotInstalledAreRefused) {
    // An uninstalled font given to the constructor still leaves some font chosen, but setFontName
    // refuses it outright.
    PrinterSurface surface(pdfA4(), ui, "No Such Font At All");
    EXPECT_FALSE(surface.fontName().empty());
    EXPECT_FALSE(surface.setFontName("No Such Font At All"));
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    // The name matches without regard to case, and the surface keeps the installed family's own
    // spelling.
    EXPECT_TRUE(surface.setFontName(installed.toUpper().toStdString()));
    EXPECT_EQ(surface.fontName(), installed.toStdString());
    EXPECT_FALSE(surface.failure());
}

TEST_F(PrinterSurfaceTest, PrintsTwoPagesToTheChosenPdfFile) {
    // A chosen name without an extension gets ".pdf" added.
    const fs::path pdf = dir / "smith";
    ui.files = {pdf.string()};
    PrinterSurface surface(pdfA4(), ui, "");
    twoPages(surface);
    // Nothing is written before the document ends.
    EXPECT_FALSE(fs::exists(dir / "smith.pdf"));
    // One newPage call makes this the second page.
    EXPECT_EQ(surface.pageNumber(), 2);
    surface.endDocument();

    // failure() is empty on success; when it is set, its description is printed.
    ASSERT_FALSE(surface.failure()) << surface.failure()->description;
    ASSERT_EQ(ui.transcript.size(), 1u);
    // The title proposes the name; a name without extension gets ".pdf".
    EXPECT_EQ(ui.transcript[0], "save \"PDF files|*.pdf|\" proposed \"Family of John Smith.pdf\" "
                                "-> \"" +
                                    pdf.string() + "\"");
    EXPECT_EQ(surface.pdfPath(), (dir / "smith.pdf").string());
    const std::string written = readAll(dir / "smith.pdf");
    EXPECT_EQ(written.substr(0, 5), "%PDF-");
    // Two page objects prove both pages reached the file.
    EXPECT_EQ(pdfPages(written), 2);
    EXPECT_FALSE(surface.documentOpen());
}

TEST_F(PrinterSurfaceTest, AnAbortedDocumentLeavesNoFile) {
    ui.files = {(dir / "aborted.pdf").string()};
    PrinterSurface surface(pdfA4(), ui, "");
    twoPages(surface);
    EXPECT_TRUE(surface.abortDocument());
    // Ending after an abort does nothing more: there is no failure and no file in the folder.
    surface.endDocument();
    EXPECT_FALSE(surface.documentOpen());
    EXPECT_FALSE(surface.failure());
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PrinterSurfaceTest, CancellingTheFileDialogFailsThePrintout) {
    // An empty answer is a cancelled file dialog.
    ui.files = {std::nullopt};
    PrinterSurface surface(pdfA4(), ui, "");
    surface.printLine("");
    surface.printLine("Title");
    // The file has been asked for by the time the title line is printed, and the cancel is
    // recorded then as a failure.
    ASSERT_TRUE(surface.failure());
    EXPECT_EQ(surface.failure()->description, kTextNoFileChosen);
    // Later output does nothing and asks nothing more.
    surface.printLine("more");
    surface.newPage();
    // After the failure the new page is not counted and no second file dialog is opened.
    EXPECT_EQ(surface.pageNumber(), 1);
    EXPECT_EQ(ui.transcript.size(), 1u);
    surface.abortDocument();
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PrinterSurfaceTest, AnExistingFileIsReplacedOnlyWhenAllowed) {
    const fs::path first = dir / "old.pdf";
    // The existing file holds known text, so it can be shown to stay untouched.
    std::ofstream(first) << "keep me";
    const fs::path second = dir / "new.pdf";
    ui.files = {first.string(), second.string()};
    // Refusing to overwrite makes the surface ask again, which takes the second queued name: save,
    // ask, save, three entries in all.
    ui.answers = {Answer::no};
    PrinterSurface surface(pdfA4(), ui, "");
    twoPages(surface);
    surface.endDocument();
    ASSERT_EQ(ui.transcript.size(), 3u);
    EXPECT_EQ(ui.transcript[1], std::string("ask \"") + kOverwriteTitle + "\": \"" +
                                    kOverwriteText + "\" [question, default No] -> No");
    EXPECT_EQ(readAll(first), "keep me");
    EXPECT_EQ(pdfPages(readAll(second)), 2);
}

TEST_F(PrinterSurfaceTest, AFileThatCannotBeWrittenIsAFailure) {
    // The file cannot be created in a folder that does not exist, which shows up as a failure with
    // a description after endDocument.
    ui.files = {(dir / "no-such-folder" / "chart.pdf").string()};
    PrinterSurface surface(pdfA4(), ui, "");
    twoPages(surface);
    surface.endDocument();
    ASSERT_TRUE(surface.failure());
    EXPECT_FALSE(surface.failure()->description.empty());
}

TEST(PdfName, TitleWithoutTheCharactersAFileNameCannotHold) {
    EXPECT_EQ(pdfNameFromTitle("Descendants chart for John Smith"),
              "Descendants chart for John Smith.pdf");
    // '/', ':', '"' and '?' are dropped and the spaces kept, so "A/B: \"C\"?" becomes "AB C".
    EXPECT_EQ(pdfNameFromTitle("A/B: \"C\"?"), "AB C.pdf");
    // A title that leaves no usable name falls back to "printout.pdf".
    EXPECT_EQ(pdfNameFromTitle(" ... "), "printout.pdf");
}

TEST(ScreenSurface, PaintsTheLastPageWhenTheDocumentEnds) {
    ScreenSurface surface(QSize(400, 300), 96, "");
    EXPECT_NEAR(surface.pageWidth(), 400 * 12.0 / 96, 0.01);
    EXPECT_NEAR(surface.pageHeight(), 300 * 6.0 / 96, 0.01);

    // Counts pixels darker than grey level 160 inside the given rectangle.
    const auto inked = [&](QRect area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(surface.image().pixel(x, y)) < 160) ++dark;
        return dark;
    };
    surface.setCurrentX(2);
    surface.setCurrentY(1);
    surface.printLine("Hello");
    surface.drawLine({2, 10}, {30, 10}); // y 10 lines = 160 pixels
    // Nothing is painted until the document ends.
    EXPECT_EQ(inked(surface.image().rect()), 0);
    surface.endDocument();
    // Cell (2, 1) is pixel (16, 16), where the text starts.
    EXPECT_GT(inked(QRect(16, 16, 60, 20)), 10); // the text at (2, 1) cells
    // Cells 2 to 30 are pixels 16 to 240, so this band holds about 200 dark pixels of the line at
    // row 160.
    EXPECT_GT(inked(QRect(20, 158, 200, 4)), 100);
    EXPECT_EQ(inked(QRect(0, 200, 400, 100)), 0);

    // A second document of two pages leaves its second page; an aborted one
    // leaves the picture as it was.
    surface.setForegroundColour({255, 0, 0});
    surface.drawLine({2, 15}, {30, 15});
    surface.newPage();
    surface.drawLine({2, 5}, {30, 5});
    surface.endDocument();
    // Samples column 100, which both red lines cross. Rows on either side of the line are accepted
    // because the line may land on either.
    const auto reddish = [&](int y) {
        const QColor colour = surface.image().pixelColor(100, y);
        return colour.red() > 200 && colour.green() < 200 && colour.blue() < 200;
    };
    // The image shows only the new document's last page, so the earlier black line is gone.
    EXPECT_EQ(inked(QRect(20, 158, 200, 4)), 0);
    EXPECT_TRUE(reddish(79) || reddish(80));
    EXPECT_FALSE(reddish(239) || reddish(240));
    surface.drawLine({2, 15}, {30, 15});
    // The aborted document's line at row 240 never appears, and the previous picture stays.
    EXPECT_TRUE(surface.abortDocument());
    EXPECT_FALSE(reddish(239) || reddish(240));
    EXPECT_TRUE(reddish(79) || reddish(80));
}

} // namespace
} // namespace kinloft
