// The whole check of the generated 32000-person file (every rule, the
// duplicates through the collation, the link check), the goal being under
// 100 ms; then its parts: the dates read as spans alone, and the window's
// view of the findings.

#include "bench/benchfile.h"
#include "core/database.h"
#include "gedcom/gedcomreader.h"
#include "verify/daterange.h"
#include "verify/verifyrules.h"
#include "verify/verifyview.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kinloft;

const Database &benchDatabase() {
    static const Database db = [] {
        Database loaded;
        readGedcomText(loaded, bench::readAll(bench::benchFile()), LoadMode::open);
        return loaded;
    }();
    return db;
}

const int kToday = dayNumber(2026, 12, 13);

void wholeCheck(benchmark::State &state) {
    const Database &db = benchDatabase();
    const VerifySettings settings;
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<Finding> findings = verifyDatabase(db, settings, kToday);
        found = findings.size();
        benchmark::DoNotOptimize(findings.data());
    }
    state.counters["findings"] = static_cast<double>(found);
    state.counters["individuals"] = db.lastIndividual;
}
BENCHMARK(wholeCheck)->Unit(benchmark::kMillisecond);

void datesAsSpans(benchmark::State &state) {
    const Database &db = benchDatabase();
    for (auto _ : state) {
        int read = 0;
        for (int n = 1; n <= db.lastIndividual; ++n) {
            read += dateRange(db.individual(n).birthDate.view()).has_value();
            read += dateRange(db.individual(n).deathDate.view()).has_value();
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(datesAsSpans)->Unit(benchmark::kMillisecond);

void checkAndView(benchmark::State &state) {
    const Database &db = benchDatabase();
    const VerifySettings settings;
    for (auto _ : state) {
        VerifyView view;
        fillVerifyView(view, db, verifyDatabase(db, settings, kToday), settings, 0);
        benchmark::DoNotOptimize(view.groups.data());
    }
}
BENCHMARK(checkAndView)->Unit(benchmark::kMillisecond);

} // namespace
