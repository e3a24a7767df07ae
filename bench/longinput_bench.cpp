// Reading inputs that once took quadratic time: one note of 100,000
// continuation lines (7 MB), 30,000 source pointers that name no record
// among 30,000 source records, one person pointing a thousand times at one
// shared note of 50 KB, and one person pointing at 20,000 distinct shared
// notes. Each should read in well under a second.
//
// Walks that repeat a branch: 25 generations in which each couple's son and
// daughter marry each other (a file of about 5 KB), with 24 generations
// and repeated branches shown in full. Shown in full the descendants chart
// of the first man would have 2^25 lines; every walk over it stays within
// its list's limit.

#include "charts/ancestrychart.h"
#include "charts/compactchart.h"
#include "charts/familytree.h"
#include "core/database.h"
#include "core/descendantwalk.h"
#include "gedcom/branchsave.h"
#include "gedcom/gedcomreader.h"
#include "relations/relationfinder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

std::string longNote() {
    std::string file = "0 @I1@ INDI\r\n1 NAME A /B/\r\n1 NOTE start of a long story\r\n";
    for (int i = 0; i < 100'000; ++i)
        file += std::string(i % 2 ? "2 CONT " : "2 CONC ") + "line " + std::to_string(i) +
                " of a story that goes on and on and on, as notes do\r\n";
    return file + "0 TRLR\r\n";
}

std::string manyUnmatchedSources() {
    std::string file;
    for (int n = 1; n <= 30'000; ++n)
        file += "0 @I" + std::to_string(n) + "@ INDI\r\n1 BIRT\r\n2 SOUR @S99999@\r\n";
    for (int s = 1; s <= 30'000; ++s)
        file +=
            "0 @S" + std::to_string(s) + "@ SOUR\r\n1 TITL Register " + std::to_string(s) + "\r\n";
    return file + "0 TRLR\r\n";
}

std::string repeatedSharedNote() {
    std::string file = "0 @I1@ INDI\r\n1 NAME A /B/\r\n";
    // The thousand pointers come before the note record, so each one is read before the note it
    // names exists.
    for (int i = 0; i < 1000; ++i)
        file += "1 NOTE @N1@\r\n";
    // The note holds 200 characters, plus 250 CONC pieces of 200 each: 200 + 50,000 = 50,200
    // characters.
    file += "0 @N1@ NOTE " + std::string(200, 'x') + "\r\n";
    for (int i = 0; i < 250; ++i)
        file += "1 CONC " + std::string(200, 'y') + "\r\n";
    return file + "0 TRLR\r\n";
}

std::string manySharedNotes() {
    std::string file = "0 @I1@ INDI\r\n1 NAME A /B/\r\n";
    // All 20,000 pointers come first and the 20,000 records after them, so each pointer is also
    // read before its record.
    for (int n = 1; n <= 20'000; ++n)
        file += "1 NOTE @N" + std::to_string(n) + "@\r\n";
    for (int n = 1; n <= 20'000; ++n)
        file += "0 @N" + std::to_string(n) + "@ NOTE Shared note number " + std::to_string(n) +
                "\r\n";
    return file + "0 TRLR\r\n";
}

void read(benchmark::State &state, const std::string &text) {
    for (auto _ : state) {
        // A fresh database on each pass, so every iteration reads into an empty one.
        kinloft::Database db;
        if (kinloft::readGedcomText(db, text, kinloft::LoadMode::open))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(db.lastIndividual);
    }
    // Gives the throughput as bytes read: the iteration count times the size of one file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void noteOfAHundredThousandLines(benchmark::State &state) {
    // The text is built once, on the first call and before the timed loop, so only the reading is
    // measured.
    static const std::string text = longNote();
    read(state, text);
}
BENCHMARK(noteOfAHundredThousandLines)->Unit(benchmark::kMillisecond);

void unmatchedSourcePointers(benchmark::State &state) {
    static const std::string text = manyUnmatchedSources();
    read(state, text);
}
BENCHMARK(unmatchedSourcePointers)->Unit(benchmark::kMillisecond);

void oneSharedNoteAThousandTimes(benchmark::State &state) {
    static const std::string text = repeatedSharedNote();
    read(state, text);
}
BENCHMARK(oneSharedNoteAThousandTimes)->Unit(benchmark::kMillisecond);

void twentyThousandSharedNotes(benchmark::State &state) {
    static const std::string text = manySharedNotes();
    read(state, text);
}
BENCHMARK(twentyThousandSharedNotes)->Unit(benchmark::kMillisecond);

// Generation g is the couple I(2g-1) and I(2g), family g; their son and
// daughter form family g+1.
std::string siblingsWhoMarry(int generations) {
    std::string file = "0 HEAD\r\n1 CHAR ASCII\r\n";
    for (int i = 1; i <= 2 * generations; ++i) {
        // Two people share each generation: i = 3 gives g = 2 and a man, "Son 2", and i = 4 gives
        // "Daughter 2", both spouses in @F2@.
        const int g = (i + 1) / 2;
        const bool man = i % 2 == 1;
        file += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME " + (man ? "Son " : "Daughter ") +
                std::to_string(g) + " /Kin/\r\n1 SEX " + (man ? "M" : "F") + "\r\n1 FAMS @F" +
                std::to_string(g) + "@\r\n";
        // Generation 1 has no parents, and every later couple are both children of the previous
        // family. I3 and I4, for example, come from @F1@ and marry in @F2@.
        if (g > 1) file += "1 FAMC @F" + std::to_string(g - 1) + "@\r\n";
    }
    for (int g = 1; g <= generations; ++g) {
        file += "0 @F" + std::to_string(g) + "@ FAM\r\n1 HUSB @I" + std::to_string(2 * g - 1) +
                "@\r\n1 WIFE @I" + std::to_string(2 * g) + "@\r\n";
        // The last family has no children, since nobody exists beyond generation `generations`.
        if (g < generations)
            file += "1 CHIL @I" + std::to_string(2 * g + 1) + "@\r\n1 CHIL @I" +
                    std::to_string(2 * g + 2) + "@\r\n";
    }
    return file + "0 TRLR\r\n";
}

// The 25-generation file holds 50 people and 25 families. The options allow 24 generations and
// show repeated branches in full. A failed read aborts, because no benchmark state exists here to
// skip with.
struct RepeatingFamily {
    kinloft::Database db;
    kinloft::Options options;
    RepeatingFamily() {
        kinloft::OptionsHost host;
        options.resetToDefaults(host);
        options.setNumber(kinloft::slot::maxGenerations, 24);
        options.setNumber(kinloft::slot::showRepeatedBranches, 1);
        if (kinloft::readGedcomText(db, siblingsWhoMarry(25), kinloft::LoadMode::open)) std::abort();
    }
};

const RepeatingFamily &repeatingFamily() {
    // Built once on first use and shared, read-only, by every repeated-branches benchmark below.
    static const RepeatingFamily family;
    return family;
}

void repeatedBranchesScreenChart(benchmark::State &state) {
    const RepeatingFamily &f = repeatingFamily();
    // One walk is kept across iterations and handed to each chart build.
    kinloft::DescendantWalk walk;
    for (auto _ : state) {
        const kinloft::ScreenChart chart = kinloft::screenChart(f.db, f.options, walk, 1);
        // The full chart would exceed the line limit, so a chart that stops short of exactly
        // `kChartLineLimit` lines is reported as an error.
        if (chart.lines.size() != kinloft::kChartLineLimit) state.SkipWithError("not cut");
        benchmark::DoNotOptimize(chart.lines.data());
    }
}
BENCHMARK(repeatedBranchesScreenChart)->Unit(benchmark::kMillisecond);

void repeatedBranchesCount(benchmark::State &state) {
    const RepeatingFamily &f = repeatingFamily();
    kinloft::DescendantWalk walk;
    for (auto _ : state) benchmark::DoNotOptimize(kinloft::countChartNames(f.db, f.options, walk, 1));
}
BENCHMARK(repeatedBranchesCount)->Unit(benchmark::kMillisecond);

void repeatedBranchesFamilyTree(benchmark::State &state) {
    const RepeatingFamily &f = repeatingFamily();
    kinloft::DescendantWalk walk;
    for (auto _ : state) {
        const kinloft::TreeBuild tree = kinloft::buildFamilyTree(f.db, f.options, walk, 1);
        benchmark::DoNotOptimize(tree.end);
    }
}
BENCHMARK(repeatedBranchesFamilyTree)->Unit(benchmark::kMillisecond);

void repeatedBranchesBranchSave(benchmark::State &state) {
    const RepeatingFamily &f = repeatingFamily();
    kinloft::DescendantWalk walk;
    for (auto _ : state) {
        kinloft::BranchSelection selection;
        kinloft::processBranchRoot(f.db, walk, selection, 1, true, false);
        benchmark::DoNotOptimize(selection.memberCount());
    }
}
BENCHMARK(repeatedBranchesBranchSave)->Unit(benchmark::kMillisecond);

void repeatedBranchesRelationship(benchmark::State &state) {
    const RepeatingFamily &f = repeatingFamily();
    for (auto _ : state) {
        kinloft::RelationFinder finder;
        // People 49 and 50 are the son and daughter of the last generation: siblings whose
        // ancestry goes back through all 24 earlier couples.
        benchmark::DoNotOptimize(finder.search(f.db, 49, 50).banner.size());
    }
}
BENCHMARK(repeatedBranchesRelationship)->Unit(benchmark::kMillisecond);

void repeatedBranchesAncestry(benchmark::State &state) {
    const RepeatingFamily &f = repeatingFamily();
    for (auto _ : state) {
        // Collects the ancestors of person 50, the last daughter, and times the screen rows built
        // from them as well.
        const kinloft::AncestrySlots slots = kinloft::collectAncestors(f.db, 50);
        benchmark::DoNotOptimize(kinloft::ancestryScreenRows(f.db, f.options, slots).size());
    }
}
BENCHMARK(repeatedBranchesAncestry)->Unit(benchmark::kMillisecond);

} // namespace
