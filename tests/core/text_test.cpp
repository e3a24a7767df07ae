// The text helpers every subsystem leans on, as tables of cases.

#include "core/mediumdate.h"
#include "core/savefilechoice.h"
#include "core/text.h"
#include "core/unicodecase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kinloft {
namespace {

// Each row gives raw bytes, whether isValidUtf8 accepts them, and what decodeFileText returns.
// Where the check fails, the expected text maps every byte to one character of its own, so a
// refused sequence comes back as several characters rather than being dropped. Valid input,
// including a four-byte character and the empty string, comes back unchanged.
TEST(Text, Utf8CheckAndWindows1252Decoding) {
    struct Case {
        std::string bytes;
        bool valid;
        std::string decoded; // decodeFileText
    };
    const Case cases[] = {
        {"plain", true, "plain"},
        {"\xEF\xBB\xBF" "Zoë", true, "Zoë"},   // byte order mark dropped
        {"Zo\xEB", false, "Zoë"},               // Windows-1252 e-diaeresis
        {"\x80 \x81", false, "€ \xC2\x81"},     // unassigned code kept as C1 control
        {"\xC0\xAF", false, "À¯"},              // overlong form refused
        {"\xED\xA0\x80", false, "í\xC2\xA0€"},  // surrogate refused
        {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
        {"", true, ""},
    };
    for (const Case &c : cases) {
        // The trace puts the row's input into any failure message, and EXPECT rather than ASSERT
        // lets the remaining rows run after one fails.
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
        EXPECT_EQ(decodeFileText(c.bytes), c.decoded);
    }
}

// Counts are in characters: "ÉmileZ" is 7 bytes but 6 characters, so leftCharacters(…, 2) gives
// "Ém" (3 bytes) and charactersFrom(…, 2) gives "ileZ". fitToWidth returns exactly 4 characters,
// cutting "ÉmileZ" to "Émil" and padding "abc" with one blank. Each of the three CJK characters
// counts as one, so that row is padded too.
TEST(Text, WidthsCountCharactersNotBytes) {
    struct Case {
        std::string text;
        std::size_t characters;
        std::string left2;
        std::string from2;
        std::string fitted4;
    };
    const Case cases[] = {
        {"abc", 3, "ab", "c", "abc "},
        {"ÉmileZ", 6, "Ém", "ileZ", "Émil"},
        {"日本語", 3, "日本", "語", "日本語 "},
        {"", 0, "", "", "    "},
        {"a", 1, "a", "", "a   "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(characterCount(c.text), c.characters);
        EXPECT_EQ(leftCharacters(c.text, 2), c.left2);
        EXPECT_EQ(charactersFrom(c.text, 2), c.from2);
        EXPECT_EQ(fitToWidth(c.text, 4), c.fitted4);
    }
    // É takes two bytes, so character 1 starts at byte 2. Any index past the end gives the byte
    // length, 6.
    EXPECT_EQ(byteOffsetOfCharacter("Émile", 1), 2u);
    EXPECT_EQ(byteOffsetOfCharacter("Émile", 99), 6u);
    // Long runs of plain letters before, between and after letters of two,
    // three and four bytes, and a stray continuation byte: every offset as
    // counting one byte at a time gives it.
    const std::string mixed = std::string(13, 'a') + "é" + std::string(9, 'b') + "語" +
                              std::string(17, 'c') + "\xF0\x9F\x98\x80" + "\x80" + std::string(8, 'd');
    // expected is a reference offset. Each step moves past one lead byte and then over every
    // following byte whose top two bits are 10.
    std::size_t expected = 0;
    // The loop runs two indices past the last character. The guard stops expected at mixed.size(),
    // so those extra indices must also report the byte length.
    for (std::size_t index = 0; index <= characterCount(mixed) + 2; ++index) {
        EXPECT_EQ(byteOffsetOfCharacter(mixed, index), expected) << index;
        if (expected < mixed.size())
            do
                ++expected;
            // The stray \x80 after the four-byte character also has top bits 10, so it is counted
            // as part of that character rather than as one of its own.
            while (expected < mixed.size() &&
                   (static_cast<unsigned char>(mixed[expected]) & 0xC0) == 0x80);
    }
}

// upperAscii changes only a–z, so "émile" gives "éMILE". upperLatin and lowerLatin also map the
// accented Latin-1 letters. ß, ÷ and ÿ pass through all three unchanged.
TEST(Text, TrimmingAndLetterCase) {
    EXPECT_EQ(rightTrimmed(" a b \t "), " a b");
    EXPECT_EQ(leftTrimmed(" \ta b "), "a b ");
    EXPECT_EQ(trimmed("  \t "), "");
    struct Case {
        std::string text, upperAscii, upperLatin, lowerLatin;
    };
    const Case cases[] = {
        {"smith", "SMITH", "SMITH", "smith"},
        {"émile", "éMILE", "ÉMILE", "émile"},
        {"ÅBERG", "ÅBERG", "ÅBERG", "åberg"},
        {"ß÷ÿ", "ß÷ÿ", "ß÷ÿ", "ß÷ÿ"}, // no single upper case, a sign, outside the range
        {"Zoë 1", "ZOë 1", "ZOË 1", "zoë 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(upperAscii(c.text), c.upperAscii);
        EXPECT_EQ(upperLatin(c.text), c.upperLatin);
        EXPECT_EQ(lowerLatin(c.text), c.lowerLatin);
    }
    EXPECT_TRUE(equalsIgnoringAsciiCase("Head", "HEAD"));
}

// Upper-casing reaches past Latin-1, into Polish, Cyrillic and Greek letters, with the Greek final
// sigma giving Σ. Hebrew and digits are kept as they are. Invalid bytes, \xFF and a lone \xC3 with
// no continuation, are copied through while the letters around them are still upper-cased.
TEST(Text, UnicodeUpperCaseKeepsEveryCharacter) {
    const struct {
        std::string text, upper;
    } cases[] = {
        {"Zieliński", "ZIELIŃSKI"},
        {"Зыков", "ЗЫКОВ"},
        {"Παπαδόπουλος", "ΠΑΠΑΔΌΠΟΥΛΟΣ"},
        {"Weiß ÿ", "WEIß Ÿ"}, // ß has no one-letter capital; ÿ's lies outside Latin-1
        {"łódź", "ŁÓDŹ"},
        {"כהן 12", "כהן 12"},
        {std::string("a\xFF\xC3" "b"), std::string("A\xFF\xC3" "B")}, // broken UTF-8 kept
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(upperUnicode(c.text), c.upper);
    }
    EXPECT_FALSE(equalsIgnoringAsciiCase("Head", "HEADS"));
}

// leadingNumber skips leading blanks and reads digits up to the first non-digit, so "1e2" gives 1
// and "0.6" gives 0. It takes no sign: "-3" gives 0 and sets no digits. leadingValue reads sign,
// fraction and exponent. isNumericText holds only when the whole text is a number, so "  7 cats"
// is false.
TEST(Text, NumbersReadFromText) {
    struct Case {
        std::string text;
        long long leading;
        bool digits;
        double value;
        bool numeric;
    };
    const Case cases[] = {
        {"42", 42, true, 42, true},
        {"  7 cats", 7, true, 7, false},
        {"-3", 0, false, -3, true},
        {"0.6", 0, true, 0.6, true},
        {"1e2", 1, true, 100, true},
        {"abc", 0, false, 0, false},
        {"", 0, false, 0, false},
        {"99999999999999999999", -1, true, 1e20, true}, // -1: above 32767, never wrapped
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        bool digits = false;
        const long long leading = leadingNumber(c.text, &digits);
        // A negative expected value marks the overflow row, where only a lower bound is checked.
        if (c.leading >= 0)
            EXPECT_EQ(leading, c.leading);
        else
            EXPECT_GT(leading, 32767);
        EXPECT_EQ(digits, c.digits);
        EXPECT_DOUBLE_EQ(leadingValue(c.text), c.value);
        EXPECT_EQ(isNumericText(c.text), c.numeric);
    }
    // Round trip with exact comparison: formatNumber must write enough digits for leadingValue to
    // give back the same double, including values such as 0.6 that binary cannot hold exactly.
    for (double value : {0.0, 0.5, 1.0, 0.6, -1.25, 18.0, 1e-7}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(leadingValue(formatNumber(value)), value);
    }
    EXPECT_EQ(formatNumber(0.5), "0.5");
    EXPECT_EQ(formatNumber(18), "18");
}

// The format is two-digit day, three-letter month and the year's last two digits, so 2000 gives
// "00". A month outside 1–12 gives an empty string. Today's date is checked only for its fixed
// length of 9.
TEST(MediumDate, DayMonthAndTwoDigitYear) {
    struct Case {
        int year, month, day;
        const char *text;
    };
    const Case cases[] = {
        {2026, 9, 5, "05-Sep-26"}, {1999, 12, 31, "31-Dec-99"}, {2000, 1, 1, "01-Jan-00"},
        {2026, 13, 1, ""},         {2026, 0, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mediumDate(c.year, c.month, c.day), c.text);
    }
    EXPECT_EQ(todayMediumDate().size(), 9u);
}

// Only the name after the last separator counts, and case is ignored, so "UnTitled2.ged" matches.
// A folder called Untitled does not, whether the separator is / or \. An empty path is not
// untitled.
TEST(SaveFileName, UntitledIsJudgedByTheFileNameAlone) {
    struct Case {
        const char *path;
        bool untitled;
    };
    const Case cases[] = {
        {"untitled.ged", true},         {"/home/a/UnTitled2.ged", true},
        {"/home/Untitled/smith.ged", false}, {"C:\\Untitled\\smith.ged", false},
        {"smith.ged", false},           {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isUntitledName(c.path), c.untitled);
    }
}

} // namespace
} // namespace kinloft
