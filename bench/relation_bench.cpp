// The relationship search in a large family file: between two people with
// no link (every test runs to its end) and between two distant cousins (the
// common-ancestor search at its widest). The file comes from
// KINLOFT_BENCH_FILE (bench/run-load writes one).

#include "bench/benchfile.h"
#include "core/database.h"
#include "gedcom/gedcomreader.h"
#include "relations/relationfinder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using kinloft::bench::benchFile;

using kinloft::RelationFinder;
using kinloft::RelationOutcome;

const kinloft::Database &benchDatabase() {
    static const kinloft::Database db = [] {
        kinloft::Database loaded;
        std::ifstream in(benchFile(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        kinloft::readGedcomText(loaded, bytes.str(), kinloft::LoadMode::open);
        return loaded;
    }();
    return db;
}

struct Pair {
    std::int16_t first = 0;
    std::int16_t second = 0;
};

int knownAncestors(const kinloft::AncestorTable &table) {
    int count = 0;
    for (int p = 1; p <= kinloft::kAncestorTableSize; ++p)
        count += table[static_cast<std::size_t>(p)] != 0;
    return count;
}

int marriages(const kinloft::Database &db, std::int16_t n) {
    return db.individual(n).marriageCount;
}

// Among a fixed spread of pairs, the one whose search is the most work for
// the outcome wanted: the most known ancestors and marriages with no link,
// or the farthest cousins (both persons eight generations below the common
// ancestor, so the search runs deepest into both tables).
Pair pickPair(const kinloft::Database &db, bool cousins) {
    RelationFinder finder;
    Pair best;
    int bestScore = -1;
    const int last = db.lastIndividual;
    for (int i = 0; i < 4000; ++i) {
        const auto a = static_cast<std::int16_t>(1 + (i * 7919) % last);
        const auto b = static_cast<std::int16_t>(1 + (i * 104729 + last / 2) % last);
        if (a == b || !db.individual(a).inUse() || !db.individual(b).inUse()) continue;
        const kinloft::RelationResult result = finder.search(db, a, b);
        int score = -1;
        if (cousins) {
            if (result.outcome == RelationOutcome::commonAncestor &&
                result.messages[0].text.find("seventh cousins") != std::string::npos)
                score = knownAncestors(finder.firstAncestors()) +
                        knownAncestors(finder.secondAncestors());
        } else if (result.outcome == RelationOutcome::noLink) {
            score = knownAncestors(finder.firstAncestors()) +
                    knownAncestors(finder.secondAncestors()) +
                    100 * (marriages(db, a) + marriages(db, b));
        }
        if (score > bestScore) {
            bestScore = score;
            best = {a, b};
        }
    }
    return best;
}

void runSearch(benchmark::State &state, bool cousins) {
    const kinloft::Database &db = benchDatabase();
    if (db.lastIndividual < 2) {
        state.SkipWithError("no family file");
        return;
    }
    const Pair pair = pickPair(db, cousins);
    if (pair.first == 0) {
        state.SkipWithError("no such pair in the file");
        return;
    }
    state.SetLabel(std::to_string(pair.first) + " and " + std::to_string(pair.second));
    RelationFinder finder;
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.search(db, pair.first, pair.second));
}

void relationNoLink(benchmark::State &state) {
    runSearch(state, false);
}
BENCHMARK(relationNoLink)->Unit(benchmark::kMicrosecond);

void relationDistantCousins(benchmark::State &state) {
    runSearch(state, true);
}
BENCHMARK(relationDistantCousins)->Unit(benchmark::kMicrosecond);

// The most a search can do: two persons with full, unrelated pedigrees of
// ten generations, each married nine times to partners with full pedigrees
// of eight generations, none of them linked.
void relationWorstCase(benchmark::State &state) {
    kinloft::Database db;
    std::int16_t next = 0;
    std::int16_t family = 0;
    const auto person = [&](char sex) {
        ++next;
        db.makeRoomForIndividual(next);
        db.individual(next).forenames = "Someone";
        db.individual(next).surname = "Else";
        db.individual(next).sex = sex;
        db.lastIndividual = next;
        return next;
    };
    // A person with a full pedigree of `generations` generations.
    const auto pedigree = [&](auto &self, char sex, int generations) -> std::int16_t {
        const std::int16_t child = person(sex);
        if (generations > 1) {
            const std::int16_t father = self(self, 'M', generations - 1);
            const std::int16_t mother = self(self, 'F', generations - 1);
            ++family;
            db.makeRoomForFamily(family);
            db.lastFamily = family;
            db.family(family).husband = father;
            db.family(family).wife = mother;
            db.addMarriage(father, family);
            db.addMarriage(mother, family);
            db.addChild(family, child);
        }
        return child;
    };
    const auto marryNineTimes = [&](std::int16_t someone) {
        for (int k = 0; k < kinloft::kMaxMarriages; ++k) {
            const std::int16_t partner = pedigree(pedigree, 'F', 8);
            ++family;
            db.makeRoomForFamily(family);
            db.lastFamily = family;
            db.family(family).husband = someone;
            db.family(family).wife = partner;
            db.addMarriage(someone, family);
            db.addMarriage(partner, family);
        }
    };
    const std::int16_t first = pedigree(pedigree, 'M', 10);
    const std::int16_t second = pedigree(pedigree, 'M', 10);
    marryNineTimes(first);
    marryNineTimes(second);

    RelationFinder finder;
    if (finder.search(db, first, second).outcome != RelationOutcome::noLink)
        state.SkipWithError("the two are linked");
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.search(db, first, second));
}
BENCHMARK(relationWorstCase)->Unit(benchmark::kMicrosecond);

} // namespace
