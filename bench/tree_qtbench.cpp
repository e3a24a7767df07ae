// The traditional family tree of the individual with the most descendants
// in a large family file, in the main window (offscreen): the tree made and
// shown in the grid until the grid is painted, Print Tree with the tree on
// screen until the PDF file is written (yielding to the event loop before
// every cell, as it does for Cancel Print), and the pages alone on the PDF
// printer. The file comes from KINLOFT_BENCH_FILE.

#include "bench/benchfile.h"
#include "bench/biggestfamily.h"
#include "charts/charttexts.h"
#include "charts/familytree.h"
#include "charts/familytreeprint.h"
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
#include <QTableView>

#include <chrono>
#include <string>

namespace {

using kinloft::bench::biggestFamily;

using kinloft::bench::benchFile;

std::string pdfFile() {
    return QDir::temp().filePath(QStringLiteral("kinloft-tree-bench.pdf")).toStdString();
}

// The user's side: Yes to every question, the proposed title, the PDF file
// named at once.
class AnsweringUi : public kinloft::QtSessionUi {
public:
    kinloft::Answer ask(const kinloft::Question &) override { return kinloft::Answer::yes; }
    void tell(const kinloft::Message &) override {}
    std::optional<std::string> inputBox(const std::string &, const std::string &,
                                        const std::string &proposed) override {
        return proposed;
    }
    std::optional<std::string> saveFileDialog(const std::string &, const std::string &) override {
        return pdfFile();
    }
};


struct Window {
    AnsweringUi ui;
    kinloft::QtOptionsHost host;
    kinloft::Session session{ui, host};
    kinloft::MainWindow window{session};
    std::int16_t subject = 0;

    bool open() {
        ui.setParentWidget(&window);
        ui.setRefresh([this] { window.render(); });
        kinloft::PrinterChoice pdf;
        pdf.paper = QPageSize::A4;
        window.setPrinterChoice(pdf);
        window.resize(1920, 1080);
        window.show();
        session.openFilePath(benchFile());
        if (!session.view.fileInMemory) return false;
        subject = biggestFamily(session.db, session.options);
        session.lastTreeShown = subject;
        return true;
    }
};

// The Image26 double click: the tree made, shown in the grid, the grid
// painted with the subject's cell selected.
void showTreeCommand(benchmark::State &state) {
    Window w;
    if (!w.open()) {
        state.SkipWithError("the file did not load");
        return;
    }
    auto *grid = w.window.findChild<QTableView *>(QStringLiteral("Grid2"));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.session.command(kinloft::Command::repeatTree, true);
        w.window.render();
        grid->viewport()->repaint();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (!w.session.view.grid2.visible) state.SkipWithError(w.session.view.actionBanner.c_str());
    }
    const kinloft::FamilyTree &tree = *w.session.view.grid2.tree;
    state.counters["subject"] = w.subject;
    state.counters["rows"] = tree.grid.maxLevel();
    state.counters["columns"] = tree.grid.maxCol();
    state.counters["storedCells"] = static_cast<double>(tree.grid.storedCells());
    state.counters["modelRows"] = grid->model()->rowCount();
    state.counters["modelColumns"] = grid->model()->columnCount();
}
BENCHMARK(showTreeCommand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Print Tree with the tree on screen, until the PDF file is written.
void printTreeCommand(benchmark::State &state) {
    Window w;
    if (!w.open()) {
        state.SkipWithError("the file did not load");
        return;
    }
    w.session.command(kinloft::Command::repeatTree, true);
    w.window.render();
    QApplication::processEvents();
    for (auto _ : state) {
        QFile::remove(QString::fromStdString(pdfFile()));
        const auto start = std::chrono::steady_clock::now();
        w.session.command(kinloft::Command::printTree);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (w.session.view.actionBanner != kinloft::kBannerPrintingComplete)
            state.SkipWithError(w.session.view.actionBanner.c_str());
    }
    state.counters["columns"] = w.session.view.grid2.tree->grid.maxCol();
    state.counters["MB"] =
        static_cast<double>(QFileInfo(QString::fromStdString(pdfFile())).size()) / 1e6;
}
BENCHMARK(printTreeCommand)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

// The pages alone: the printout of the tree onto the PDF printer.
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
    kinloft::DescendantWalk walk;
    const kinloft::TreeBuild build = kinloft::buildFamilyTree(db, options, walk, subject);
    kinloft::PrinterChoice pdf;
    pdf.paper = QPageSize::A4;
    int pages = 0;
    for (auto _ : state) {
        kinloft::PrinterSurface surface(pdf, ui, "");
        const kinloft::TreePrintOutcome outcome = kinloft::printTreePages(
            surface, db, options, build.tree, "Family Tree", {"bench.ged", "", "13-Dec-26"}, {});
        if (outcome.end != kinloft::TreePrintEnd::printed) state.SkipWithError("printout failed");
        pages = surface.pageNumber();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(pdfPages)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
