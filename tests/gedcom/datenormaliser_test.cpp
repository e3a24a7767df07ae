/*
 * Tests three layers of date handling. parseDate reads a day, month and year from free text into a
 * CalendarDate, and the format functions print it in the stored forms. normalise turns a written
 * date into one of those forms, a GEDCOM-grammar date, "?" or "Not recognised", never longer than
 * kDateWidth. checkDate normalises a fixed-width field in place and, when the text is not
 * recognised, asks a DateCheckUi, whose answer retries, accepts, or moves the text into the notes.
 * The year and GEDCOM tables are shared between the normaliser tests and the checkDate tests, so
 * both layers must agree on which texts lead to a question.
 */
#include "gedcom/datecheck.h"
#include "gedcom/datenormaliser.h"
#include "gedcom/dateparser.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kinloft {
namespace {

// Month words can be full, three letters or "Sept", in any case; a text with no day gives day 1
// with dayWritten false, so "Mar 1900" reads as {1, 3, 1900, false}. A leading zero is dropped
// from the year, so "0850" gives 850.
TEST(DateParser, ReadsDayMonthYearInTheAcceptedOrders) {
    struct Case {
        const char *text;
        int day, month, year;
        bool dayWritten;
    } cases[] = {
        {"12/3/1900", 12, 3, 1900, true},       {"12-03-1900", 12, 3, 1900, true},
        {"12 MARCH 1900", 12, 3, 1900, true},   {"12-mar-1900", 12, 3, 1900, true},
        {"12 / Sep / 1900", 12, 9, 1900, true}, {"  5,Dec,1900 ", 5, 12, 1900, true},
        {"March 12, 1900", 12, 3, 1900, true},  {"jan 1 1900", 1, 1, 1900, true},
        {"Mar 1900", 1, 3, 1900, false},        {"september, 1900", 1, 9, 1900, false},
        {"12 Sept 1900", 12, 9, 1900, true},    {"SEPT 1900", 1, 9, 1900, false},
        {"1 JAN 100", 1, 1, 100, true},         {"1 JAN 870", 1, 1, 870, true},
        {"1/2/0850", 1, 2, 850, true},          {"1 JAN 9999", 1, 1, 9999, true},
        {"29 Feb 1904", 29, 2, 1904, true},     {"29/2/2000", 29, 2, 2000, true},
        {"31 Dec 1900", 31, 12, 1900, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto date = parseDate(c.text);
        ASSERT_TRUE(date.has_value());
        // The whole CalendarDate is compared, dayWritten included, so a day written as 1 and a day
        // put in are told apart.
        EXPECT_EQ(*date, (CalendarDate{c.day, c.month, c.year, c.dayWritten}));
    }
}

// The year's value must lie from 100 to 9999: "1 JAN 100" and "0850" are read, but "1 Jan 099" is
// 99 and "1 Jan 10000" is too large. Leap days follow the Gregorian rule, so 29 Feb is read in
// 1904 and 2000 but refused in 1900 and 1901.
TEST(DateParser, RefusesTextsThatAreNoCompleteDate) {
    // clang-format off
    const char *texts[] = {
        // No year, or no month
        "", "1900", "12/3", "12 Mar", "Mar", "1900 Mar",
        // Numbers alone in an order other than day month year
        "3/1900", "1/13/1900", "1900-03-12",
        // Years under three digits: of no certain century
        "12/3/00", "12/3/29", "12/3/99", "1 JAN 5", "1 JAN 99", "1 Jan 099", "29 Feb 00",
        "Mar 45", "1/2/3",
        // Words that are not a month, or a month run into a number
        "Septe 1900", "Marc 1900", "1st Mar 1900", "12Mar1900", "12 Mar 1900 x", "Mar Apr 1900",
        // Separators
        "12//3/1900", "/12/3/1900", "12/3/1900/", "12.3.1900", "12/3/1900?",
        // Too many parts or in the wrong place
        "12 3 1900 1", "12 1900 Mar",
        // Days and months that do not exist, years too large
        "0/3/1900", "32/1/1900", "31/4/1900", "31 Apr 1900", "29 Feb 1900", "29/2/1901",
        "13/13/1900", "1 Jan 10000",
    };
    // clang-format on
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseDate(text).has_value());
    }
}

// Each month is printed with its three-letter English abbreviation; formatMonthYear and formatYear
// leave out the day, and year 870 is printed without a leading zero.
TEST(DateParser, PrintsTheStoredFormsWithEnglishAbbreviations) {
    const char *expected[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month) {
        const CalendarDate date{7, month, 1850, true};
        EXPECT_EQ(formatDayMonthYear(date), "7 " + std::string(expected[month - 1]) + " 1850");
    }
    const CalendarDate date{1, 9, 870, false};
    EXPECT_EQ(formatMonthYear(date), "Sep 870");
    EXPECT_EQ(formatYear(date), "870");
}

// Each case gives the exact output. A second qualifier counts only when it stands on a later row
// of the qualifier table, so "bef abt" becomes "c" while "abt bef" is not read. An X in the last
// digit stands for 5 and an X in the tens digit for 50, each marked c: "187X" gives "c 1875" and
// "18x0" gives "c 1850".
TEST(DateNormaliser, NormalisesWrittenDates) {
    struct Case {
        const char *input;
        const char *expected;
    } cases[] = {
        // Plain dates and the three stored forms.
        {"12.3.1900", "12 Mar 1900"},
        {"1.3.1900", "1 Mar 1900"},
        {"1 Mar 1900", "1 Mar 1900"},
        {"Mar 1900", "Mar 1900"},
        {"March 1900", "Mar 1900"},
        {"1900", "1900"},
        {"  12 mar 1900  ", "12 Mar 1900"},
        {"Jan 1 1900", "1 Jan 1900"},
        {"870", "870"},
        // A written first day is kept however it is written.
        {"01 Mar 1900", "1 Mar 1900"},
        {"1-Mar-1900", "1 Mar 1900"},
        {"Mar 1, 1900", "1 Mar 1900"},
        // Numeric month and year: a first day is put in front to read them.
        {"3/1900", "Mar 1900"},
        {"1/1900", "Jan 1900"},
        {"3-1900", "Mar 1900"},
        {"12 1900", "Dec 1900"},
        // Qualifiers.
        {"c1900", "c 1900"},
        {"abt 1900", "c 1900"},
        {"ABOUT 1900", "c 1900"},
        {"circa 1900", "c 1900"},
        {"circ. 1900", "c 1900"},
        {"c. 1900", "c 1900"},
        {"abt. Mar 1900", "c Mar 1900"},
        {"1900?", "c 1900"},
        {"?1900", "c 1900"},
        {"187X", "c 1875"},
        {"18x0", "c 1850"},
        {"bef 12 mar 1900", "Bef 12 Mar 1900"},
        {"aft. 1900", "Aft 1900"},
        {"pre 1900", "Bef 1900"},
        {"Before 1900", "Bef 1900"},
        {"post August 1900", "Aft Aug 1900"},
        // Quarters.
        {"1QTR 1900", "c Jan 1900"},
        {"1 Q 1900", "c Jan 1900"},
        {"1st qtr 1900", "c Jan 1900"},
        {"2Q. 1900", "c Apr 1900"},
        {"3 qtr 1900", "c Jul 1900"},
        {"4 QTR 1900", "c Oct 1900"},
        // A second qualifier replaces the first, but only from later rows.
        {"Abt 1st Qtr 1900", "c Jan 1900"},
        {"bef abt 1900", "c 1900"},
        {"abt bef 1900", "Not recognised"},
        // Letter pairs are cut out before the qualifiers are looked at.
        {"23rd March 1900", "23 Mar 1900"},
        {"2nd Mar 1900", "2 Mar 1900"},
        {"Mar 12th 1900", "12 Mar 1900"},
        {"1st Aug 1900", "1 Aug 1900"},
        {"21st August 1900", "Not recognised"},
        {"around 1900", "Not recognised"},
        {"post 1900", "Not recognised"},
        {"Christmas 1900", "Not recognised"},
        // Slash rule: a "/" among the last five characters ends the date.
        {"1875/76", "c 1875"},
        {"1875/6", "c 1875"},
        {"1875/76?", "c 1875"},
        {"bef 1875/76", "c 1875"},
        {"1900/ab/c", "c 1900"},
        {"1875/76/77", "Not recognised"}, // the second search counts from the new end
        {"ab/c/", "Not recognised"},      // the search runs past the start of a short text
        {"1875/1876", "c 1875"},
        {"1875-76", "Not recognised"},
        {"31.4.1900", "Not recognised"},
        // No date known.
        {"?", "?"},
        {"unknown", "?"},
        {"Unk", "?"},
        {"UNKNOWN?", "Not recognised"},
        // Dates that do not exist.
        {"29 Feb 1900", "Not recognised"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        const std::string result = normalise(c.input);
        EXPECT_EQ(result, c.expected);
        // Every result, the "Not recognised" text included, must fit a date field of kDateWidth
        // characters.
        EXPECT_LE(result.size(), kDateWidth);
    }
}

// A year of one or two digits could be of any century: such a text is no
// date, and the slash rule no longer turns a wrong reading into a sure one.
const struct YearCase {
    // Each "Not recognised" row here is one that DateCheck.AsksAboutYearsOfNoCertainCentury
    // expects to raise a question; every other row must be written without asking.
    const char *input;
    const char *expected;
} kYearCases[] = {
    {"1/2/3/4", "Not recognised"},
    {"12/13/1900", "Not recognised"},
    {"1/2/03", "Not recognised"},
    {"12.3.05", "Not recognised"},
    {"9", "Not recognised"},
    {"45", "Not recognised"},
    {"3/45", "Not recognised"},
    {"Mar 99", "Not recognised"},
    {"abt 45", "Not recognised"},
    {"1900/12/13", "Not recognised"},
    {"1875/76", "c 1875"},
    {"850", "850"},
    {"0850", "850"},
    {"c 100", "c 100"},
    {"1/2/850", "1 Feb 850"},
    {"Sept 1900", "Sep 1900"},
    {"12 sept. 1900", "12 Sep 1900"},
    {"21st Sept 1900", "21 Sep 1900"},
};

TEST(DateNormaliser, YearsHaveThreeOrFourDigits) {
    for (const YearCase &c : kYearCases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(normalise(c.input), c.expected);
    }
}

// Dates in GEDCOM's own grammar that the stored forms do not cover stay as
// GEDCOM writes them, keywords in capitals; texts that only look like them
// are still not read. Dates the stored forms cover keep those forms.
const struct GedcomCase {
    // The same table drives DateCheck.PassesGedcomDatesWithoutAsking, which leaves out inputs too
    // long for a field.
    const char *input;
    const char *expected;
} kGedcomCases[] = {
    {"BET 1900 AND 1910", "BET 1900 AND 1910"},
    {"bet  1900 and  jun 1910", "BET 1900 AND JUN 1910"},
    {"BET 12 MAR 1900 AND 14 JUN 1910", "BET 12 MAR 1900 AND 14 JUN 1910"},
    {"FROM 1900 TO 1910", "FROM 1900 TO 1910"},
    {"from 1900", "FROM 1900"},
    {"TO 1910", "TO 1910"},
    {"EST 1900", "EST 1900"},
    {"cal 1900", "CAL 1900"},
    {"INT 1900 (from age)", "INT 1900 (from age)"},
    {"int 1900(Whitsun)", "INT 1900 (Whitsun)"},
    // A date field holds 20 characters: a longer form of a text that fits
    // one is no date there.
    {"int 5 may 1900(Whit)", "Not recognised"},
    {"@#DJULIAN@ 12 MAR 1638", "@#DJULIAN@ 12 MAR 1638"},
    {"@#djulian@ 29 feb 1700", "@#DJULIAN@ 29 FEB 1700"},
    {"@#DHEBREW@ 1 TSH 5600", "@#DHEBREW@ 1 TSH 5600"},
    {"@#DFRENCH R@ 1 VEND 12", "@#DFRENCH R@ 1 VEND 12"},
    {"ABT @#DJULIAN@ 1638", "ABT @#DJULIAN@ 1638"},
    {"12 MAR 1741/42", "12 MAR 1741/42"},
    {"Mar 1741/42", "MAR 1741/42"},
    {"bef 12 mar 1741/42", "BEF 12 MAR 1741/42"},
    {"(date phrase)", "(date phrase)"},
    {"( about the war )", "( about the war )"},
    {"500 B.C.", "500 B.C."},
    {"12 MAR 44 b.c.", "12 MAR 44 B.C."},
    // Read by the stored forms as before.
    {"ABT 1900", "c 1900"},
    {"BEF 12 MAR 1900", "Bef 12 Mar 1900"},
    {"AFT 1900", "Aft 1900"},
    {"12 MAR 1900", "12 Mar 1900"},
    {"1875/76", "c 1875"},
    {"bef 1875/76", "c 1875"},
    // No GEDCOM dual year, so the slash rule reads them as before.
    {"12 MAR 1741/43", "c 12 Mar 1741"},
    {"12 MAR 1741/42 B.C.", "c 12 Mar 1741"},
    // Not GEDCOM dates.
    {"BET 1900", "Not recognised"},
    {"BET 1900 AND", "Not recognised"},
    {"FROM 1900 TO", "Not recognised"},
    {"EST", "Not recognised"},
    {"EST 45", "Not recognised"},
    {"INT (phrase)", "Not recognised"},
    {"()", "Not recognised"},
    {"(no end", "Not recognised"},
    {"@#DJULIAN@", "Not recognised"},
    {"@#DROMAN@ 1900", "Not recognised"},
    {"@#DJULIAN@ 29 FEB 1900/01", "Not recognised"},
    {"@#DHEBREW@ 1 MAR 5600", "Not recognised"},
    {"29 FEB 1900/01", "Not recognised"},
    {"31 APR 1741/42", "Not recognised"},
    {"EST 1900 1910", "Not recognised"},
    {"ABT BEF 1900", "Not recognised"},
};

// "int 5 may 1900(Whit)" fills the field's 20 characters exactly, but its GEDCOM form "INT 5 MAY
// 1900 (Whit)" adds a blank and needs 21, so the text is not recognised.
TEST(DateNormaliser, KeepsDatesOfGedcomsOwnGrammar) {
    for (const GedcomCase &c : kGedcomCases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(normalise(c.input), c.expected);
    }
}

// Answers the date check dialog from a script and keeps what it was shown.
class ScriptedDateUi : public DateCheckUi {
public:
    // Answers are used from the front, one for each question, and every question shown is kept in
    // order for the tests to inspect.
    std::deque<DateCheckAnswer> answers;
    std::vector<DateQuestion> shown;

    DateCheckAnswer askDate(const DateQuestion &question) override {
        shown.push_back(question);
        // With no scripted answer left, a failure is recorded and the text is accepted unchanged,
        // so a run of retries still ends instead of asking forever.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected date question: " << question.question;
            return {DateCheckChoice::accept, question.text};
        }
        DateCheckAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The name appears in the birth and death questions but not in the marriage question.
constexpr const char *kName = "John /SMITH/";

// A text that normalises is written back into the field in its stored form and returned, with no
// question asked and the notes untouched.
TEST(DateCheck, StoresNormalisedDatesWithoutAsking) {
    struct Case {
        const char *stored;
        const char *written;
    } cases[] = {{"12.3.1900", "12 Mar 1900"}, {"  abt 1900  ", "c 1900"}, {"unknown", "?"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        ScriptedDateUi ui;
        FixedText<kDateWidth> field(c.stored);
        std::string notes = "Kept";
        EXPECT_EQ(checkDate(kBirthDateKind, field, notes, kName, ui), c.written);
        EXPECT_EQ(field.str(), c.written);
        EXPECT_EQ(notes, "Kept");
        EXPECT_TRUE(ui.shown.empty());
    }
}

TEST(DateCheck, AsksAboutYearsOfNoCertainCentury) {
    for (const YearCase &c : kYearCases) {
        SCOPED_TRACE(c.input);
        ScriptedDateUi ui;
        // A question is expected only for the rows that normalise to "Not recognised"; accepting
        // the input unchanged then writes it as typed.
        const bool asks = std::string(c.expected) == kDateNotRecognised;
        if (asks) ui.answers.push_back({DateCheckChoice::accept, c.input});
        FixedText<kDateWidth> field(c.input);
        std::string notes;
        const std::string written = checkDate(kBirthDateKind, field, notes, kName, ui);
        EXPECT_EQ(ui.shown.size(), asks ? 1u : 0u);
        EXPECT_EQ(written, asks ? c.input : c.expected);
        EXPECT_EQ(field.str(), written);
    }
}

TEST(DateCheck, PassesGedcomDatesWithoutAsking) {
    for (const GedcomCase &c : kGedcomCases) {
        // Texts longer than the field cannot be held by a FixedText, so those rows have no field
        // to check.
        if (std::string_view(c.input).size() > kDateWidth) continue; // no such field
        SCOPED_TRACE(c.input);
        ScriptedDateUi ui;
        const bool asks = std::string(c.expected) == kDateNotRecognised;
        if (asks) ui.answers.push_back({DateCheckChoice::accept, c.input});
        FixedText<kDateWidth> field(c.input);
        std::string notes;
        const std::string written = checkDate(kMarriageDateKind, field, notes, kName, ui);
        EXPECT_EQ(ui.shown.size(), asks ? 1u : 0u);
        // The accepted text is not compared for rows that ask, since the script just gives the
        // input back.
        if (!asks) {
            EXPECT_EQ(written, c.expected);
        }
    }
}

TEST(DateCheck, EmptyFieldsWriteNothing) {
    // An empty field, an all-blank field and one whose first byte is NUL all count as empty:
    // nothing is written and nothing is asked.
    for (const std::string &stored :
         {std::string(), std::string("    "), std::string("\0abc", 4)}) {
        ScriptedDateUi ui;
        FixedText<kDateWidth> field(stored);
        std::string notes;
        EXPECT_EQ(checkDate(kDeathDateKind, field, notes, kName, ui), "");
        EXPECT_TRUE(ui.shown.empty());
    }
}

// The question names the date kind, shows the text without its leading blank between blank lines,
// and adds "for" and the name only for birth and death dates. A retry with "25 Dec 1900" is
// normalised and stored.
TEST(DateCheck, AsksWithTheQuestionOfItsKind) {
    struct Case {
        const char *kind;
        const char *question;
    } cases[] = {
        {kBirthDateKind,
         "Birth date \r\n\nChristmas 1900\r\n\n for John /SMITH/ not recognisable!!"},
        {kDeathDateKind,
         "Death date \r\n\nChristmas 1900\r\n\n for John /SMITH/ not recognisable!!"},
        {kMarriageDateKind, "Marriage date \r\n\nChristmas 1900\r\n\n not recognisable!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        ScriptedDateUi ui;
        ui.answers.push_back({DateCheckChoice::retry, "25 Dec 1900"});
        FixedText<kDateWidth> field(" Christmas 1900");
        std::string notes;
        EXPECT_EQ(checkDate(c.kind, field, notes, kName, ui), "25 Dec 1900");
        EXPECT_EQ(field.str(), "25 Dec 1900");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0],
                  (DateQuestion{"Date Format Checking Routine", c.question,
                                "Text for retry, acceptance, or transfer ...", "Christmas 1900"}));
    }
}

// A retry that still cannot be read asks again, showing the retried text with its blanks cut. The
// following accept stores that trimmed text, and the notes are left as they were.
TEST(DateCheck, RetriesUntilTheTextIsReadOrAccepted) {
    ScriptedDateUi ui;
    ui.answers.push_back({DateCheckChoice::retry, "  Xmas Day 1900 "});
    ui.answers.push_back({DateCheckChoice::accept, " Xmas Day 1900  "});
    FixedText<kDateWidth> field("Christmas 1900");
    std::string notes = "Note";
    EXPECT_EQ(checkDate(kBirthDateKind, field, notes, kName, ui), "Xmas Day 1900");
    EXPECT_EQ(field.str(), "Xmas Day 1900");
    EXPECT_EQ(notes, "Note");
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text, "Xmas Day 1900");
    EXPECT_EQ(ui.shown[1].question,
              "Birth date \r\n\nXmas Day 1900\r\n\n for John /SMITH/ not recognisable!!");
}

// The accepted text comes back whole, 28 characters, but the field keeps only its first 20,
// "sometime during the ", and the stored text does not keep that trailing blank.
TEST(DateCheck, AcceptedTextIsWrittenWholeAndStoredToTheFieldWidth) {
    ScriptedDateUi ui;
    ui.answers.push_back({DateCheckChoice::accept, "sometime during the Boer War"});
    FixedText<kDateWidth> field("Boer War");
    std::string notes;
    EXPECT_EQ(checkDate(kDeathDateKind, field, notes, kName, ui), "sometime during the Boer War");
    EXPECT_EQ(field.str(), "sometime during the");
}

// A transfer empties the field, returns "", and adds the edited text, trimmed, to the end of the
// notes with no separator: "Soldier" + "in the war" gives "Soldierin the war".
TEST(DateCheck, TransferMovesTheTextIntoTheNotes) {
    struct Case {
        const char *kind;
        const char *stored;
        const char *edited;
        const char *notesBefore;
        const char *notesAfter;
    } cases[] = {
        {kDeathDateKind, "in the war", "in the war", "Soldier", "Soldierin the war"},
        {kMarriageDateKind, "in spring", "  in spring 1900 ", "", "in spring 1900"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        ScriptedDateUi ui;
        ui.answers.push_back({DateCheckChoice::transfer, c.edited});
        FixedText<kDateWidth> field(c.stored);
        std::string notes = c.notesBefore;
        EXPECT_EQ(checkDate(c.kind, field, notes, kName, ui), "");
        EXPECT_TRUE(field.empty());
        EXPECT_EQ(notes, c.notesAfter);
    }
}

// After one question, a retry whose text is only blanks ends with nothing written, and the field
// keeps its old text.
TEST(DateCheck, RetryingAnEmptiedTextWritesNothingAndKeepsTheField) {
    ScriptedDateUi ui;
    ui.answers.push_back({DateCheckChoice::retry, "   "});
    FixedText<kDateWidth> field("Christmas 1900");
    std::string notes;
    EXPECT_EQ(checkDate(kBirthDateKind, field, notes, kName, ui), "");
    EXPECT_EQ(field.str(), "Christmas 1900");
    EXPECT_EQ(ui.shown.size(), 1u);
}

// Each line-break character becomes a blank, so "\r\n" gives two ("Christmas  1900") and "\n"
// gives one. Both calls use the same script in turn, and the transferred "at sea" goes after
// "Sailor ".
TEST(DateCheck, LineBreaksTypedIntoTheDialogBecomeBlanks) {
    ScriptedDateUi ui;
    ui.answers.push_back({DateCheckChoice::accept, "Christmas\r\n1900"});
    ui.answers.push_back({DateCheckChoice::transfer, "at\nsea"});
    FixedText<kDateWidth> field("Christmas 1900");
    std::string notes = "Sailor ";
    EXPECT_EQ(checkDate(kBirthDateKind, field, notes, kName, ui), "Christmas  1900");
    FixedText<kDateWidth> death("lost");
    EXPECT_EQ(checkDate(kDeathDateKind, death, notes, kName, ui), "");
    EXPECT_EQ(notes, "Sailor at sea");
}

} // namespace
} // namespace kinloft
