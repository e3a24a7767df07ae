// Opening a large family file in the real main window (offscreen) until the
// alphabetic list has been painted, next to the engine-only load of the same
// file. The file comes from KINLOFT_BENCH_FILE.

#include "bench/benchfile.h"
#include "core/database.h"
#include "core/options.h"
#include "gedcom/gedcomreader.h"
#include "mainwindow/qt/mainwindow.h"
#include "mainwindow/qt/qtoptionshost.h"
#include "mainwindow/qt/qtsessionui.h"
#include "mainwindow/session.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using kinloft::bench::benchFile;

void engineLoad(benchmark::State &state) {
    kinloft::Options options;
    kinloft::OptionsHost host;
    options.resetToDefaults(host);
    for (auto _ : state) {
        kinloft::Database db;
        auto result = kinloft::loadGedcomFile(db, options, host, benchFile(), kinloft::LoadMode::open);
        if (!result.ok()) state.SkipWithError(result.failure->description.c_str());
    }
}
BENCHMARK(engineLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Each run builds a fresh window (untimed) and times the open until the
// list has been painted.
void openInWindow(benchmark::State &state) {
    const std::string path = benchFile();
    for (auto _ : state) {
        kinloft::QtSessionUi ui;
        kinloft::QtOptionsHost host;
        kinloft::Session session(ui, host);
        kinloft::MainWindow window(session);
        ui.setParentWidget(&window);
        ui.setRefresh([&window] { window.render(); });
        window.show();
        QApplication::processEvents();

        const auto start = std::chrono::steady_clock::now();
        session.openFilePath(path);
        window.render();
        auto *list = window.findChild<QListView *>(QStringLiteral("List3"));
        if (list) list->repaint();
        QApplication::processEvents();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());

        if (!list || !list->isVisible() || list->model()->rowCount() != session.db.lastIndividual)
            state.SkipWithError("the alphabetic list is not on screen");
    }
}
BENCHMARK(openInWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
