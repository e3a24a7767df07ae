#include "core/database.h"
#include "core/dump.h"
#include "core/options.h"
#include "core/text.h"
#include "core/textpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kinloft {
namespace {

constexpr int kPeople = 150;
constexpr int kFamilies = 60;

// The texts of every record as plain strings: what the pooled database must
// read back after any run of edits.
struct PlainCopy {
    std::vector<std::array<std::string, 16>> individuals =
        std::vector<std::array<std::string, 16>>(kPeople + 1);
    std::vector<std::array<std::string, 4>> families =
        std::vector<std::array<std::string, 4>>(kFamilies + 1);
};

// Calls f(index, field) for each text field of a record, in record order.
template <class Record, class F> void eachText(Record &record, F &&f) {
    int index = 0;
    Record::pairTexts(record, record, [&](auto &field, auto &) { f(index++, field); });
}

// What a field keeps of a stored text: a fixed field its first `width`
// characters, right-trimmed; any other field the text itself.
template <class Field> std::string kept(const Field &, std::string_view text) {
    if constexpr (requires { Field::width; })
        return std::string(rightTrimmed(leftCharacters(text, Field::width)));
    else
        return std::string(text);
}

// A database built afresh from the plain texts, for comparing dumps.
Database databaseFrom(const PlainCopy &plain) {
    Database db;
    for (int n = 1; n <= kPeople; ++n) {
        Individual &ind = db.individual(n);
        ind.sex = 'M';
        eachText(ind, [&](int i, auto &field) { field = plain.individuals[n][i]; });
    }
    for (int f = 1; f <= kFamilies; ++f) {
        Family &fam = db.family(f);
        fam.husband = static_cast<std::int16_t>(f);
        eachText(fam, [&](int i, auto &field) { field = plain.families[f][i]; });
    }
    db.lastIndividual = kPeople;
    db.lastFamily = kFamilies;
    return db;
}

class RandomEdits {
public:
    explicit RandomEdits(unsigned seed) : m_random(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // Mostly short texts, some long ones; accented letters, blanks and
    // slashes among them.
    std::string text() {
        static const char *const pieces[] = {"a", "b", "Z",  " ",  "/", "\xC3\xA9", "\xE2\x82\xAC",
                                             "1", "-", "  ", "\t", "x"};
        const int roll = below(100);
        const int length = roll < 10   ? 0
                           : roll < 80 ? below(30)
                           : roll < 97 ? below(200)
                                       : below(3000);
        std::string out;
        for (int i = 0; i < length; ++i)
            out += pieces[below(12)];
        return out;
    }

private:
    std::mt19937 m_random;
};

// One random edit of a text field of record `n`, on the database and on
// the plain copy alike: a new text, another field's text (views of the same
// pool), a part of its own text, or an addition at the end.
template <class Record, std::size_t N>
void editField(Record &record, std::array<std::string, N> &plain, RandomEdits &edits) {
    const int target = edits.below(static_cast<int>(N));
    const int other = edits.below(static_cast<int>(N));
    const int kind = edits.below(10);
    std::string_view source;
    std::string fresh;
    eachText(record, [&](int i, auto &field) {
        if (i == other) source = field.view();
    });
    eachText(record, [&](int i, auto &field) {
        if (i != target) return;
        if (kind < 6) {
            fresh = edits.text();
            plain[target] = kept(field, fresh);
            field = fresh;
        } else if (kind < 8) {
            plain[target] = kept(field, source);
            field = source;
        } else if (kind < 9) {
            const std::string_view own = field.view();
            const std::string_view part = own.substr(std::min<std::size_t>(own.size(), 2));
            plain[target] = kept(field, part);
            field = part;
        } else if constexpr (!requires { field.width; }) {
            fresh = edits.text();
            plain[target] += fresh;
            field += fresh;
        }
    });
}

TEST(TextPool, RandomEditsReadBackAsAPlainCopyAndThePoolStaysBounded) {
    Database db = databaseFrom(PlainCopy{});
    PlainCopy plain;
    RandomEdits edits(20261213);
    const Options options;
    std::size_t mostUsed = 0;
    for (int round = 0; round < 40'000; ++round) {
        if (edits.below(50) == 0) {
            // A whole record copied over another.
            const int from = 1 + edits.below(kPeople);
            const int to = 1 + edits.below(kPeople);
            db.individual(to) = db.individual(from);
            plain.individuals[to] = plain.individuals[from];
        } else if (edits.below(4) == 0) {
            const int f = 1 + edits.below(kFamilies);
            editField(db.family(f), plain.families[f], edits);
        } else {
            const int n = 1 + edits.below(kPeople);
            editField(db.individual(n), plain.individuals[n], edits);
        }
        mostUsed = std::max(mostUsed, db.texts().usedBytes());
        if (round % 2'000 == 1'999) {
            SCOPED_TRACE(round);
            ASSERT_EQ(dumpDatabase(db, options), dumpDatabase(databaseFrom(plain), options));
            // Places given back are taken again: the pool holds little more
            // than the most text it ever held at once (all edits together
            // wrote several times that).
            EXPECT_LE(db.texts().footprint(), 2 * mostUsed + 64 * 1024);
        }
    }
}

TEST(TextPool, CopiesMovesAndClearingKeepTheirOwnTexts) {
    Database db;
    db.individual(3).surname = "Smith";
    db.individual(3).hiddenNote = std::string(500, 'n');
    db.family(2).familyNotes = "married";
    db.lastIndividual = 3;
    db.lastFamily = 2;
    const Options options;
    const std::string dump = dumpDatabase(db, options);

    Database copy = db;
    copy.individual(3).surname = "Jones";
    copy.individual(3).hiddenNote = "short";
    EXPECT_EQ(dumpDatabase(db, options), dump);
    EXPECT_EQ(copy.individual(3).surname.str(), "Jones");

    Database moved = std::move(copy);
    EXPECT_EQ(moved.individual(3).hiddenNote, "short");
    moved = db;
    EXPECT_EQ(dumpDatabase(moved, options), dump);

    // A record copied out lives on its own, past the clearing of its database.
    Individual out = db.individual(3);
    Family family = db.family(2);
    db.clearDatabase(1);
    EXPECT_EQ(db.texts().footprint(), 0u);
    EXPECT_TRUE(db.individual(3).surname.empty());
    EXPECT_EQ(out.surname.str(), "Smith");
    EXPECT_EQ(out.hiddenNote, std::string(500, 'n'));
    EXPECT_EQ(family.familyNotes, "married");
    db.individual(3) = out;
    EXPECT_EQ(db.individual(3).hiddenNote.size(), 500u);
}

TEST(TextPool, TextsTakeTheSmallestFreePlaceTheyFitAndLongPlacesJoin) {
    TextPool pool;
    TextHandle a, b, c, d;
    pool.assign(a, std::string(300, 'a'));
    pool.assign(b, std::string(200, 'b'));
    pool.assign(c, std::string(100, 'c'));
    pool.assign(d, "d"); // keeps the others from the end of the block
    const std::size_t footprint = pool.footprint();
    // Shorter: the text stays and gives back the rest.
    pool.assign(a, std::string(200, 'e'));
    EXPECT_EQ(pool.freePlaces(), 1u);
    // Neighbours join: 100 + 200 + 100 bytes in one place.
    pool.release(b);
    pool.release(c);
    EXPECT_EQ(pool.freePlaces(), 1u);
    EXPECT_EQ(pool.usedBytes(), 201u);
    // New texts take parts of it and what they leave over.
    pool.assign(b, std::string(350, 'f'));
    pool.assign(c, std::string(40, 'g'));
    pool.assign(d, std::string(9, 'h'));    // longer: its old place is given back
    EXPECT_LE(pool.footprint(), footprint); // nothing new taken from the block
    EXPECT_EQ(pool.view(a), std::string(200, 'e'));
    EXPECT_EQ(pool.view(b), std::string(350, 'f'));
    EXPECT_EQ(pool.view(c), std::string(40, 'g'));
    EXPECT_EQ(pool.view(d), std::string(9, 'h'));
    EXPECT_EQ(pool.usedBytes(), 599u);
}

TEST(TextPool, TextLongerThanAHandleCanCountKeepsItsLength) {
    TextPool pool;
    TextHandle handle;
    std::string text(std::size_t(TextHandle::kLongLength) + 5, 'x');
    text.back() = 'y';
    pool.assign(handle, text);
    EXPECT_EQ(pool.view(handle).size(), text.size());
    EXPECT_EQ(pool.view(handle).back(), 'y');
    pool.assign(handle, pool.view(handle).substr(text.size() - 3));
    EXPECT_EQ(pool.view(handle), "xxy");
    pool.release(handle);
    EXPECT_EQ(pool.usedBytes(), 0u);
}

} // namespace
} // namespace kinloft
