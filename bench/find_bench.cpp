// The find on the large family file: building the name index after a load,
// the results of each keystroke while a name is typed, one person's update
// after a store, and the index's memory. The file comes from
// KINLOFT_BENCH_FILE (bench/run-load writes one).

#include "bench/benchfile.h"
#include "core/database.h"
#include "gedcom/gedcomreader.h"
#include "search/nameindex.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

namespace {

using kinloft::bench::benchFile;
using kinloft::bench::readAll;

void load(kinloft::Database &db) {
    const auto failure = kinloft::readGedcomText(db, readAll(benchFile()), kinloft::LoadMode::open);
    if (failure) std::abort();
}

const kinloft::Database &benchDatabase() {
    static kinloft::Database db;
    static const bool loaded = (load(db), true);
    (void)loaded;
    return db;
}

void buildIndex(benchmark::State &state) {
    const kinloft::Database &db = benchDatabase();
    std::size_t heap = 0;
    std::size_t counted = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        kinloft::NameIndex index;
        index.build(db);
        heap = mallinfo2().uordblks - before;
        counted = index.memoryBytes();
        benchmark::DoNotOptimize(index);
    }
    state.counters["heap_MB"] = static_cast<double>(heap) / (1024.0 * 1024.0);
    state.counters["counted_MB"] = static_cast<double>(counted) / (1024.0 * 1024.0);
}
BENCHMARK(buildIndex)->Unit(benchmark::kMillisecond);

// What a user types, one keystroke at a time: names of people in the file
// (forename and surname, surname and forename, a part), a misspelt surname
// found by sound, numbers, and one letter alone (the most results).
std::vector<std::string> typedTexts(const kinloft::Database &db) {
    std::vector<std::string> texts;
    for (const int n : {1234, 20000, 31999}) {
        const kinloft::Individual &ind = db.individual(n);
        const std::string forenames(ind.forenames.view());
        const std::string surname(ind.surname.view());
        texts.push_back(forenames + " " + surname);
        texts.push_back(surname.substr(0, 4) + " " + forenames.substr(0, 3));
    }
    texts.push_back("Szwartz");
    texts.push_back("I12345");
    return texts;
}

void keystroke(benchmark::State &state) {
    const kinloft::Database &db = benchDatabase();
    kinloft::NameIndex index;
    index.build(db);
    std::vector<std::string> keystrokes;
    for (const std::string &text : typedTexts(db))
        for (std::size_t k = 1; k <= text.size(); ++k)
            keystrokes.push_back(text.substr(0, k));
    std::size_t found = 0;
    for (auto _ : state) {
        for (const std::string &typed : keystrokes)
            found += index.find(db, typed).people.size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keystrokes.size()));
    state.counters["keystrokes"] = static_cast<double>(keystrokes.size());
}
BENCHMARK(keystroke)->Unit(benchmark::kMillisecond);

// The slowest keystrokes: a first letter that starts thousands of names,
// and a word that starts none, so every surname's sound is compared.
void worstKeystroke(benchmark::State &state) {
    const kinloft::Database &db = benchDatabase();
    kinloft::NameIndex index;
    index.build(db);
    const char *typed = state.range(0) == 0 ? "a" : "Qxzyw";
    for (auto _ : state) benchmark::DoNotOptimize(index.find(db, typed));
}
BENCHMARK(worstKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One person stored again with a new surname, then put back.
void updatePerson(benchmark::State &state) {
    kinloft::Database db;
    load(db);
    kinloft::NameIndex index;
    index.build(db);
    const std::string surname(db.individual(1234).surname.view());
    bool flip = false;
    for (auto _ : state) {
        db.individual(1234).surname = flip ? surname : std::string("Zielińska");
        flip = !flip;
        index.update(db, 1234);
    }
}
BENCHMARK(updatePerson)->Unit(benchmark::kMicrosecond);

} // namespace
