// The ancestry chart of a person with seven full generations of ancestors:
// the screen picture (the engine drawing onto a full-HD chart area,
// painted), the chart shown in the main window by the toolbar icon's double
// click until the area is drawn (offscreen, the large file of
// KINLOFT_BENCH_FILE in memory), and the printed page written as a PDF file.

#include "bench/benchfile.h"
#include "charts/ancestrychart.h"
#include "charts/ancestrychartprint.h"
#include "charts/qt/chartarea.h"
#include "charts/qt/printersurface.h"
#include "charts/qt/screensurface.h"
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

// Seven full generations of ancestors with long names and both dates: 31
// names on screen and 127 on paper, the most the chart draws.
kinloft::Database fullPedigree() {
    kinloft::Database db;
    db.makeRoomForIndividual(127);
    db.makeRoomForFamily(63);
    for (int n = 1; n <= 127; ++n) {
        kinloft::Individual &ind = db.individual(n);
        ind.forenames = "Wilhelmina Catharina" + std::to_string(n);
        ind.surname = "Habsburg-Lothringen";
        ind.sex = n % 2 == 0 ? 'M' : 'F';
        ind.birthDate = "12 Sep 1801";
        ind.deathDate = "30 Dec 1899";
        if (n <= 63) ind.parentFamily = static_cast<std::int16_t>(n);
    }
    for (int f = 1; f <= 63; ++f) {
        kinloft::Family &family = db.family(f);
        family.husband = static_cast<std::int16_t>(2 * f);
        family.wife = static_cast<std::int16_t>(2 * f + 1);
        family.children[1] = static_cast<std::int16_t>(f);
        family.childCount = 1;
    }
    db.lastIndividual = 127;
    db.lastFamily = 63;
    db.fileUpdatedDate = "13-Dec-26";
    return db;
}

// The screen chart on a chart area of 1920 by 900 pixels at 96 dots per
// inch: the ancestors collected, drawn and painted onto the picture.
void screenPicture(benchmark::State &state) {
    kinloft::OptionsHost host;
    kinloft::Options options;
    options.resetToDefaults(host);
    const kinloft::Database db = fullPedigree();
    std::size_t targets = 0;
    for (auto _ : state) {
        kinloft::ScreenSurface area(QSize(1920, 900), 96, "", QColor(0, 255, 0));
        const kinloft::AncestrySlots ancestors = kinloft::collectAncestors(db, 1);
        targets = kinloft::drawAncestryScreen(area, db, options, ancestors, false).size();
        area.endDocument();
        benchmark::DoNotOptimize(area.image().constBits());
    }
    state.counters["names"] = static_cast<double>(targets);
}
BENCHMARK(screenPicture)->Unit(benchmark::kMillisecond);

// The Image8 double click in the main window (1920 by 1080, offscreen)
// with the large file in memory, until the chart area shows the new
// picture. The pedigree takes the places of the file's first individuals
// and families.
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
    const kinloft::Database pedigree = fullPedigree();
    for (int n = 1; n <= 127; ++n)
        session.db.individual(n) = pedigree.individual(n);
    for (int f = 1; f <= 63; ++f)
        session.db.family(f) = pedigree.family(f);
    session.lastAncestryShown = 1;
    window.render();
    QApplication::processEvents();
    std::size_t names = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session.command(kinloft::Command::repeatAncestry, true);
        window.render();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (session.chartSubject != 1) state.SkipWithError("no chart");
        names =
            window.findChild<kinloft::ChartArea *>(QStringLiteral("Picture1"))->targets().size();
    }
    state.counters["names"] = static_cast<double>(names);
}
BENCHMARK(windowChart)->Unit(benchmark::kMillisecond)->UseManualTime();

// The printed page onto the PDF printer (A4), written: six and seven
// generations.
void pdfPage(benchmark::State &state) {
    AnsweringUi ui;
    kinloft::OptionsHost host;
    kinloft::Options options;
    options.resetToDefaults(host);
    options.setNumber(kinloft::slot::maxAncestryGenerations, static_cast<double>(state.range(0)));
    const kinloft::Database db = fullPedigree();
    const kinloft::AncestrySlots ancestors = kinloft::collectAncestors(db, 1);
    kinloft::PrinterChoice pdf;
    pdf.paper = QPageSize::A4;
    for (auto _ : state) {
        QFile::remove(QString::fromStdString(pdfFile()));
        kinloft::PrinterSurface surface(pdf, ui, "");
        const kinloft::PrintResult result = kinloft::printAncestryPage(
            surface, db, options, ancestors, "Ancestry chart", {"bench.ged", "", "13-Dec-26"}, {});
        if (result.end != kinloft::PrintEnd::printed) state.SkipWithError("printout failed");
    }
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
