// Reading inputs that once took quadratic time: one note of 100,000
// continuation lines (7 MB), 30,000 source pointers that name no record
// among 30,000 source records, one person pointing a thousand times at one
// shared note of 50 KB, and one person pointing at 20,000 distinct shared
// notes. Each should read in well under a second.

#include "core/database.h"
#include "gedcom/gedcomreader.h"

#include <benchmark/benchmark.h>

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
    for (int i = 0; i < 1000; ++i)
        file += "1 NOTE @N1@\r\n";
    file += "0 @N1@ NOTE " + std::string(200, 'x') + "\r\n";
    for (int i = 0; i < 250; ++i)
        file += "1 CONC " + std::string(200, 'y') + "\r\n";
    return file + "0 TRLR\r\n";
}

std::string manySharedNotes() {
    std::string file = "0 @I1@ INDI\r\n1 NAME A /B/\r\n";
    for (int n = 1; n <= 20'000; ++n)
        file += "1 NOTE @N" + std::to_string(n) + "@\r\n";
    for (int n = 1; n <= 20'000; ++n)
        file += "0 @N" + std::to_string(n) + "@ NOTE Shared note number " + std::to_string(n) +
                "\r\n";
    return file + "0 TRLR\r\n";
}

void read(benchmark::State &state, const std::string &text) {
    for (auto _ : state) {
        kinloft::Database db;
        if (kinloft::readGedcomText(db, text, kinloft::LoadMode::open))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(db.lastIndividual);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void noteOfAHundredThousandLines(benchmark::State &state) {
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

} // namespace
