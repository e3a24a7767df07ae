#include "core/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace kinloft {
namespace {

TEST(Collation, CaseIsNoDifferenceAndAccentsCountAfterLetters) {
    struct Case {
        const char *less, *greater;
    } cases[] = {
        {"EMOND", "ÉMOND"},
        {"ÉMOND", "EMONDS"},
        {"ÅBERG", "ADAMS"},
        {"ADAMS", "ÄNGSTRÖM"},
        {"ÄNGSTRÖM", "BAKER"},
        {"WHITE Émile", "WHITE Zoë"},
        {"WHITE Zoë", "WRIGHT"},
        {"Östberg", "Zeller"},
        {"Ødegård", "OSTBERG"},
        {"SMITH", "SMITHERS"},
        {"SMITH A", "SMITHA"},
        {"  ", "1"},
        {"1", "A"},
        {"Strass", "Straß"},
        {"Straß", "Strasse"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.less) + " < " + c.greater);
        EXPECT_LT(collate(c.less, c.greater), 0);
        EXPECT_GT(collate(c.greater, c.less), 0);
    }
    for (auto [a, b] : {std::pair{"SMITH John", "smith john"}, std::pair{"Émile", "éMILE"}}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(collate(a, b), 0);
    }
}

// The order of many texts, made from pieces that reach every path: table
// characters, a contraction ("L·"), a combining accent, other scripts,
// blanks that are no blank, a bad byte, and many texts equal but for
// letter case. It must be the one that comparing with ICU gives, equal
// texts in their first order.
TEST(Collation, OrderOfManyTextsIsIcusOrder) {
    ASSERT_TRUE(collationTableInUse()) << "the Latin weight table disagrees with ICU";
    const std::vector<std::string> pieces = {
        "a",
        "A",
        "b",
        "e",
        "E",
        "é",
        "É",
        "e\xCC\x81",
        "s",
        "S",
        "ß",
        "ss",
        "æ",
        "Æ",
        "ae",
        "o",
        "ø",
        "Ø",
        "l",
        "L",
        "ł",
        "\xC2\xB7",
        "ŀ",
        " ",
        "\t",
        "-",
        "*",
        "’",
        "'",
        "1",
        "9",
        "α",
        "Ω",
        "\xFF",
        "ǅ",
        "ĸ",
        "þ",
        "z",
        "Z",
        "ü",
        "\xE2\x80\x83",
        "Œ",
        "oe",
        "İ",
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 6);
    std::vector<std::string> texts;
    // Short texts, and texts whose keys agree far beyond their first
    // sixteen bytes (a surname and forenames many people share), some
    // of them the start of another.
    for (const char *start : {"", "Wojc", "Wojciech", "Wojciechowski", "Wojciechowski Bartholomew",
                              "Wojciechowski Bartholomew Ann"}) {
        for (int k = 0; k < 600; ++k) {
            std::string text = start;
            for (int n = length(random); n > 0; --n)
                text += pieces[piece(random)];
            texts.push_back(text);
        }
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());

    std::vector<std::uint32_t> expected(texts.size());
    std::iota(expected.begin(), expected.end(), 0u);
    std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
        return collate(texts[a], texts[b]) < 0;
    });
    for (const auto &order : {collationOrder(views), collationOrderByIcuKeys(views)}) {
        ASSERT_EQ(order.size(), expected.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            ASSERT_EQ(order[k], expected[k])
                << "at " << k << ": \"" << texts[order[k]] << "\" where ICU puts \""
                << texts[expected[k]] << "\"";
        }
    }
    EXPECT_TRUE(collationOrder({}).empty());
}

TEST(Collation, BaseLetterIsTheLetterACharacterSortsAs) {
    struct Case {
        char32_t c, base;
    } cases[] = {
        {U'É', U'E'}, {U'é', U'e'}, {U'Å', U'A'}, {U'Ä', U'A'}, {U'Ø', U'O'}, {U'ø', U'o'},
        {U'Æ', U'A'}, {U'ß', U's'}, {U'Ł', U'L'}, {U'Ŀ', U'L'}, {U'Ç', U'C'}, {U'Z', U'Z'},
        {U'z', U'z'}, {U'1', U'1'}, {U' ', U' '}, {U'Þ', U'Þ'}, {U'Ω', U'Ω'}, {U'·', U'·'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(baseLetter(c.c), c.base);
    }
}

} // namespace
} // namespace kinloft
