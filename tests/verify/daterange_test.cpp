/*
 * Checks the date reader: dayNumber and civilDate convert between calendar dates and a count of
 * days with 1 Jan 1970 as day 0, and addYears and addMonths move a day while holding to the
 * month's end. dateRange turns a date's text into its earliest and latest possible days, with an
 * open end given as kNoEarliestDay or kNoLatestDay and an optional second argument setting circa's
 * reach in years. Texts naming no span give no value, and the fuzz corpora are replayed to check
 * that every span runs forwards.
 */
#include "verify/daterange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kinloft {
namespace {

int d(int year, int month, int day) {
    return dayNumber(year, month, day);
}

TEST(DateRange, DayNumbersRoundTrip) {
    EXPECT_EQ(d(1970, 1, 1), 0);
    // 1900 is a century year not divisible by 400, so only 2000 has a 29 Feb between these pairs.
    EXPECT_EQ(d(1900, 3, 1) - d(1900, 2, 28), 1); // 1900 is no leap year
    EXPECT_EQ(d(2000, 3, 1) - d(2000, 2, 28), 2);
    // Round trips through the first Gregorian day, year 1, year 9999 and a leap day in a leap
    // century.
    for (int day : {d(1582, 10, 15), d(1, 1, 1), d(9999, 12, 31), d(1600, 2, 29)})
        EXPECT_EQ(dayNumber(civilDate(day).year, civilDate(day).month, civilDate(day).day), day);
    // A day missing from the target month falls back to its last day: 29 Feb 1904 plus 13 years
    // and 31 Jan plus one month both give 28 Feb, and 8 months back from May 1900 crosses into
    // 1899.
    EXPECT_EQ(addYears(d(1904, 2, 29), 13), d(1917, 2, 28));
    EXPECT_EQ(addMonths(d(1900, 1, 31), 1), d(1900, 2, 28));
    EXPECT_EQ(addMonths(d(1900, 5, 10), -8), d(1899, 9, 10));
    EXPECT_EQ(addYears(kNoLatestDay, 5), kNoLatestDay);
    EXPECT_EQ(dayText(d(1900, 3, 12)), "12 Mar 1900");
}

TEST(DateRange, EveryStoredForm) {
    // Year 0 can mark an open end because no case below falls in it.
    constexpr int open = 0; // stands for an open end below
    struct Case {
        const char *text;
        CivilDate earliest; // year 0: the open end
        CivilDate latest;
    };
    // Circa widens by five years each side when no reach is given: c 1900 runs 1895 to 1905, and c
    // 12 Mar 1900 from 12 Mar 1895 to 12 Mar 1905. A dual year 1699/00 runs 25 Mar 1699 to 24 Mar
    // 1700, so 12 Feb lands in 1700 and 12 May in 1699. Julian dates move ten days on in 1582 and
    // at the start of 1700, eleven by its end, and the calendar escape covers only the date it
    // precedes.
    const Case cases[] = {
        // The normaliser's forms.
        {"12 Mar 1900", {1900, 3, 12}, {1900, 3, 12}},
        {"Mar 1900", {1900, 3, 1}, {1900, 3, 31}},
        {"Feb 1904", {1904, 2, 1}, {1904, 2, 29}},
        {"1900", {1900, 1, 1}, {1900, 12, 31}},
        {"c 1900", {1895, 1, 1}, {1905, 12, 31}},
        {"c 12 Mar 1900", {1895, 3, 12}, {1905, 3, 12}},
        {"Bef 12 Mar 1900", {open, 0, 0}, {1900, 3, 11}},
        {"Bef 1900", {open, 0, 0}, {1899, 12, 31}},
        {"Aft 1900", {1901, 1, 1}, {open, 0, 0}},
        {"Aft Mar 1900", {1900, 4, 1}, {open, 0, 0}},
        {"c Apr 1900", {1895, 4, 1}, {1905, 4, 30}}, // a quarter, stored as circa
        // Typed, before the normaliser has seen them.
        {"12/3/1900", {1900, 3, 12}, {1900, 3, 12}},
        {"12.3.1900", {1900, 3, 12}, {1900, 3, 12}},
        {"12-march-1900", {1900, 3, 12}, {1900, 3, 12}},
        {"March 12, 1900", {1900, 3, 12}, {1900, 3, 12}},
        {"sept 1900", {1900, 9, 1}, {1900, 9, 30}},
        {"abt. 1900", {1895, 1, 1}, {1905, 12, 31}},
        {"circa 1900", {1895, 1, 1}, {1905, 12, 31}},
        {"c1900", {1895, 1, 1}, {1905, 12, 31}},
        {"1900?", {1895, 1, 1}, {1905, 12, 31}},
        {"before 1900", {open, 0, 0}, {1899, 12, 31}},
        {"1QTR 1900", {1900, 1, 1}, {1900, 3, 31}},
        {"4 Q 1900", {1900, 10, 1}, {1900, 12, 31}},
        // GEDCOM's own forms.
        {"12 MAR 1900", {1900, 3, 12}, {1900, 3, 12}},
        {"ABT 1900", {1895, 1, 1}, {1905, 12, 31}},
        {"EST 1900", {1895, 1, 1}, {1905, 12, 31}},
        {"CAL 1900", {1895, 1, 1}, {1905, 12, 31}},
        {"BEF 1900", {open, 0, 0}, {1899, 12, 31}},
        {"AFT 12 MAR 1900", {1900, 3, 13}, {open, 0, 0}},
        {"BET 1900 AND 1905", {1900, 1, 1}, {1905, 12, 31}},
        {"BET MAR 1900 AND 4 JUN 1900", {1900, 3, 1}, {1900, 6, 4}},
        {"BET 1905 AND 1900", {1900, 1, 1}, {1905, 12, 31}}, // written the wrong way round
        {"FROM 1900 TO 1910", {1900, 1, 1}, {1910, 12, 31}},
        {"FROM 1900", {1900, 1, 1}, {open, 0, 0}},
        {"TO 1910", {open, 0, 0}, {1910, 12, 31}},
        {"INT 1900 (the year of the flood)", {1900, 1, 1}, {1900, 12, 31}},
        {"1699/00", {1699, 3, 25}, {1700, 3, 24}},
        {"12 FEB 1699/00", {1700, 2, 12}, {1700, 2, 12}},
        {"12 MAY 1699/00", {1699, 5, 12}, {1699, 5, 12}},
        {"@#DGREGORIAN@ 12 MAR 1900", {1900, 3, 12}, {1900, 3, 12}},
        // Julian 4 Oct 1582 was the day before Gregorian 15 Oct 1582.
        {"@#DJULIAN@ 4 OCT 1582", {1582, 10, 14}, {1582, 10, 14}},
        {"@#DJULIAN@ 1700", {1700, 1, 11}, {1701, 1, 11}},
        {"BET @#DJULIAN@ 1 JAN 1700 AND 1701", {1700, 1, 11}, {1701, 12, 31}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateRange> range = dateRange(c.text);
        ASSERT_TRUE(range.has_value());
        // The year-0 marker maps to the sentinel for that end; otherwise the expected date becomes
        // a day number.
        const int earliest = c.earliest.year == open ? kNoEarliestDay
                                                     : d(c.earliest.year, c.earliest.month, c.earliest.day);
        const int latest = c.latest.year == open ? kNoLatestDay
                                                 : d(c.latest.year, c.latest.month, c.latest.day);
        EXPECT_EQ(range->earliest, earliest) << dayText(range->earliest);
        EXPECT_EQ(range->latest, latest) << dayText(range->latest);
    }
}

// Unknown words, impossible dates, two-digit years, half-written ranges, other calendars and text
// after a date all give no value rather than a guessed span.
TEST(DateRange, NoSpanIsNoGuess) {
    for (const char *text :
         {"", "  ", "?", "UNKNOWN", "Unk", "Not recognised", "Christmas 1900", "(in the war)",
          "31 Feb 1900", "12 3 00", "90", "3/12", "BET 1900", "BET 1900 AND", "FROM 1900 TO",
          "@#DHEBREW@ 5660", "@#DFRENCH R@ 1 VEND 8", "1875/80", "Bef", "c", "Abt 1st Qtr 1900",
          "13/13/1900", "Mar 12 1900 1901", "1900 AD"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(dateRange(text).has_value());
    }
}

TEST(DateRange, CircaReachIsASetting) {
    // Reach 0 leaves the plain year; 10 widens ABT 1900 to 1890 through 1910.
    EXPECT_EQ(dateRange("c 1900", 0), (DateRange{d(1900, 1, 1), d(1900, 12, 31)}));
    EXPECT_EQ(dateRange("ABT 1900", 10), (DateRange{d(1890, 1, 1), d(1910, 12, 31)}));
}

// The fuzz corpora of this reader and of the date normaliser, under the
// test build's sanitizers: every span read runs forwards.
TEST(DateRange, FuzzCorporaGiveSpansThatRunForwards) {
    // The count makes the test fail if the corpus folders hold fewer than 20 files;
    // directory_iterator throws if a folder is missing.
    int replayed = 0;
    for (const char *corpus : {"daterange", "datenormaliser"}) {
        const std::filesystem::path folder =
            std::filesystem::path(KINLOFT_SOURCE_DIR) / "fuzz" / "corpus" / corpus;
        for (const auto &entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
            SCOPED_TRACE(text);
            // Each text is read with no reach, the default one and a wide one, so widening must
            // not turn a span backwards.
            for (int circa : {0, 5, 50})
                if (const std::optional<DateRange> range = dateRange(text, circa))
                    EXPECT_LE(range->earliest, range->latest);
            ++replayed;
        }
    }
    EXPECT_GE(replayed, 20);
}

} // namespace
} // namespace kinloft
