// Loading a large family file, and building the alphabetic list from it.
// The file comes from KINLOFT_BENCH_FILE (bench/run-load writes one).

#include "bench/benchfile.h"
#include "core/collation.h"
#include "core/database.h"
#include "core/text.h"
#include "core/options.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"
#include "gedcom/parameterfile.h"
#include "mainwindow/backgroundlists.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kinloft::bench::benchFile;
using kinloft::bench::readAll;

void loadFile(benchmark::State &state) {
    const std::string path = benchFile();
    kinloft::Options options;
    kinloft::OptionsHost host;
    options.resetToDefaults(host);
    for (auto _ : state) {
        kinloft::Database db;
        auto result = kinloft::loadGedcomFile(db, options, host, path, kinloft::LoadMode::open);
        if (!result.ok()) state.SkipWithError(result.failure->description.c_str());
        benchmark::DoNotOptimize(db.lastIndividual);
    }
}
BENCHMARK(loadFile)->Unit(benchmark::kMillisecond);

// The floor: reading the same bytes and counting line ends.
void countLines(benchmark::State &state) {
    const std::string path = benchFile();
    for (auto _ : state) {
        const std::string bytes = readAll(path);
        long lines = 0;
        for (char c : bytes) lines += c == '\n';
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(countLines)->Unit(benchmark::kMillisecond);

void alphabeticList(benchmark::State &state) {
    kinloft::Database db;
    const auto failure =
        kinloft::readGedcomText(db, readAll(benchFile()), kinloft::LoadMode::open);
    if (failure) state.SkipWithError(failure->description.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(kinloft::alphabeticLines(db));
}
BENCHMARK(alphabeticList)->Unit(benchmark::kMillisecond);

// Ordering the name and date columns of every alphabetic line: from the
// Latin weight table (arg 0) and from ICU's own sort keys (arg 1).
void collationOrder(benchmark::State &state) {
    kinloft::Database db;
    const auto failure =
        kinloft::readGedcomText(db, readAll(benchFile()), kinloft::LoadMode::open);
    if (failure) state.SkipWithError(failure->description.c_str());
    std::vector<std::string> columns;
    for (int n = 1; n <= db.lastIndividual; ++n)
        columns.emplace_back(kinloft::leftCharacters(kinloft::alphabeticLine(db, n), 35));
    const std::vector<std::string_view> texts(columns.begin(), columns.end());
    for (auto _ : state) {
        benchmark::DoNotOptimize(state.range(0) == 0 ? kinloft::collationOrder(texts)
                                                     : kinloft::collationOrderByIcuKeys(texts));
    }
}
BENCHMARK(collationOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole save: every date through the date check, the text, the parameter
// file and the safe replacement of the target. Each run saves a fresh copy
// of the loaded data, so every date is normalised each time.
void saveFile(benchmark::State &state) {
    kinloft::Options options;
    kinloft::OptionsHost host;
    options.resetToDefaults(host);
    kinloft::Database loaded;
    const auto failure =
        kinloft::readGedcomText(loaded, readAll(benchFile()), kinloft::LoadMode::open);
    if (failure) state.SkipWithError(failure->description.c_str());
    const std::string target = "/tmp/kinloft-bench-save.ged";
    for (auto _ : state) {
        state.PauseTiming();
        kinloft::Database db = loaded;
        state.ResumeTiming();
        kinloft::GedcomTextRequest request;
        request.fileLine = "kinloft-bench-save.GED";
        request.date = "13-Dec-26";
        request.dateCheck = kinloft::acceptingDateCheck();
        const std::string text = kinloft::gedcomText(db, request);
        if (kinloft::writeParameterFile(target, db, options) ||
            kinloft::replaceFileSafely(target, text))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(saveFile)->Unit(benchmark::kMillisecond);

} // namespace
