// The compact descendants chart of the individual with the most descendants
// in a large family file: the screen lines, and the printout onto a surface
// that only keeps position and page count (the printer's own drawing is
// measured with the window's surfaces). The file comes from
// KINLOFT_BENCH_FILE, as for load_bench.

#include "bench/benchfile.h"
#include "bench/nullsurface.h"
#include "charts/compactchart.h"
#include "charts/compactchartprint.h"
#include "core/database.h"
#include "core/options.h"
#include "core/text.h"
#include "gedcom/gedcomreader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using kinloft::bench::benchFile;
using kinloft::bench::readAll;
using kinloft::bench::NullSurface;

struct Subject {
    kinloft::Database db;
    kinloft::Options options;
    std::int16_t number = 0;
    std::size_t descendants = 0;
};

// Loads the file once and finds, among the people without parents, the one
// with the most descendants over all generations.
const Subject &subject() {
    static const Subject loaded = [] {
        Subject s;
        kinloft::OptionsHost host;
        s.options.resetToDefaults(host);
        if (kinloft::readGedcomText(s.db, readAll(benchFile()), kinloft::LoadMode::open)) return s;
        kinloft::DescendantWalk walk;
        kinloft::WalkRules rules =
            kinloft::walkRulesFrom(s.options, kinloft::RepeatedFamilyTest::last);
        rules.maxGenerations = kinloft::kDeepestWalkLevel;
        for (int n = 1; n <= s.db.lastIndividual; ++n) {
            const kinloft::Individual &ind = s.db.individual(n);
            if (ind.parentFamily != 0 || ind.marriageCount == 0) continue;
            std::size_t persons = 0;
            kinloft::WalkSteps steps;
            steps.person = [&persons](const kinloft::DescendantWalk &, int) {
                ++persons;
                return kinloft::StepResult::proceed;
            };
            walk.run(s.db, static_cast<std::int16_t>(n), rules, steps);
            if (persons > s.descendants) {
                s.descendants = persons;
                s.number = static_cast<std::int16_t>(n);
            }
        }
        return s;
    }();
    return loaded;
}

// The argument is the generation limit of the tree options: 10 by default,
// 24 for the whole depth.
void screenChart(benchmark::State &state) {
    const Subject &s = subject();
    if (s.number == 0) state.SkipWithError("no subject found");
    kinloft::Options options = s.options;
    options.setNumber(kinloft::slot::maxGenerations, static_cast<double>(state.range(0)));
    kinloft::DescendantWalk walk;
    std::size_t lines = 0;
    for (auto _ : state) {
        const kinloft::ScreenChart chart = kinloft::screenChart(s.db, options, walk, s.number);
        lines = chart.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["subject"] = s.number;
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(screenChart)->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);

void printout(benchmark::State &state) {
    const Subject &s = subject();
    if (s.number == 0) state.SkipWithError("no subject found");
    kinloft::Options options = s.options;
    options.setNumber(kinloft::slot::maxGenerations, static_cast<double>(state.range(0)));
    options.bottomMargin = 0.5f;
    kinloft::DescendantWalk walk;
    int pages = 0;
    long operations = 0;
    for (auto _ : state) {
        NullSurface surface;
        const kinloft::PrintResult result =
            kinloft::printChartPages(surface, s.db, options, walk, s.number, "Descendants",
                                     {"bench.ged", "", "13-Dec-26"}, {});
        if (result.end != kinloft::PrintEnd::printed) state.SkipWithError("printout failed");
        pages = surface.pageNumber();
        operations = surface.operations;
    }
    state.counters["pages"] = pages;
    state.counters["drawn"] = static_cast<double>(operations);
}
BENCHMARK(printout)->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace
