/*
 * Tests the screen form of the descendants chart. screenChart walks down from a subject with a
 * DescendantWalk and returns text lines; screenDateText builds the date part of one entry;
 * countChartNames and listLengthQuestion size a chart before it is printed. Each test builds a
 * small Database, changes one field or option from defaultOptions, and compares whole line lists
 * or single indexed lines, so the order in which the walk visits persons is part of what is
 * checked. One walk object is reused across several runs in the list-limit test, which first
 * checks that it is no longer running.
 */
#include "charts/compactchart.h"

#include "chartfamilies.h"
#include "charts/charttexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;
using test::defaultOptions;
using Lines = std::vector<std::string>;

// Fails the current test unless the walk reached its natural end, so any expected list compared
// through this helper is the whole chart and not a cut one; the capacity tests call screenChart
// directly for that reason.
Lines chartLines(const Database &db, std::int16_t subject, const Options &options) {
    DescendantWalk walk;
    const ScreenChart chart = screenChart(db, options, walk, subject);
    EXPECT_EQ(chart.end, ScreenChartEnd::complete);
    return chart.lines;
}

// Uses the same defaults as chartfamilies.h, with the Courier New font set after the reset.
Lines chartLines(const Database &db, std::int16_t subject) {
    return chartLines(db, subject, defaultOptions());
}

TEST(CompactChartScreen, LinesWithBarsNumbersDatesAndMarriages) {
    // Both spouse lines of a twice-married person carry 1 and 2 after the
    // symbol, Alice's single marriage none; children sharing their father's
    // surname show forenames only, a spouse always his surname.
    EXPECT_EQ(chartLines(test::smithFamily(), 1),
              (Lines{"", "|- John Smith [1] 1900-1970", "   m1 1924 Mary Jones [2] 1902-",
                     "  .   |- Alice [4] 1925-", "  .   |  m 1950 Carl White [6] d 1990",
                     "  .   |     |- Dora [7] ", "  .   |- Bob [5] ", "   m2 Ann Brown [3] ",
                     "      |- Evan [8] "}));
}

// Person 7 is a spouse in no family, so the chart stops after her own line; the trailing blank
// after [7] is the place of the empty date text.
TEST(CompactChartScreen, SubjectWithoutMarriagesShowsTheEmptyLineAndOnePersonLine) {
    EXPECT_EQ(chartLines(test::smithFamily(), 7), (Lines{"", "|- Dora White [7] "}));
    // A subject is always shown with the surname.
    EXPECT_EQ(chartLines(test::smithFamily(), 4),
              (Lines{"", "|- Alice Smith [4] 1925-", "   m 1950 Carl White [6] d 1990",
                     "      |- Dora [7] "}));
}

TEST(CompactChartScreen, MarriagePartBySymbolDateAndOption) {
    struct Case {
        const char *symbol;
        const char *date;
        double showMarriageDates;
        const char *spouseLine;
    } cases[] = {
        {"m", "1950", 1, "   m 1950 Carl White [6] d 1990"},
        {"+", "1950", 1, "   + m 1950 Carl White [6] d 1990"},
        {"m", "", 1, "   m Carl White [6] d 1990"},
        {"+", "   ", 1, "   + Carl White [6] d 1990"},
        {"m", "1950", 0, "   m Carl White [6] d 1990"},
        {"~", "1950", 0, "   ~ Carl White [6] d 1990"},
        {"married", " 3 Jun 1950", 1, "   married m 3 Jun 1950 Carl White [6] d 1990"},
    };
    // From the cases: a symbol other than "m" is followed by an extra "m" before a shown date,
    // while a blank or all-space date, or showMarriageDates 0, drops both the date and that extra
    // "m"; a date with a leading blank still leaves a single gap after the "m".
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + "/" + c.date);
        Database db = test::smithFamily();
        db.family(3).marriageDate = c.date;
        Options options = defaultOptions();
        options.setText(slot::marriageSymbol, c.symbol);
        options.setNumber(slot::showMarriageDates, c.showMarriageDates);
        EXPECT_EQ(chartLines(db, 4, options).at(2), c.spouseLine);
    }
    // A date whose first character is NUL counts as empty.
    Database db = test::smithFamily();
    // Built with an explicit length of 2 so the string really holds a NUL followed by 'x'; a plain
    // literal would stop at the NUL and give an empty string, which would not exercise the
    // first-character rule.
    db.family(3).marriageDate = std::string("\0x", 2);
    EXPECT_EQ(chartLines(db, 4).at(2), "   m Carl White [6] d 1990");
}

TEST(CompactChartScreen, DateTextByWhatIsPresent) {
    struct Case {
        const char *birth;
        const char *death;
        double showDates;
        const char *text;
    } cases[] = {{"1900", "1970", 1, "1900-1970"}, {"1900", "", 1, "1900-"},
                 {"", "1970", 1, "d 1970"},        {"", "", 1, ""},
                 {"1900", "1970", 0, ""},          {"ABT 1900  ", "", 1, "ABT 1900-"}};
    // Trailing blanks of the birth date are dropped before the dash ("ABT 1900  " gives "ABT
    // 1900-"); a death date alone takes a "d " prefix and no dash; showDates 0 empties the text
    // whatever the dates hold.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.birth) + "/" + c.death);
        Individual ind;
        ind.birthDate = c.birth;
        ind.deathDate = c.death;
        Options options = defaultOptions();
        options.setNumber(slot::showDates, c.showDates);
        EXPECT_EQ(screenDateText(ind, options), c.text);
    }
}

TEST(CompactChartScreen, SurnamesRepeatedOnlyWhereTheyDifferFromTheFathers) {
    Database db = test::smithFamily();
    // Compared case-sensitively at full width.
    db.individual(5).surname = "SMITH";
    Options options = defaultOptions();
    Lines lines = chartLines(db, 1, options);
    EXPECT_EQ(lines.at(3), "  .   |- Alice [4] 1925-");
    EXPECT_EQ(lines.at(6), "  .   |- Bob SMITH [5] ");

    options.setNumber(slot::repeatSurnames, 1);
    lines = chartLines(db, 1, options);
    EXPECT_EQ(lines.at(3), "  .   |- Alice Smith [4] 1925-");
    EXPECT_EQ(lines.at(5), "  .   |     |- Dora White [7] ");
}

TEST(CompactChartScreen, ChildrenOfAMotherAreComparedWithHerHusbandsSurname) {
    Database db;
    addPerson(db, 1, "Mother", "Alone", 'F');
    addPerson(db, 2, "Child", "Alone", 'M');
    addPerson(db, 3, "Dad", "Hart", 'M');
    addPerson(db, 4, "Kid", "Hart", 'F');
    // Husband 0 names no person, so this first marriage of person 1 has no partner, yet its child
    // still gets a line and keeps "Alone"; in family 2 child 4 shares Hart with husband 3 and
    // shows the forename only.
    addFamily(db, 1, 0, 1, {2}).marriageDate = "1930";
    addFamily(db, 2, 3, 1, {4});
    // Without a partner the spouse line ends after the marriage part, and
    // a blank father surname matches nobody.
    EXPECT_EQ(chartLines(db, 1),
              (Lines{"", "|- Mother Alone [1] ", "   m1 1930 ", "  .   |- Child Alone [2] ",
                     "   m2 Dad Hart [3] ", "      |- Kid [4] "}));
}

TEST(CompactChartScreen, NoteLinesAreCutTo30CharactersUnderTheirOwnPrefix) {
    Database db = test::smithFamily();
    // This note is 45 characters and is cut to its first 30, "Emigrated to Canada in 1950 wi".
    db.individual(4).treeNote = "Emigrated to Canada in 1950 with her family";
    db.individual(6).treeNote = "Carpenter";
    db.individual(5).treeNote = "Bob's note";
    // Each note line follows its owner's line: Alice's after hers, Carl's after his spouse line.
    // The bar stays in the prefix while a sibling follows, which is why Bob's note, the last
    // child's, has "  .     " without it.
    EXPECT_EQ(chartLines(db, 1),
              (Lines{"", "|- John Smith [1] 1900-1970", "   m1 1924 Mary Jones [2] 1902-",
                     "  .   |- Alice [4] 1925-", "  .   |  Emigrated to Canada in 1950 wi",
                     "  .   |  m 1950 Carl White [6] d 1990", "  .   |  Carpenter",
                     "  .   |     |- Dora [7] ", "  .   |- Bob [5] ", "  .     Bob's note",
                     "   m2 Ann Brown [3] ", "      |- Evan [8] "}));
    Options options = defaultOptions();
    options.setNumber(slot::showNotes, 0);
    // With notes off the three note lines go, leaving the nine lines of the first test.
    EXPECT_EQ(chartLines(db, 1, options).size(), 9u);
}

TEST(CompactChartScreen, TagMarksAndHiddenDescendants) {
    struct Case {
        std::int16_t subject;
        std::int16_t tagged;
        std::int16_t tags;
        Lines expected;
    } cases[] = {
        // Hiding the subject leaves only the subject's line.
        {1, 1, kTagHideDescendants, {"", "|- John Smith [1] 1900-1970 > "}},
        {7, 7, kTagHighlight, {"", "|- Dora White [7]  **** "}},
        {7, 7, kTagHighlight | kTagHideDescendants, {"", "|- Dora White [7]  ****> "}},
        // A hidden spouse loses only that marriage's children.
        {1,
         2,
         kTagHideDescendants,
         {"", "|- John Smith [1] 1900-1970", "   m1 1924 Mary Jones [2] 1902- > ",
          "   m2 Ann Brown [3] ", "      |- Evan [8] "}},
        // A hidden child keeps its line and loses its marriages.
        {1,
         4,
         kTagHideDescendants,
         {"", "|- John Smith [1] 1900-1970", "   m1 1924 Mary Jones [2] 1902-",
          "  .   |- Alice [4] 1925- > ", "  .   |- Bob [5] ", "   m2 Ann Brown [3] ",
          "      |- Evan [8] "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tagged);
        Database db = test::smithFamily();
        // Each case starts from an untagged family and sets one person's tags. A hidden person's
        // line ends in " > ", a highlight adds " **** " after the date text, and both together
        // give "****> ".
        db.individual(c.tagged).printTags = c.tags;
        EXPECT_EQ(chartLines(db, c.subject), c.expected);
    }
}

TEST(CompactChartScreen, DescendantsWhoMarriedEachOtherAreShownOnce) {
    const Database db = test::cousinsWhoMarried();
    // Hope (8) is reached twice, as Gary's wife under Carl and as Dina's daughter. Family 4 is
    // drawn in full the first time; the second time only Gary's spouse line is written, marked as
    // a reference, and Ivan is left out.
    const Lines lines = chartLines(db, 1);
    EXPECT_EQ(lines,
              (Lines{"", "|- Adam Grey [1] ", "   m Beth Grey [2] ", "      |- Carl [3] ",
                     "      |  m Emma Hill [5] ", "      |     |- Gary [7] ",
                     "      |        m Hope Lamb [8] ", "      |           |- Ivan [9] ",
                     "      |- Dina [4] ", "         m Fred Lamb [6] ", "            |- Hope [8] ",
                     "               m Gary Grey [7]  (see above)"}));

    // With repeated branches shown in full the children appear twice.
    Options options = defaultOptions();
    options.setNumber(81, 1);
    const Lines full = chartLines(db, 1, options);
    // The full form adds exactly one line: Ivan under the second family-4 spouse line, which no
    // longer carries the reference.
    EXPECT_EQ(full.size(), lines.size() + 1);
    EXPECT_EQ(full.back(), "                  |- Ivan [9] ");
    EXPECT_EQ(full.at(11), "               m Gary Grey [7] ");
}

TEST(CompactChartScreen, SeeAboveGoesOnTheSpousesNoteLineAndEvenBelowTheGenerationLimit) {
    Database db = test::cousinsWhoMarried();
    db.individual(7).treeNote = "Twin";
    Options options = defaultOptions();
    options.setNumber(slot::maxGenerations, 3);
    const Lines lines = chartLines(db, 1, options);
    // Generation 4 (Ivan) is cut, yet the repeated family is still marked.
    for (const std::string &line : lines)
        EXPECT_EQ(line.find("[9]"), std::string::npos) << line;
    // Because Gary has a note, the reference joins that note line, the last line, and the spouse
    // line just above it stays plain.
    EXPECT_EQ(lines.back(), "               Twin (see above)");
    EXPECT_EQ(lines.at(lines.size() - 2), "               m Gary Grey [7] ");
}

TEST(CompactChartScreen, AFullListKeepsTheLinesSoFar) {
    DescendantWalk walk;
    const ScreenChart chart =
        screenChart(test::smithFamily(), defaultOptions(), walk, 1, /*lineCapacity=*/4);
    // A capacity of 4 stops after four lines, which are the first four of the complete chart of
    // person 1, and the end is reported as listFull instead of complete.
    EXPECT_EQ(chart.end, ScreenChartEnd::listFull);
    EXPECT_EQ(chart.lines, (Lines{"", "|- John Smith [1] 1900-1970",
                                  "   m1 1924 Mary Jones [2] 1902-", "  .   |- Alice [4] 1925-"}));
}

// Siblings who marry for 24 generations, shown with every repeated branch
// in full: about 2^25 lines. The chart and the count stop at the list's
// limit, having walked no further.
TEST(CompactChartScreen, RepeatedBranchesStopAtTheListLimit) {
    const Database db = test::siblingsWhoMarry(25);
    Options options = defaultOptions();
    options.setNumber(slot::maxGenerations, 24);
    options.setNumber(slot::showRepeatedBranches, 1);
    DescendantWalk walk;
    const ScreenChart chart = screenChart(db, options, walk, 1);
    EXPECT_EQ(chart.end, ScreenChartEnd::listFull);
    // The list stops at exactly kChartLineLimit lines; the walk has finished, so the same walk
    // object can serve the counts that follow.
    ASSERT_EQ(chart.lines.size(), kChartLineLimit);
    EXPECT_EQ(chart.lines[1], "|- Son 1 Kin [1] ");
    EXPECT_FALSE(walk.isRunning());
    // Counting stops at the same limit, and a fifth argument of 10 lowers the limit to 10.
    EXPECT_EQ(countChartNames(db, options, walk, 1), kChartLineLimit);
    EXPECT_EQ(countChartNames(db, options, walk, 1, 10), 10u);

    // Without the repeats the same family fits easily: each family once.
    options.setNumber(slot::showRepeatedBranches, 0);
    // A third run on the same walk; without repeats the chart reaches its natural end well within
    // the list limit.
    const ScreenChart once = screenChart(db, options, walk, 1);
    EXPECT_EQ(once.end, ScreenChartEnd::complete);
    EXPECT_LT(once.lines.size(), 100u);
}

TEST(CompactChartScreen, ASubjectThatIsNoIndividualGivesTheEmptyLineOnly) {
    // Subject 0 and an unknown 99 both yield only the empty first line, and still end complete
    // since chartLines checks that.
    EXPECT_EQ(chartLines(test::smithFamily(), 0), Lines{""});
    EXPECT_EQ(chartLines(test::smithFamily(), 99), Lines{""});
}

TEST(CompactChartCount, CountsPersonsAndRealSpousesFollowingEveryMarriage) {
    Database db = test::smithFamily();
    DescendantWalk walk;
    const Options options = defaultOptions();
    // Persons 1, 4, 5, 7 and 8 and spouses 2, 3 and 6.
    EXPECT_EQ(countChartNames(db, options, walk, 1), 8u); // 5 persons, 3 spouses
    // Tags do not count.
    db.individual(1).printTags = kTagHideDescendants;
    EXPECT_EQ(countChartNames(db, options, walk, 1), 8u);
    // The children of a repeated family are counted once.
    EXPECT_EQ(countChartNames(test::cousinsWhoMarried(), options, walk, 1), 11u);
    // A spouse 0 does not count.
    Database alone;
    addPerson(alone, 1, "Mother", "Alone", 'F');
    addPerson(alone, 2, "Child", "Alone", 'M');
    addFamily(alone, 1, 0, 1, {2});
    // Family 1 has husband 0, so only the mother and the child are counted.
    EXPECT_EQ(countChartNames(alone, options, walk, 1), 2u);
}

TEST(CompactChartCount, ListLengthQuestionFrom51Names) {
    // Fifty names give no question; the count is written into the text as given.
    EXPECT_FALSE(listLengthQuestion(50));
    const std::optional<Question> question = listLengthQuestion(51);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title, "List length warning!");
    EXPECT_EQ(question->text, "Listing will include about 51 names.  OK to continue?");
    EXPECT_EQ(question->icon, MessageIcon::information);
    EXPECT_EQ(question->buttons, Buttons::yesNo);
}

} // namespace
} // namespace kinloft
