/*
 * Tests how the background lists of individuals are laid out, read back and ordered. idOrderLine
 * and alphabeticLine format one slot of a Database, and numberFromIdOrderLine and
 * numberFromAlphabeticLine get the number back from a clicked line. alphabeticLineLess orders
 * alphabetic lines. alphabeticLines and idOrderLines build whole lists, which a {mode, range} pair
 * can narrow; alphabeticLineInRange and idRangeBounds read that pair, and idRangeOptionEnabled
 * says which ID blocks exist. Every test builds its Database through databaseWith, so slots
 * without a Person up to the last number stay blank and still appear in both lists.
 */
#include "mainwindow/backgroundlists.h"

#include "core/text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kinloft {
namespace {

// One individual for a test Database; tags goes into printTags, where the cases show 2 giving the
// "****" marker, 1 giving ">" and 3 giving both.
struct Person {
    int number;
    std::string forenames, surname, birth, death;
    std::int16_t tags = 0;
};

// An alphabetic line put together column by column.
std::string columns(std::string_view name, std::string_view date, int number) {
    // Builds 20 + 1 + 13 + 1 + 5 = 40 characters, so the number starts at column 36; the expected
    // lines show fitToWidth padding with spaces on the right and cutting longer text.
    return fitToWidth(name, 20) + " " + fitToWidth(date, 13) + " " +
           fitToWidth(std::to_string(number), 5);
}

// Slots are made only for the numbers given, while lastIndividual may run past them: with last 7
// and people 1, 2, 5, 6 and 7, slots 3 and 4 are blank but still listed. No expected line depends
// on the fixed sex 'M'.
Database databaseWith(const std::vector<Person> &people, int last) {
    Database db;
    // lastIndividual takes a std::int16_t; 32767, the largest number tested, still fits.
    db.lastIndividual = static_cast<std::int16_t>(last);
    for (const Person &p : people) {
        db.makeRoomForIndividual(p.number);
        Individual &ind = db.individual(p.number);
        ind.forenames = p.forenames;
        ind.surname = p.surname;
        ind.birthDate = p.birth;
        ind.deathDate = p.death;
        ind.sex = 'M';
        ind.printTags = p.tags;
    }
    return db;
}

// From the cases, an ID-order line is the number, a space, forenames, a space and surname, with
// the name part cut to 36 characters, then " **** " for tag 2, " ****> " for 3 or " > " for 1;
// dates never appear. The cut counts characters, so the accented case keeps 20 + 1 + 15 of them.
TEST(BackgroundLists, IdOrderLineHasNumberNameAndTagMarker) {
    // The explicit length is needed because a NUL ends a string literal; this case shows an
    // all-NUL forename field printed as empty.
    const std::string nul("\0\0\0", 3);
    struct Case {
        Person person;
        std::string expected;
    } cases[] = {
        {{12, "John", "Smith", "3 Mar 1900", "", 2}, "12 John Smith **** "},
        {{12, "John", "Smith", "", "", 3}, "12 John Smith ****> "},
        {{12, "John", "Smith", "", "", 1}, "12 John Smith > "},
        {{12, "John", "Smith", "", "", 0}, "12 John Smith"},
        {{3, "", "", "", "", 0}, "3  "},
        {{5, nul, "Smith", "", "", 0}, "5  Smith"},
        // 20 + 1 + 25 characters, cut to 36.
        {{7, "Abcdefghijklmnopqrst", "Uvwxyzabcdefghijklmnopqrs", "", "", 2},
         "7 Abcdefghijklmnopqrst Uvwxyzabcdefghi **** "},
        {{8, "Zoë Åsa", "Ødegård", "", "", 0}, "8 Zoë Åsa Ødegård"},
        {{9, "Éloïse Françoise Mar", "Ångström-Öberg-Ünal", "", "", 0},
         "9 Éloïse Françoise Mar Ångström-Öberg-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        const Database db = databaseWith({c.person}, 20);
        const std::string line = idOrderLine(db, c.person.number);
        EXPECT_EQ(line, c.expected);
        // Every formatted line must read back to its own number.
        EXPECT_EQ(numberFromIdOrderLine(line), c.person.number);
    }
}

// From the cases, the 20-character name field is the surname then the forenames, with the tag
// marker at its right end, which cuts a long name to 14 characters for "**** " and to 18 for " >".
// The 13-character date field holds "b " and the birth date, or "d " and the death date only when
// there is no birth date; a NUL-filled birth date counts as none.
TEST(BackgroundLists, AlphabeticLineHasFortyCharactersWithTheNumberAtColumn36) {
    const std::string nulDate("\0\0", 2);
    struct Case {
        Person person;
        std::string expected;
    } cases[] = {
        {{12, "John", "Smith", "3 Mar 1900", "", 2},
         "Smith John     **** " + std::string(" ") + "b 3 Mar 1900 " + " " + "12   "},
        {{12, "John", "Smith", "", "1950", 0}, "Smith John           d 1950        12   "},
        {{12, "John", "Smith", "", "", 0}, "Smith John                         12   "},
        {{12, "John", "Smith", nulDate, "1950", 0}, "Smith John           d 1950        12   "},
        {{12, "John", "Smith", "", "", 3}, "Smith John     ****>               12   "},
        {{12, "John", "Smith", "", "", 1}, "Smith John         >               12   "},
        {{7, "", "Abcdefghijklmnopqrstuvwxy", "12 December 1901", "", 0},
         "Abcdefghijklmnopqrst b 12 December 7    "},
        {{7, "", "Abcdefghijklmnopqrstuvwxy", "", "", 2},
         "Abcdefghijklmn ****                7    "},
        {{7, "", "Abcdefghijklmnopqrstuvwxy", "", "", 1},
         "Abcdefghijklmnopqr >               7    "},
        {{32767, "Åsa", "Ödegård", "", "", 2}, "Ödegård Åsa    ****                32767"},
        {{3, "", "", "", "", 0}, "                                   3    "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        const Database db = databaseWith({c.person}, c.person.number);
        const std::string line = alphabeticLine(db, c.person.number);
        EXPECT_EQ(line, c.expected);
        // characterCount, not size(): a name such as Ödegård takes more bytes than characters, yet
        // the line must still be 40 characters.
        EXPECT_EQ(characterCount(line), kAlphabeticLineWidth);
        EXPECT_EQ(numberFromAlphabeticLine(line), c.person.number);
    }
}

// Each reader gives 0 for anything outside its own layout: a leading number after any spaces for
// ID order, the field at column 36 for alphabetic lines. A line cut off before column 36 gives 0,
// and "40000" reads as 0.
TEST(BackgroundLists, NumbersAreReadBackFromClickedLines) {
    struct Case {
        std::string line;
        int idOrder;
        int alphabetic;
    } cases[] = {
        {"12 John Smith **** ", 12, 0},
        {"  7 x", 7, 0},
        {"", 0, 0},
        {"John", 0, 0},
        {"40000 x", 0, 0},
        {columns("Ödegård Åsa    **** ", "b 1 May 1901", 321), 0, 321},
        {columns("Smith John", "", 0), 0, 0},
        {"Smith John                         ", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(numberFromIdOrderLine(c.line), c.idOrder);
        EXPECT_EQ(numberFromAlphabeticLine(c.line), c.alphabetic);
    }
}

// Letter case is ignored, also for accented capitals such as Ä. When names are otherwise equal, a
// plain letter precedes its accented form (Emond 4 before Émond 1), yet Émond Ann still precedes
// Emond Bea, so the accent only breaks a tie; after that the lower number comes first. The date
// column and the marker are compared as text, so "b" precedes "d" and an untagged name precedes
// the same name with "****".
TEST(BackgroundLists, AlphabeticOrderIgnoresLetterCaseThenUsesTheNumber) {
    struct Case {
        std::string less, greater;
    } cases[] = {
        {columns("adams John", "", 9), columns("Brown Ann", "", 1)},
        {columns("Smith John", "", 2), columns("SMITH JOHN", "", 5)},
        {columns("SMITH JOHN", "", 2), columns("Smith John", "", 5)},
        {columns("Smith John", "", 3), columns("Smith John", "", 12)},
        {columns("Ähm Ben", "", 4), columns("ähm Carl", "", 1)},
        {columns("Ähm Ben", "", 1), columns("ähm Ben", "", 4)},
        {columns("Östberg Ann", "", 4), columns("Zeller Ann", "", 1)},
        {columns("Emond Ann", "", 4), columns("Émond Ann", "", 1)},
        {columns("Émond Ann", "", 4), columns("Emond Bea", "", 1)},
        {columns("", "", 9), columns("Adams John", "", 1)},
        {columns("Smith John", "b 1900", 9), columns("Smith John", "d 1800", 1)},
        {columns("Smith John", "", 9), columns("Smith John    **** ", "", 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.less + "|" + c.greater);
        EXPECT_TRUE(alphabeticLineLess(c.less, c.greater));
        EXPECT_FALSE(alphabeticLineLess(c.greater, c.less));
        // A line is never less than itself, as std::sort and std::is_sorted require of a
        // comparator.
        EXPECT_FALSE(alphabeticLineLess(c.less, c.less));
    }
}

// Å, Ä, Ø and É sort with A, O and E, and the plain spelling of an equal name comes first;
// spellings that differ only in case fall back to the number (ÉMOND 2 before émond 11, émile 4
// before Émile 10).
TEST(BackgroundLists, AccentedNamesSortWithTheirBaseLetters) {
    // The expected order; the numbers are given out of order, so the list
    // cannot keep them by accident.
    struct Case {
        const char *surname, *forenames;
        int number;
    } cases[] = {
        {"ÅBERG", "Nils", 9},   {"adams", "john", 3},   {"ÄNGSTRÖM", "Eva", 14},
        {"EMOND", "Paul", 6},   {"ÉMOND", "Paul", 2},   {"émond", "paul", 11},
        {"Emond", "Pierre", 1}, {"Ødegård", "Åsa", 12}, {"OSTBERG", "Ann", 5},
        {"WHITE", "Emile", 13}, {"white", "émile", 4},  {"WHITE", "Émile", 10},
        {"WHITE", "Zoë", 7},    {"WRIGHT", "Ann", 15},  {"Zeller", "Ann", 8},
    };
    std::vector<Person> people;
    std::vector<int> expected;
    for (const Case &c : cases) {
        people.push_back({c.number, c.forenames, c.surname, "", "", 0});
        expected.push_back(c.number);
    }
    const Database db = databaseWith(people, 15);
    std::vector<int> numbers;
    for (const std::string &line : alphabeticLines(db))
        numbers.push_back(numberFromAlphabeticLine(line));
    EXPECT_EQ(numbers, expected);
}

TEST(BackgroundLists, AlphabeticListIsSortedAndShowsBlankSlots) {
    // Numbers 1, 2 and 5 read from a file: 3 and 4 are blank slots.
    const Database db = databaseWith({{1, "Ann", "Brown", "", "", 0},
                                      {2, "John", "Smith", "1900", "", 0},
                                      {5, "JOHN", "SMITH", "1900", "", 2},
                                      {6, "Zoe", "adams", "", "", 0},
                                      {7, "John", "Smith", "1900", "", 0}},
                                     7);
    const auto lines = alphabeticLines(db);
    std::vector<int> numbers;
    for (const std::string &line : lines)
        numbers.push_back(numberFromAlphabeticLine(line));
    // Blank names sort first (3, 4) and lowercase adams precedes Brown. 5 follows 2 and 7 because
    // its "****" marker is part of the compared text, which outranks its lower number.
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 6, 1, 2, 7, 5}));
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), alphabeticLineLess));

    // ID-order lines run one per slot from 1 to lastIndividual, so index 2 is slot 3.
    const auto idLines = idOrderLines(db);
    ASSERT_EQ(idLines.size(), 7u);
    EXPECT_EQ(idLines[2], "3  ");
    EXPECT_EQ(idLines[3], "4  ");
    EXPECT_EQ(idLines[4], "5 JOHN SMITH **** ");

    // Blank names fall in the first range of either dialog.
    auto first = alphabeticLines(db, {1, 1});
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(numberFromAlphabeticLine(first[0]), 3);
    EXPECT_EQ(numberFromAlphabeticLine(first[1]), 4);
    EXPECT_EQ(first.size(), 3u) << "blank slots and Brown";
    EXPECT_EQ(alphabeticLines(db, {2, 1}).size(), 2u);
    EXPECT_EQ(alphabeticLines(db, {1, 3}).size(), 4u) << "Smith three times and adams";
}

TEST(BackgroundLists, WholeListOrderAgreesWithTheLineComparison) {
    // Names that differ only in case or by Latin-1 letters, many duplicates.
    const char *surnames[] = {"smith",  "SMITH", "Smith", "Ödegård", "ödegård", "ÖDEGÅRD",
                              "Zeller", "",      "Ärger", "arger",   "Øst"};
    const char *forenames[] = {"Ann", "ANN", "Åsa", "åsa", ""};
    std::vector<Person> people;
    // Names cycle through the pools by (n*7)%5 and (n*13)%11, so n = 1 gets Åsa Smith. Every third
    // n is born in 1900, and tags step 0, 1, 2, 3 every five numbers (n = 5 gets 1). Slots 301 to
    // 310 stay blank.
    for (int n = 1; n <= 300; ++n)
        people.push_back({n, forenames[(n * 7) % 5], surnames[(n * 13) % 11], n % 3 ? "" : "1900",
                          "", static_cast<std::int16_t>((n / 5) % 4)});
    const Database db = databaseWith(people, 310);

    std::vector<std::string> expected;
    for (int n = 1; n <= 310; ++n)
        expected.push_back(alphabeticLine(db, n));
    // The expected list is every slot's line sorted by the comparison alone, which alphabeticLines
    // must reproduce exactly.
    std::stable_sort(expected.begin(), expected.end(), alphabeticLineLess);
    EXPECT_EQ(alphabeticLines(db), expected);

    std::vector<std::string> last;
    for (const std::string &line : expected)
        if (alphabeticLineInRange(line, {1, 3})) last.push_back(line);
    EXPECT_EQ(alphabeticLines(db, {1, 3}), last);
}

// A default Database has no slots, so both lists are empty; after clearDatabase(1) each list shows
// one blank slot numbered 1.
TEST(BackgroundLists, EmptyAndSingleBlankDatabases) {
    Database fresh;
    EXPECT_TRUE(idOrderLines(fresh).empty());
    EXPECT_TRUE(alphabeticLines(fresh).empty());
    Database opened;
    opened.clearDatabase(1);
    EXPECT_EQ(idOrderLines(opened), (std::vector<std::string>{"1  "}));
    EXPECT_EQ(alphabeticLines(opened),
              (std::vector<std::string>{"                                   1    "}));
}

// From the cases, characters before A (blank, digits, @) go to range 1 of either mode. Lowercase
// first letters, and letters after Z such as [, Þ or Ω, go to the last range. Capitals with
// accents or strokes, such as Ł or Š, go with their base letter.
TEST(BackgroundLists, SurnameRangesGoByTheFirstLetter) {
    // Which range of mode 1 (1..3) and of mode 2 (1..7) holds a surname.
    // Accented letters go with their base letter; lower case stays last.
    struct Case {
        std::string surname;
        int mode1;
        int mode2;
    } cases[] = {
        {"", 1, 1},      {"1st", 1, 1},   {"@home", 1, 1}, {"Adams", 1, 2},  {"Cole", 1, 2},
        {"Dunn", 1, 3},  {"Evans", 1, 3}, {"Fox", 2, 3},   {"Hill", 2, 3},   {"Ives", 2, 4},
        {"Lee", 2, 4},   {"Moss", 2, 5},  {"Quinn", 2, 5}, {"Reed", 3, 6},   {"Shaw", 3, 6},
        {"Tate", 3, 7},  {"Zane", 3, 7},  {"[x]", 3, 7},   {"adams", 3, 7},  {"ÉMOND", 1, 3},
        {"Ärger", 1, 2}, {"Ålund", 1, 2}, {"Öberg", 2, 5}, {"Ørsted", 2, 5}, {"Łódź", 2, 4},
        {"Šimek", 3, 6}, {"émond", 3, 7}, {"Þórr", 3, 7},  {"Ωmega", 3, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.surname);
        const Database db = databaseWith({{1, "Ann", c.surname, "", "", 0}}, 1);
        const std::string line = alphabeticLine(db, 1);
        // Mode 0 accepts every line, whatever the range number.
        EXPECT_TRUE(alphabeticLineInRange(line, {0, 1}));
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(alphabeticLineInRange(line, {1, r}), r == c.mode1);
        for (int r = 1; r <= 7; ++r)
            EXPECT_EQ(alphabeticLineInRange(line, {2, r}), r == c.mode2);
        // Mode 2 has seven ranges, so range 8 matches nothing.
        EXPECT_FALSE(alphabeticLineInRange(line, {2, 8}));
    }
}

// From the cases, range k of mode 1 covers (k−1)·2000+1 to k·2000, range 7 runs from 12001 to the
// end, and the upper bound is clipped to lastIndividual, e.g. 4001..4500 for range 3 with last
// 4500. Option k is enabled only when its first number is at most lastIndividual.
TEST(BackgroundLists, IdRangesFollowLastIndividual) {
    struct Case {
        int last;
        int range;
        std::pair<int, int> bounds;
        std::vector<bool> enabled; // options 1..7
    } cases[] = {
        {4500, 1, {1, 2000}, {true, true, true, false, false, false, false}},
        {4500, 3, {4001, 4500}, {true, true, true, false, false, false, false}},
        {4500, 4, {6001, 4500}, {true, true, true, false, false, false, false}},
        {2000, 1, {1, 2000}, {true, false, false, false, false, false, false}},
        {12000, 6, {10001, 12000}, {true, true, true, true, true, true, false}},
        {15000, 7, {12001, 15000}, {true, true, true, true, true, true, true}},
        {32767, 7, {12001, 32767}, {true, true, true, true, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.last) + " range " + std::to_string(c.range));
        Database db;
        db.makeRoomForIndividual(c.last);
        db.lastIndividual = static_cast<std::int16_t>(c.last);
        EXPECT_EQ(idRangeBounds(db, {1, c.range}), c.bounds);
        // Mode 0 ignores the range number and covers 1 to last.
        EXPECT_EQ(idRangeBounds(db, {0, c.range}), std::make_pair(1, c.last));
        std::vector<bool> enabled;
        for (int k = 1; k <= 7; ++k)
            enabled.push_back(idRangeOptionEnabled(db, k));
        EXPECT_EQ(enabled, c.enabled);
        const auto lines = idOrderLines(db, {1, c.range});
        // An inverted pair means no lines: 4500 − 6001 + 1 = −1500 becomes 0.
        const int count = std::max(0, c.bounds.second - c.bounds.first + 1);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
        if (count > 0) {
            EXPECT_EQ(numberFromIdOrderLine(lines.front()), c.bounds.first);
            EXPECT_EQ(numberFromIdOrderLine(lines.back()), c.bounds.second);
        }
    }
}

} // namespace
} // namespace kinloft
