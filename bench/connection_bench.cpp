// The search over the whole file and the chain of an answer, in the
// generated 32000-person file: a spread of 400 pairs (the slowest one
// reported), the pair of the spread whose search visits most, two people of
// the two largest unconnected families, and the connection window's lines
// for the chain of a distant-cousin answer. Then the worst case for a pair
// with no connection: two generated families of 16000 each in one file
// (the second appended), one person picked in each.

#include "bench/benchfile.h"
#include "core/database.h"
#include "gedcom/gedcomreader.h"
#include "relations/connectionsearch.h"
#include "relations/relationfinder.h"
#include "relations/relationpath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace kinloft;

// The lambda runs on the first call only, so the generated file is read and parsed once and every
// benchmark of this file shares that one database; the connection benchmarks only read it.
const Database &benchDatabase() {
    static const Database db = [] {
        Database loaded;
        readGedcomText(loaded, bench::readAll(bench::benchFile()), LoadMode::open);
        return loaded;
    }();
    return db;
}

struct Pair {
    std::int16_t first = 0;
    std::int16_t second = 0;
};

// The pairs are the same on every run, with no random source. With last = 32000, i = 0 gives 1 and
// 16001, and i = 1 gives 7920 and 24730. The offset last / 2 keeps the two sides apart.
std::vector<Pair> spreadPairs(const Database &db) {
    std::vector<Pair> pairs;
    const int last = db.lastIndividual;
    // At most 4000 tries are made, so a sparse file can give fewer than 400 pairs. The largest
    // product, 3999 * 104729, is about 419 million and stays within int.
    for (int i = 0; pairs.size() < 400 && i < 4000; ++i) {
        const auto a = static_cast<std::int16_t>(1 + (i * 7919) % last);
        const auto b = static_cast<std::int16_t>(1 + (i * 104729 + last / 2) % last);
        // Self-pairs and numbers whose slot is not in use are dropped rather than replaced.
        if (a != b && db.individual(a).inUse() && db.individual(b).inUse()) pairs.push_back({a, b});
    }
    return pairs;
}

// Each individual's family (connected part of the file), numbered from 1.
std::vector<int> familyParts(const Database &db, std::vector<int> &sizes) {
    // Both vectors are indexed by number, with slot 0 unused. sizes starts with a placeholder at 0
    // so that a part number indexes its own size.
    std::vector<int> part(static_cast<std::size_t>(db.lastIndividual) + 1, 0);
    ConnectionSearch search;
    sizes.assign(1, 0);
    std::vector<std::int16_t> queue;
    // Each person not yet reached starts a new part, numbered by the current length of sizes: the
    // first is 1, the next 2, and so on.
    for (std::int16_t start = 1; start <= db.lastIndividual; ++start) {
        if (part[static_cast<std::size_t>(start)] != 0) continue;
        const int number = static_cast<int>(sizes.size());
        sizes.push_back(0);
        // The vector works as a stack, so the walk is depth first. A person is marked when pushed,
        // not when popped, so no one is pushed twice.
        queue.assign(1, start);
        part[static_cast<std::size_t>(start)] = number;
        while (!queue.empty()) {
            const std::int16_t x = queue.back();
            queue.pop_back();
            ++sizes.back();
            const Individual &ind = db.individual(x);
            std::vector<std::int16_t> next;
            // Neighbours are the parents of the parent family, and both spouses and all children
            // of each spouse family. The person appears among them as husband or wife, but is
            // already marked and so is skipped.
            if (db.hasFamilySlot(ind.parentFamily)) {
                next.push_back(db.family(ind.parentFamily).husband);
                next.push_back(db.family(ind.parentFamily).wife);
            }
            for (int k = 1; k <= ind.marriageCount; ++k) {
                const std::int16_t f = ind.spouseFamilies[static_cast<std::size_t>(k)];
                if (!db.hasFamilySlot(f)) continue;
                next.push_back(db.family(f).husband);
                next.push_back(db.family(f).wife);
                for (int c = 1; c <= db.family(f).childCount; ++c)
                    next.push_back(db.family(f).children[static_cast<std::size_t>(c)]);
            }
            for (std::int16_t y : next)
                if (y > 0 && y <= db.lastIndividual && part[static_cast<std::size_t>(y)] == 0) {
                    part[static_cast<std::size_t>(y)] = number;
                    queue.push_back(y);
                }
        }
    }
    return part;
}

// This is CPU time of the calling thread in milliseconds, so waiting or other threads do not
// count. For example, 2 s and 500000000 ns give 2500 ms.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// slowest and longest keep their maxima across every iteration, while unconnected restarts each
// round and so counts a single pass over the pairs.
void connectionSpread(benchmark::State &state) {
    const Database &db = benchDatabase();
    const std::vector<Pair> pairs = spreadPairs(db);
    ConnectionSearch search;
    double slowest = 0;
    std::size_t longest = 0;
    std::size_t unconnected = 0;
    for (auto _ : state) {
        unconnected = 0;
        for (const Pair &pair : pairs) {
            const double start = threadCpuMs();
            const RelationPath path = search.find(db, pair.first, pair.second);
            slowest = std::max(slowest, threadCpuMs() - start);
            longest = std::max(longest, path.size());
            // An empty path is the search's answer for two people with no connection.
            unconnected += path.empty();
            benchmark::DoNotOptimize(path.data());
        }
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["slowestPairCpuMs"] = slowest;
    state.counters["longestChain"] = static_cast<double>(longest);
    state.counters["unconnected"] = static_cast<double>(unconnected);
}
BENCHMARK(connectionSpread)->Unit(benchmark::kMillisecond);

// The pair of the spread whose search visits the most individuals.
void connectionWidest(benchmark::State &state) {
    const Database &db = benchDatabase();
    ConnectionSearch search;
    Pair widest;
    std::size_t most = 0;
    std::size_t length = 0;
    // An untimed pass picks the pair whose own search visited the most people, read from visited()
    // right after its find. On ties the earlier pair is kept.
    for (const Pair &pair : spreadPairs(db)) {
        const std::size_t size = search.find(db, pair.first, pair.second).size();
        if (search.visited() > most) {
            most = search.visited();
            widest = pair;
            length = size;
        }
    }
    state.SetLabel(std::to_string(widest.first) + " and " + std::to_string(widest.second));
    // Only that one pair is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(search.find(db, widest.first, widest.second));
    state.counters["visited"] = static_cast<double>(most);
    state.counters["chain"] = static_cast<double>(length);
}
BENCHMARK(connectionWidest)->Unit(benchmark::kMillisecond);

// One person of each of the two largest families: no connection, and the
// smaller family is walked to its end.
void connectionUnconnected(benchmark::State &state) {
    const Database &db = benchDatabase();
    std::vector<int> sizes;
    const std::vector<int> part = familyParts(db, sizes);
    // Part numbers 1 to n are ordered by size, largest first. Slot 0 of sizes is the placeholder,
    // hence the minus one.
    std::vector<int> order(sizes.size() - 1);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i) + 1;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return sizes[static_cast<std::size_t>(a)] > sizes[static_cast<std::size_t>(b)];
    });
    // Fewer than two parts means every person is connected, and there is no pair to time.
    if (order.size() < 2) {
        state.SkipWithError("the file is one family");
        return;
    }
    Pair pair;
    // In each of the two largest parts, the lowest-numbered person is taken.
    for (std::int16_t n = 1; n <= db.lastIndividual; ++n) {
        if (pair.first == 0 && part[static_cast<std::size_t>(n)] == order[0]) pair.first = n;
        if (pair.second == 0 && part[static_cast<std::size_t>(n)] == order[1]) pair.second = n;
    }
    ConnectionSearch search;
    // The absence of a connection is checked once before timing, since the benchmark is meant to
    // measure a search that finds nothing.
    if (!search.find(db, pair.first, pair.second).empty()) state.SkipWithError("connected");
    for (auto _ : state)
        benchmark::DoNotOptimize(search.find(db, pair.first, pair.second));
    state.SetLabel(std::to_string(pair.first) + " and " + std::to_string(pair.second));
    state.counters["families"] = static_cast<double>(order.size());
    state.counters["largest"] = sizes[static_cast<std::size_t>(order[0])];
    state.counters["second"] = sizes[static_cast<std::size_t>(order[1])];
    // This reads the visit count of the last timed search.
    state.counters["visited"] = static_cast<double>(search.visited());
}
BENCHMARK(connectionUnconnected)->Unit(benchmark::kMillisecond);

// Two families of 16000, made by the generator with two seeds, the second
// appended to the first.
void connectionTwoLargeFamilies(benchmark::State &state) {
    // Each seed's file is generated only when missing. The first is read with open, because
    // lastIndividual is still 0 then, and the second with append, so its people follow the first
    // file's.
    static const Database db = [] {
        Database loaded;
        for (const char *seed : {"1", "2"}) {
            const std::string path = std::string("/tmp/kinloft-bench-16000-") + seed + ".ged";
            if (!std::filesystem::exists(path)) {
                const std::string command = "python3 '" KINLOFT_SOURCE_DIR
                                            "/tools/gen_gedcom.py' -n 16000 --seed " +
                                            std::string(seed) + " -o '" + path + "' >/dev/null";
                if (std::system(command.c_str()) != 0) std::abort();
            }
            readGedcomText(loaded, bench::readAll(path),
                           loaded.lastIndividual == 0 ? LoadMode::open : LoadMode::append);
        }
        return loaded;
    }();
    std::vector<int> sizes;
    const std::vector<int> part = familyParts(db, sizes);
    // The person of each half whose family is largest.
    Pair pair;
    int firstSize = 0;
    int secondSize = 0;
    // Numbers up to 16000 count as the first half and higher ones as the second. In each half, the
    // first person whose part is largest is chosen, because the test is a strict greater-than.
    for (std::int16_t n = 1; n <= db.lastIndividual; ++n) {
        // part gives the person's part number, and sizes maps it to the part's head count.
        const int size = sizes[static_cast<std::size_t>(part[static_cast<std::size_t>(n)])];
        if (n <= 16000 && size > firstSize) {
            firstSize = size;
            pair.first = n;
        } else if (n > 16000 && size > secondSize) {
            secondSize = size;
            pair.second = n;
        }
    }
    ConnectionSearch search;
    if (!search.find(db, pair.first, pair.second).empty()) state.SkipWithError("connected");
    for (auto _ : state)
        benchmark::DoNotOptimize(search.find(db, pair.first, pair.second));
    state.SetLabel(std::to_string(pair.first) + " and " + std::to_string(pair.second));
    state.counters["individuals"] = db.lastIndividual;
    state.counters["first"] = firstSize;
    state.counters["second"] = secondSize;
    state.counters["visited"] = static_cast<double>(search.visited());
}
BENCHMARK(connectionTwoLargeFamilies)->Unit(benchmark::kMillisecond);

// The chain of a distant-cousin answer as the window lists it (the finder
// builds the chain itself during its search).
void answerChainLines(benchmark::State &state) {
    const Database &db = benchDatabase();
    RelationFinder finder;
    RelationResult result;
    // The answer with the longest chain over the spread is kept, the first on ties, so that the
    // timed lines are the most the spread yields.
    for (const Pair &pair : spreadPairs(db)) {
        RelationResult found = finder.search(db, pair.first, pair.second);
        if (found.path.size() > result.path.size()) result = std::move(found);
    }
    state.SetLabel(std::to_string(result.path.size()) + " lines");
    // Only the building of the window's lines is timed, from the kept chain and the text of its
    // first message; the search itself ran before the loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(connectionView(db, result.path, result.messages.front().text));
}
BENCHMARK(answerChainLines)->Unit(benchmark::kMicrosecond);

} // namespace
