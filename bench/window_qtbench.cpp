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
#include <QEvent>
#include <QListView>

#include <algorithm>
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

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Each run builds a fresh window (untimed) and times the open until the
// list has been painted. After the command the window's own events run as
// they do after any command: the shown widgets ask to be painted, and the
// window paints them all in one pass. (Forcing a paint of the list at once
// paints it twice, which no user sees.)
void openInWindow(benchmark::State &state) {
    const std::string path = benchFile();
    double openMs = 0, renderMs = 0, eventsMs = 0;
    int paints = 0;
    for (auto _ : state) {
        kinloft::QtSessionUi ui;
        kinloft::QtOptionsHost host;
        kinloft::Session session(ui, host);
        kinloft::MainWindow window(session);
        ui.setParentWidget(&window);
        ui.setRefresh([&window] { window.render(); });
        window.show();
        QApplication::processEvents();
        auto *list = window.findChild<QListView *>(QStringLiteral("List3"));
        if (!list) {
            state.SkipWithError("the window has no alphabetic list");
            break;
        }
        PaintCounter listPaints(list->viewport());

        const auto start = std::chrono::steady_clock::now();
        session.openFilePath(path);
        const auto opened = std::chrono::steady_clock::now();
        window.render();
        const auto rendered = std::chrono::steady_clock::now();
        QApplication::processEvents();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        const auto ms = [](auto from, auto to) {
            return std::chrono::duration<double, std::milli>(to - from).count();
        };
        openMs += ms(start, opened);
        renderMs += ms(opened, rendered);
        eventsMs += ms(rendered, stop);
        paints += listPaints.paints;

        if (listPaints.paints == 0 || !list->isVisible() ||
            list->model()->rowCount() != session.db.lastIndividual)
            state.SkipWithError("the alphabetic list is not on screen");
    }
    // Where the time went, in milliseconds an open: the session's open (the
    // load and the list's lines), the window's render, then its events (the
    // paint); and how often the list was painted.
    const double runs = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["open"] = openMs / runs;
    state.counters["render"] = renderMs / runs;
    state.counters["events"] = eventsMs / runs;
    state.counters["listPaints"] = paints / runs;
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
