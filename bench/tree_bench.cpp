// The traditional family tree of the individual with the most descendants
// in a large family file: the tree (walk, layout, compaction, links), the
// text of every occupied cell as the screen grid asks for it, and the
// printout onto a surface that draws nothing. The file comes from
// KINLOFT_BENCH_FILE, as for load_bench.

#include "bench/benchfile.h"
#include "bench/nullsurface.h"
#include "charts/familytree.h"
#include "charts/familytreeprint.h"
#include "core/database.h"
#include "core/options.h"
#include "gedcom/gedcomreader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using kinloft::bench::benchFile;
using kinloft::bench::NullSurface;
using kinloft::bench::readAll;

struct Subject {
    kinloft::Database db;
    kinloft::Options options;
    std::int16_t number = 0;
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
        std::size_t most = 0;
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
            if (persons > most) {
                most = persons;
                s.number = static_cast<std::int16_t>(n);
            }
        }
        return s;
    }();
    return loaded;
}

// The argument is the generation limit of the tree options: 10 by default,
// 24 for the whole depth.
void screenTree(benchmark::State &state) {
    const Subject &s = subject();
    if (s.number == 0) state.SkipWithError("no subject found");
    kinloft::Options options = s.options;
    options.setNumber(kinloft::slot::maxGenerations, static_cast<double>(state.range(0)));
    kinloft::DescendantWalk walk;
    kinloft::TreeBuild build;
    for (auto _ : state) {
        build = kinloft::buildFamilyTree(s.db, options, walk, s.number);
        benchmark::DoNotOptimize(build.tree.grid.maxCol());
    }
    const kinloft::TreeGrid &grid = build.tree.grid;
    state.counters["subject"] = s.number;
    state.counters["nodes"] = static_cast<double>(build.tree.nodes.size());
    state.counters["rows"] = grid.maxLevel();
    state.counters["columns"] = grid.maxCol();
    state.counters["storedCells"] = static_cast<double>(grid.storedCells());
    state.counters["gridBytes"] =
        static_cast<double>(grid.storedCells() * sizeof(kinloft::TreeGrid::Entry) +
                            static_cast<std::size_t>(grid.maxLevel()) *
                                sizeof(std::vector<kinloft::TreeGrid::Entry>));
    state.counters["fullGridBytes"] = static_cast<double>(grid.maxLevel()) * grid.maxCol() *
                                      sizeof(kinloft::TreeCell);
}
BENCHMARK(screenTree)->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);

// Every occupied cell's text, and the subject's column, as the grid asks.
void cellTexts(benchmark::State &state) {
    const Subject &s = subject();
    kinloft::DescendantWalk walk;
    const kinloft::TreeBuild build = kinloft::buildFamilyTree(s.db, s.options, walk, s.number);
    const kinloft::TreeGrid &grid = build.tree.grid;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int r = 1; r <= grid.maxLevel(); ++r)
            for (const kinloft::TreeGrid::Entry &e : grid.row(r))
                bytes += kinloft::treeCellText(s.db, build.tree.rules, grid.cell(r, e.column)).size();
        benchmark::DoNotOptimize(kinloft::treeSubjectColumn(s.db, build.tree));
    }
    state.counters["textBytes"] = static_cast<double>(bytes);
}
BENCHMARK(cellTexts)->Unit(benchmark::kMillisecond);

void printout(benchmark::State &state) {
    const Subject &s = subject();
    kinloft::Options options = s.options;
    kinloft::DescendantWalk walk;
    const kinloft::TreeBuild build = kinloft::buildFamilyTree(s.db, options, walk, s.number);
    int pages = 0;
    long operations = 0;
    for (auto _ : state) {
        NullSurface surface;
        const kinloft::TreePrintOutcome outcome = kinloft::printTreePages(
            surface, s.db, options, build.tree, "Family Tree", {"bench.ged", "", "13-Dec-26"}, {});
        if (outcome.end != kinloft::TreePrintEnd::printed) state.SkipWithError("printout failed");
        pages = surface.pageNumber();
        operations = surface.operations;
    }
    state.counters["pages"] = pages;
    state.counters["drawn"] = static_cast<double>(operations);
}
BENCHMARK(printout)->Unit(benchmark::kMillisecond);

} // namespace
