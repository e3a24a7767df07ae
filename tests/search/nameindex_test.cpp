// The name index: sound codes, the queries a family historian types, the
// order of the results, their lines, and an index kept current by single
// changes that stays equal to one read afresh.

#include "search/nameindex.h"
#include "search/searchtexts.h"
#include "search/soundcode.h"

#include "support/familybuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addPerson;

TEST(SoundCodes, SpellingsOfOneNameShareACode) {
    struct Case {
        const char *word;
        std::vector<std::uint32_t> codes;
    } cases[] = {
        {"Schwartz", {479400}},
        {"Shvarts", {479400}},
        {"Szwarc", {479400, 479500}}, // C as TS or as K
        {"Zielinski", {486450}},
        {"Zielińska", {486450}},
        {"ZIELINSKA", {486450}},
        {"Moskowitz", {645740}},
        {"Auerbach", {97400, 97500}},
        {"Peters", {734000, 739400}}, // RS as R and S, or as one sound
        {"Kohn", {560000}}, // H before a consonant is not coded
        {"Lee", {800000}},
        {"O'Brien", {79600}},
        {"", {}},
        {"חיים", {}},
        {"--", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(soundCodes(c.word), c.codes);
    }
}

class NameIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPerson(db, 1, "Bertha Maria", "Zielinska", 'F');
        db.individual(1).birthDate = "3 MAR 1901";
        db.individual(1).deathDate = "ABT 1980";
        addPerson(db, 2, "Albert", "Zielinski", 'M');
        db.individual(2).birthDate = "1899";
        addPerson(db, 3, "Jakob", "Schwartz", 'M');
        db.individual(3).alias = "Jack Black";
        addPerson(db, 4, "Chaim", "Shvarts", 'M');
        db.individual(4).foreignName = "חיים בן יעקב";
        addPerson(db, 5, "Sara", "Szwarc", 'F');
        addPerson(db, 6, "Émile", "Dubois", 'M');
        db.individual(6).deathDate = "12/03/1850";
        addPerson(db, 7, "Emil", "Zimmermann", 'M');
        addPerson(db, 8, "Robert", "Bertram", 'M');
        addPerson(db, 9, "John", "O'Brien", 'M');
        addPerson(db, 11, "Hans-Peter", "Müller", 'M');
        addPerson(db, 12, "Anna", "Zielińska", 'F');
        addPerson(db, 13, "Zielinska", "Black", 'F'); // a surname as a forename
        db.individual(10).sex = ' ';                 // a blank slot
        index.build(db);
    }

    std::vector<int> numbers(const std::string &query, std::size_t limit = kFindLimit) {
        std::vector<int> found;
        for (const FoundPerson &p : index.find(db, query, limit).people)
            found.push_back(p.number);
        return found;
    }

    Database db;
    NameIndex index;
};

TEST_F(NameIndexTest, QueriesFindByAnyPartOfAName) {
    struct Case {
        const char *query;
        std::vector<int> expected;
    } cases[] = {
        {"bert zie", {1}},          // two starts, in either order
        {"zie bert", {1}},
        {"ZIE", {13, 12, 1, 2}},    // forename first (Black), then by surname
        {"zielinska", {13, 12, 1}}, // whole words, accents ignored
        {"ZIELIŃSKA", {13, 12, 1}},
        {"maria", {1}},             // the second forename
        {"bertha maria zielinska", {1}},
        {"bert", {8, 1}},           // a surname and a forename, in list order
        {"jack", {3}},              // the alias
        {"black", {13, 3}},         // a surname and an alias word
        {"חיים", {4}},              // the religious/foreign name
        {"יעקב חיים", {4}},
        {"obrien", {9}},
        {"o'brien", {9}},
        {"peter", {11}},
        {"hans peter", {11}},
        {"MULLER", {11}},
        {"mül", {11}},
        {"3", {3}},                 // numbers
        {"I3", {3}},
        {"i12", {12}},
        {"10", {}},                 // a blank slot is no one
        {"99", {}},
        {"0", {}},
        {"", {}},
        {"  - ,", {}},
        {"\xFF\xFE", {}},         // bytes that are no text
        {"bert\xC3 zie", {1}},
        {"zie xyzzy", {}},          // every word must match
        {"bertha bertram", {}},
        {"Schwartz", {3}},          // a name matched by its letters is not sounded
        // No name starts so: the surnames that sound so.
        {"Schwarz", {3, 4, 5}},
        {"Szwartz", {3, 4, 5}},
        {"Zielinsky", {12, 1, 2}}, // not the forename Zielinska of 13
        {"sara schwarz", {5}},
        {"xyzzy", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(numbers(c.query), c.expected);
    }
}

TEST_F(NameIndexTest, WholeWordsComeBeforeStartsAndStartsBeforeSounds) {
    // Émile Dubois sorts before Emil Zimmermann, but "emil" is all of his name.
    const FindResult emil = index.find(db, "emil");
    ASSERT_EQ(emil.people.size(), 2u);
    EXPECT_EQ(emil.people[0].number, 7);
    EXPECT_EQ(emil.people[0].kind, MatchKind::exact);
    EXPECT_EQ(emil.people[1].number, 6);
    EXPECT_EQ(emil.people[1].kind, MatchKind::prefix);

    // One word whole and one started is a start; a sounded word makes a sound match.
    const FindResult mixed = index.find(db, "anna zielinsk");
    ASSERT_EQ(mixed.people.size(), 1u);
    EXPECT_EQ(mixed.people[0].kind, MatchKind::prefix);
    EXPECT_EQ(index.find(db, "schwarz").people[0].kind, MatchKind::sound);
    EXPECT_EQ(index.find(db, "anna zielinsky").people.at(0).kind, MatchKind::sound);
}

TEST_F(NameIndexTest, LimitKeepsTheBestAndCountsAll) {
    const FindResult some = index.find(db, "z", 2);
    EXPECT_EQ(some.total, 5u); // four Zielinsk... and Zimmermann
    ASSERT_EQ(some.people.size(), 2u);
    EXPECT_EQ(some.people[0].number, 13);
    EXPECT_EQ(some.people[1].number, 12);
    EXPECT_EQ(index.find(db, "z", 0).people.size(), 0u);
    EXPECT_EQ(matchCountText(5, 2), "5 people match; the first 2 are shown");
    EXPECT_EQ(matchCountText(1, 1), "1 person matches");
    EXPECT_EQ(matchCountText(3, 3), "3 people match");
}

TEST_F(NameIndexTest, LinesAreAlphabeticLinesWithTheYears) {
    struct Case {
        int number;
        const char *query;
        const char *line;
    } cases[] = {
        {1, "maria", "Zielinska Bertha Mar b 3 MAR 1901  1     1901-1980"},
        {2, "albert", "Zielinski Albert     b 1899        2     1899-"},
        {6, "dubois", "Dubois Émile         d 12/03/1850  6     -1850"},
        {8, "robert", "Bertram Robert                     8"},
        {4, "shwarts", "Shvarts Chaim                      4  (sounds like)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        const FindResult result = index.find(db, c.query);
        ASSERT_EQ(result.people.size(), c.number == 4 ? 3u : 1u);
        const auto at = std::find_if(result.people.begin(), result.people.end(),
                                     [&](const FoundPerson &p) { return p.number == c.number; });
        ASSERT_NE(at, result.people.end());
        EXPECT_EQ(at->line, c.line);
    }
}

// Random changes of names, new people and deletions, each followed by an
// update of that one person: the index equals one read afresh, and finds
// what it finds.
TEST_F(NameIndexTest, UpdatedIndexEqualsAFreshOne) {
    const char *names[] = {"Anna", "Émile", "Zielińska", "Bertha Maria", "Schwartz", "",
                           "O'Brien", "Müller", "Zoë Ann", "van der Berg"};
    std::mt19937 random(27);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        std::int16_t n = 0;
        switch (pick(4)) {
        case 0: // a new person, now and then past a gap
            n = static_cast<std::int16_t>(db.lastIndividual + 1 + (pick(5) == 0 ? 1 : 0));
            addPerson(db, n, names[pick(10)], names[pick(10)], pick(2) ? 'M' : 'F');
            break;
        case 1: // a deletion leaves an empty record
            n = static_cast<std::int16_t>(1 + pick(static_cast<std::size_t>(db.lastIndividual)));
            db.individual(n).forenames = "";
            db.individual(n).surname = "";
            break;
        case 2:
            n = static_cast<std::int16_t>(1 + pick(static_cast<std::size_t>(db.lastIndividual)));
            db.individual(n).alias = names[pick(10)];
            db.individual(n).foreignName = names[pick(10)];
            break;
        default:
            n = static_cast<std::int16_t>(1 + pick(static_cast<std::size_t>(db.lastIndividual)));
            db.individual(n).surname = names[pick(10)];
            db.individual(n).birthDate = pick(2) ? "1900" : "";
            db.individual(n).printTags = static_cast<std::int16_t>(pick(4));
            break;
        }
        index.update(db, n);
        NameIndex fresh;
        fresh.build(db);
        ASSERT_TRUE(index.sameAs(fresh));
        for (const char *query : {"a", "zie", "schwarz", "berg van"}) {
            const FindResult a = index.find(db, query);
            const FindResult b = fresh.find(db, query);
            ASSERT_EQ(a.total, b.total) << query;
            for (std::size_t k = 0; k < a.people.size(); ++k)
                ASSERT_EQ(a.people[k].number, b.people[k].number) << query;
        }
    }
    EXPECT_GT(db.lastIndividual, 30);
}

TEST(NameIndex, EmptyAndUnbuilt) {
    Database db;
    NameIndex index;
    EXPECT_TRUE(index.find(db, "anna").people.empty());
    index.update(db, 1); // nothing to update before a build
    index.build(db);
    EXPECT_TRUE(index.built());
    EXPECT_EQ(index.find(db, "anna").total, 0u);
    EXPECT_EQ(index.find(db, "1").total, 0u);
}

} // namespace
} // namespace kinloft
