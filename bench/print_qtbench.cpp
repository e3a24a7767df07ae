// Printing the compact descendants chart of the individual with the most
// descendants in a large family file to a PDF file: the whole Print Chart
// command in the main window (offscreen, yielding to the event loop before
// every person as it does for Cancel Print), and the pages alone on the
// printer surface. The file comes from KINLOFT_BENCH_FILE.

#include "bench/benchfile.h"
#include "bench/biggestfamily.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "charts/compactchartprint.h"
#include "charts/qt/printersurface.h"
#include "gedcom/gedcomreader.h"
#include "mainwindow/qt/mainwindow.h"
#include "mainwindow/qt/qtoptionshost.h"
#include "mainwindow/qt/qtsessionui.h"
#include "mainwindow/session.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using kinloft::bench::biggestFamily;

using kinloft::bench::benchFile;

std::string pdfFile() {
    return QDir::temp().filePath(QStringLiteral("kinloft-print-bench.pdf")).toStdString();
}

// The user's side of the printout: O.K. to the list length, the proposed
// title, and the PDF file named at once.
class AnsweringUi : public kinloft::QtSessionUi {
public:
    kinloft::Answer ask(const kinloft::Question &) override { return kinloft::Answer::yes; }
    std::optional<std::string> inputBox(const std::string &, const std::string &,
                                        const std::string &proposed) override {
        return proposed;
    }
    std::optional<std::string> saveFileDialog(const std::string &, const std::string &) override {
        return pdfFile();
    }
};


// Print Chart with the chart on screen, until the PDF file is written. The
// argument is the generation limit of the tree options: 10 by default, 24
// for the whole depth.
void printChartCommand(benchmark::State &state) {
    AnsweringUi ui;
    kinloft::QtOptionsHost host;
    kinloft::Session session(ui, host);
    kinloft::MainWindow window(session);
    ui.setParentWidget(&window);
    ui.setRefresh([&window] { window.render(); });
    kinloft::PrinterChoice pdf;
    pdf.paper = QPageSize::A4;
    window.setPrinterChoice(pdf);
    window.show();
    session.openFilePath(benchFile());
    if (!session.view.fileInMemory) {
        state.SkipWithError("the file did not load");
        return;
    }
    const std::int16_t subject = biggestFamily(session.db, session.options);
    session.options.setNumber(kinloft::slot::maxGenerations, static_cast<double>(state.range(0)));
    // The chart on screen, as the toolbar icon's double click shows it.
    session.lastTreeShown = subject;
    session.repeatDescendantsChart();
    window.render();
    QApplication::processEvents();

    for (auto _ : state) {
        QFile::remove(QString::fromStdString(pdfFile()));
        const auto start = std::chrono::steady_clock::now();
        session.printDescendants();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (session.view.actionBanner != kinloft::kBannerPrintingComplete)
            state.SkipWithError(session.view.actionBanner.c_str());
    }
    state.counters["subject"] = subject;
    state.counters["lines"] = static_cast<double>(session.view.list1Lines.size());
    state.counters["MB"] =
        static_cast<double>(QFileInfo(QString::fromStdString(pdfFile())).size()) / 1e6;
}
BENCHMARK(printChartCommand)
    ->Arg(10)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

// The pages alone: the printout onto the PDF printer, without the window.
void pdfPages(benchmark::State &state) {
    AnsweringUi ui;
    kinloft::OptionsHost host;
    kinloft::Database db;
    kinloft::Options options;
    options.resetToDefaults(host);
    if (!kinloft::loadGedcomFile(db, options, host, benchFile(), kinloft::LoadMode::open).ok()) {
        state.SkipWithError("the file did not load");
        return;
    }
    const std::int16_t subject = biggestFamily(db, options);
    options.setNumber(kinloft::slot::maxGenerations, static_cast<double>(state.range(0)));
    kinloft::DescendantWalk walk;
    kinloft::PrinterChoice pdf;
    pdf.paper = QPageSize::A4;
    int pages = 0;
    for (auto _ : state) {
        kinloft::PrinterSurface surface(pdf, ui, "");
        const kinloft::PrintResult result = kinloft::printChartPages(
            surface, db, options, walk, subject, "Descendants", {"bench.ged", "", "13-Dec-26"}, {});
        if (result.end != kinloft::PrintEnd::printed) state.SkipWithError("printout failed");
        pages = surface.pageNumber();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(pdfPages)->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
