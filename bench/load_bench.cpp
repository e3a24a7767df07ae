// Loading a large family file, and building the alphabetic list from it.
// The file comes from KINLOFT_BENCH_FILE (bench/run-load writes one).

#include "bench/benchfile.h"
#include "core/collation.h"
#include "core/database.h"
#include "core/files.h"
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

// A whole save over an existing file, as `kinloft-cli save` makes it: every
// date through the date check, the text streamed to the temporary file, the
// parameter file, both flushed to disc, the backup linked, both renamed.
// Each run saves a fresh copy of the loaded data, so every date is
// normalised each time.
void saveFile(benchmark::State &state) {
    kinloft::Options options;
    kinloft::OptionsHost host;
    options.resetToDefaults(host);
    kinloft::Database loaded;
    const auto failure =
        kinloft::readGedcomText(loaded, readAll(benchFile()), kinloft::LoadMode::open);
    if (failure) state.SkipWithError(failure->description.c_str());
    kinloft::GedcomFileRequest request;
    request.path = "/tmp/kinloft-bench-save.ged";
    request.backupPath = kinloft::backupNameFor(request.path);
    request.today = "13-Dec-26";
    for (auto _ : state) {
        state.PauseTiming();
        kinloft::Database db = loaded;
        state.ResumeTiming();
        if (kinloft::writeGedcomFile(db, options, request)) state.SkipWithError("save failed");
    }
}
BENCHMARK(saveFile)->Unit(benchmark::kMillisecond);

// The text of the same save without the files: what the writer itself costs.
void saveText(benchmark::State &state) {
    struct Discard final : kinloft::TextSink {
        void write(std::string_view piece) override { written += piece.size(); }
        std::uint64_t size() const override { return written; }
        void overwrite(std::uint64_t, std::string_view) override {}
        bool allAscii() const override { return true; }
        std::uint64_t written = 0;
    };
    kinloft::Database loaded;
    const auto failure =
        kinloft::readGedcomText(loaded, readAll(benchFile()), kinloft::LoadMode::open);
    if (failure) state.SkipWithError(failure->description.c_str());
    kinloft::GedcomTextRequest request;
    request.fileLine = "kinloft-bench-save.GED";
    request.date = "13-Dec-26";
    request.dateCheck = kinloft::acceptingDateCheck();
    for (auto _ : state) {
        state.PauseTiming();
        kinloft::Database db = loaded;
        Discard out;
        state.ResumeTiming();
        kinloft::writeGedcomText(db, request, out);
        benchmark::DoNotOptimize(out.written);
    }
}
BENCHMARK(saveText)->Unit(benchmark::kMillisecond);

// One note of 100,000 lines (7 MB) cut into its "2 CONT" pieces.
void longNote(benchmark::State &state) {
    kinloft::Individual ind;
    for (int i = 0; i < 100000; ++i)
        ind.hiddenNote +=
            "line " + std::to_string(i) + " of a long letter, written out in words to fill it ";
    for (auto _ : state) benchmark::DoNotOptimize(kinloft::noteLines(ind).size());
}
BENCHMARK(longNote)->Unit(benchmark::kMillisecond);

} // namespace
