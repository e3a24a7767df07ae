// The ancestry chart of the individual with the most known ancestors in a
// large family file: the screen picture (the engine drawing onto a picture
// of a full-HD chart area, painted), the chart shown in the main window by
// the toolbar icon's double click until the area is drawn (offscreen), and
// the printed page of seven generations written as a PDF file. The file
// comes from KINLOFT_BENCH_FILE.

#include "bench/benchfile.h"
#include "charts/ancestrychart.h"
#include "charts/ancestrychartprint.h"
#include "charts/qt/printersurface.h"
#include "charts/qt/screensurface.h"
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
#include <string>

namespace {

using kinloft::bench::benchFile;

std::string pdfFile() {
    return QDir::temp().filePath(QStringLiteral("kinloft-ancestry-bench.pdf")).toStdString();
}

// The title as proposed, and the PDF file named at once.
class AnsweringUi : public kinloft::QtSessionUi {
public:
    std::optional<std::string> inputBox(const std::string &, const std::string &,
                                        const std::string &proposed) override {
        return proposed;
    }
    std::optional<std::string> saveFileDialog(const std::string &, const std::string &) override {
        return pdfFile();
    }
};

// The individual with the most ancestors in seven generations.
std::int16_t mostAncestors(const kinloft::Database &db, int *count) {
    std::int16_t best = 1;
    int most = -1;
    for (int n = 1; n <= db.lastIndividual; ++n) {
        const kinloft::AncestrySlots ancestors =
            kinloft::collectAncestors(db, static_cast<std::int16_t>(n));
        int filled = 0;
        for (std::int16_t person : ancestors)
            filled += person != 0;
        if (filled > most) {
            most = filled;
            best = static_cast<std::int16_t>(n);
        }
    }
    *count = most;
    return best;
}

struct Loaded {
    kinloft::OptionsHost host;
    kinloft::Database db;
    kinloft::Options options;
    bool ok = false;
    Loaded() {
        options.resetToDefaults(host);
        ok = kinloft::loadGedcomFile(db, options, host, benchFile(), kinloft::LoadMode::open).ok();
    }
};

// The screen chart on a chart area of 1920 by 900 pixels at 96 dots per
// inch: the ancestors collected, drawn and painted onto the picture.
void screenPicture(benchmark::State &state) {
    Loaded file;
    if (!file.ok) {
        state.SkipWithError("the file did not load");
        return;
    }
    int ancestors = 0;
    const std::int16_t subject = mostAncestors(file.db, &ancestors);
    std::size_t targets = 0;
    for (auto _ : state) {
        kinloft::ScreenSurface area(QSize(1920, 900), 96, "", QColor(0, 255, 0));
        const kinloft::AncestrySlots ancestors = kinloft::collectAncestors(file.db, subject);
        targets = kinloft::drawAncestryScreen(area, file.db, file.options, ancestors, false).size();
        area.endDocument();
        benchmark::DoNotOptimize(area.image().constBits());
    }
    state.counters["subject"] = subject;
    state.counters["ancestors"] = ancestors;
    state.counters["names"] = static_cast<double>(targets);
}
BENCHMARK(screenPicture)->Unit(benchmark::kMillisecond);

// The Image8 double click in the main window (1920 by 1080, offscreen)
// until the chart area shows the new picture.
void windowChart(benchmark::State &state) {
    AnsweringUi ui;
    kinloft::QtOptionsHost host;
    kinloft::Session session(ui, host);
    kinloft::MainWindow window(session);
    ui.setParentWidget(&window);
    window.resize(1920, 1080);
    window.show();
    session.openFilePath(benchFile());
    if (!session.view.fileInMemory) {
        state.SkipWithError("the file did not load");
        return;
    }
    int ancestors = 0;
    const std::int16_t subject = mostAncestors(session.db, &ancestors);
    session.lastAncestryShown = subject;
    window.render();
    QApplication::processEvents();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session.command(kinloft::Command::repeatAncestry, true);
        window.render();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (session.chartSubject != subject) state.SkipWithError("no chart");
    }
    state.counters["subject"] = subject;
}
BENCHMARK(windowChart)->Unit(benchmark::kMillisecond)->UseManualTime();

// The printed page of seven generations onto the PDF printer, written.
void pdfPage(benchmark::State &state) {
    AnsweringUi ui;
    Loaded file;
    if (!file.ok) {
        state.SkipWithError("the file did not load");
        return;
    }
    int ancestors = 0;
    const std::int16_t subject = mostAncestors(file.db, &ancestors);
    file.options.setNumber(kinloft::slot::maxAncestryGenerations,
                           static_cast<double>(state.range(0)));
    const kinloft::AncestrySlots ancestors = kinloft::collectAncestors(file.db, subject);
    kinloft::PrinterChoice pdf;
    pdf.paper = QPageSize::A4;
    for (auto _ : state) {
        QFile::remove(QString::fromStdString(pdfFile()));
        kinloft::PrinterSurface surface(pdf, ui, "");
        const kinloft::PrintResult result =
            kinloft::printAncestryPage(surface, file.db, file.options, ancestors, "Ancestry chart",
                                       {"bench.ged", "", "13-Dec-26"}, {});
        if (result.end != kinloft::PrintEnd::printed) state.SkipWithError("printout failed");
    }
    state.counters["ancestors"] = ancestors;
    state.counters["KB"] =
        static_cast<double>(QFileInfo(QString::fromStdString(pdfFile())).size()) / 1e3;
}
BENCHMARK(pdfPage)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
