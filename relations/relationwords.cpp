/*
 * Picks relationship words by index from fixed tables, each with its own first index, and builds
 * the same words by rule past the ends of those tables. Every table lookup checks its range first,
 * so an index outside a table yields an empty string. The male/female pair tables are indexed
 * through pairIndex, which yields 0..3. Three of the ByRule functions use the tables below 5 and
 * write counts with std::to_string from 5 on. cousinWordsByRule builds every answer itself with
 * ordinalWord and numberWord, which cover only 1..99.
 */
#include "relations/relationwords.h"

#include <array>
#include <cstddef>

namespace kinloft {

namespace {

// Entry `index - first` of a table, or empty outside it.
template <std::size_t N>
std::string entry(const std::array<const char *, N> &table, int first, int index) {
    // Example: kDirectLine has first 2 and N 8, so generations 2..9 map to 0..7, while 1 and 10
    // give empty. The comparison stays in int, so a negative index is caught before the unsigned
    // cast.
    if (index < first || index >= first + static_cast<int>(N)) return {};
    return table[static_cast<std::size_t>(index - first)];
}

// Generations 2..9.
constexpr std::array<const char *, 8> kDirectLine = {
    "are grandparent and grandchild",
    "are great-grandparent and great-grandchild",
    "are great-great-grandparent and great-great-grandchild",
    "are 3-greats-grandparent and 3 greats-grandchild",
    "are 4-greats-grandparent and 4 greats-grandchild",
    "are 5-greats-grandparent and 5 greats-grandchild",
    "are 6-greats-grandparent and 6 greats-grandchild",
    "are 7-greats-grandparent and 7 greats-grandchild",
};

// Generations 2..7.
constexpr std::array<const char *, 6> kDashedDirectLine = {
    "- are grandparent and grandchild",
    "- are great-grandparent and great-grandchild",
    "- are great-great-grandparent and great-great-grandchild",
    "- are 3-greats-grandparent and 3 greats-grandchild",
    "- are 4-greats-grandparent and 4 greats-grandchild",
    "- are 5-greats-grandparent and 5 greats-grandchild",
};

// Generations 1..8.
constexpr std::array<const char *, 8> kAncestor = {
    "parent",
    "grandparent",
    "great-grandparent",
    "great-great-grandparent",
    "3-greats-grandparent",
    "4-greats-grandparent",
    "5-greats-grandparent",
    "6-greats-grandparent",
};

// Levels 2..8, in the order uncle-nephew, uncle-neice, aunt-nephew,
// aunt-neice.
constexpr std::array<std::array<const char *, 4>, 7> kAuntUncle = {{
    {"uncle and nephew", "uncle and neice", "aunt and nephew", "aunt and neice"},
    {"great-uncle and great-nephew", "great-uncle and great-neice", "great-aunt and great-nephew",
     "great-aunt and great-neice"},
    {"great-great-uncle and great-great-nephew", "great-great-uncle and great-great-neice",
     "great-great-aunt and great-great-nephew", "great-great-aunt and great-great-neice"},
    {"3-greats-uncle and 3-greats-nephew", "3-greats-uncle and 3-greats-neice",
     "3-greats-aunt and 3-greats-nephew", "3-greats-aunt and 3-greats-neice"},
    {"4-greats-uncle and 4-greats-nephew", "4-greats-uncle and 4-greats-neice",
     "4-greats-aunt and 4-greats-nephew", "4-greats-aunt and 4-greats-neice"},
    {"5-greats-uncle and 5-greats-nephew", "5-greats-uncle and 5-greats-neice",
     "5-greats-aunt and 5-greats-nephew", "5-greats-aunt and 5-greats-neice"},
    {"6-greats-uncle and 6-greats-nephew", "6-greats-uncle and 6-greats-neice",
     "6-greats-aunt and 6-greats-nephew", "6-greats-aunt and 6-greats-neice"},
}};

// Near generations 2..8.
constexpr std::array<const char *, 7> kCousinDegree = {
    "first cousins", "second cousins", "third cousins",   "fourth cousins",
    "fifth cousins", "sixth cousins",  "seventh cousins",
};

// Removals 0..6.
constexpr std::array<const char *, 7> kRemoval = {
    "",
    " once removed",
    " twice removed",
    " three-times removed",
    " four-times removed",
    " five-times removed",
    " six-times removed",
};

// Index into a male/female pair table: the first person's sex, then the
// second's.
std::size_t pairIndex(bool firstMale, bool secondMale) {
    // Example: a mother and her son give 2 + 0 = 2, the third entry. Every pair table must keep
    // the order male-male, male-female, female-male, female-female.
    return (firstMale ? 0 : 2) + (secondMale ? 0 : 1);
}

constexpr std::array<const char *, 4> kParentChild = {
    " are father and son.",
    " are father and daughter.",
    " are mother and son.",
    " are mother and daughter.",
};

constexpr std::array<const char *, 4> kSiblingInLaw = {
    "brothers-in-law",
    "brother-in-law and sister-in-law",
    "sister-in-law and brother-in-law",
    "sisters-in-law",
};

constexpr std::array<const char *, 4> kStep = {
    "are stepfather and stepson",
    "are stepfather and stepdaughter",
    "are stepmother and stepson",
    "are stepmother and stepdaughter",
};

constexpr std::array<const char *, 4> kInLaw = {
    "are father-in-law and son-in-law",
    "are father-in-law and daughter-in-law",
    "are mother-in-law and son-in-law",
    "are mother-in-law and daughter-in-law",
};

} // namespace

std::string parentChildWords(bool parentMale, bool childMale) {
    return kParentChild[pairIndex(parentMale, childMale)];
}

std::string directLinePhrase(int generation) {
    return entry(kDirectLine, 2, generation);
}

std::string dashedDirectLinePhrase(int generation) {
    return entry(kDashedDirectLine, 2, generation);
}

std::string ancestorWord(int generation) {
    return entry(kAncestor, 1, generation);
}

std::string auntUncleWords(int level, bool elderMale, bool youngerMale) {
    // This is the same range check as entry, written out because kAuntUncle holds rows of four;
    // level 2 is row 0.
    if (level < 2 || level >= 2 + static_cast<int>(kAuntUncle.size())) return {};
    return kAuntUncle[static_cast<std::size_t>(level - 2)][pairIndex(elderMale, youngerMale)];
}

std::string cousinWords(int nearGeneration, int farGeneration) {
    // An empty degree covers near generations outside 2..8. A far generation below the near one
    // gives empty rather than a negative removal. Example: near 3 and far 5 give "second cousins"
    // plus removal 2, " twice removed".
    const std::string degree = entry(kCousinDegree, 2, nearGeneration);
    if (degree.empty() || farGeneration < nearGeneration) return {};
    const int removal = farGeneration - nearGeneration;
    // Removal 0 takes the empty first entry, so "first cousins" stands alone; removals of 7 or
    // more have no entry.
    if (removal >= static_cast<int>(kRemoval.size())) return {};
    return degree + kRemoval[static_cast<std::size_t>(removal)];
}

std::string siblingInLawWords(bool firstMale, bool secondMale) {
    return kSiblingInLaw[pairIndex(firstMale, secondMale)];
}

std::string stepWords(bool parentMale, bool childMale) {
    return kStep[pairIndex(parentMale, childMale)];
}

std::string inLawWords(bool parentMale, bool childMale) {
    return kInLaw[pairIndex(parentMale, childMale)];
}

namespace {

// cousinWordsByRule checks degree and removal against this bound before calling numberWord or
// ordinalWord.
constexpr int kLargestWordNumber = 99;

constexpr std::array<const char *, 20> kUnits = {
    "",         "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
};
constexpr std::array<const char *, 20> kUnitOrdinals = {
    "",           "first",     "second",    "third",       "fourth",     "fifth",      "sixth",
    "seventh",    "eighth",    "ninth",     "tenth",       "eleventh",   "twelfth",    "thirteenth",
    "fourteenth", "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth",
};
constexpr std::array<const char *, 10> kTens = {
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety",
};

// 1..99 in words: "three", "twenty-one".
std::string numberWord(int n) {
    // Only 1..99 are covered: kTens has ten entries, so n / 10 must stay below 10. Example: 21
    // gives "twenty" then "-one".
    if (n < 20) return kUnits[static_cast<std::size_t>(n)];
    std::string word = kTens[static_cast<std::size_t>(n / 10)];
    if (n % 10 != 0) word += std::string("-") + kUnits[static_cast<std::size_t>(n % 10)];
    return word;
}

// 1..99 as an ordinal: "first", "twentieth", "twenty-first".
std::string ordinalWord(int n) {
    if (n < 20) return kUnitOrdinals[static_cast<std::size_t>(n)];
    std::string tens = kTens[static_cast<std::size_t>(n / 10)];
    if (n % 10 != 0) return tens + "-" + kUnitOrdinals[static_cast<std::size_t>(n % 10)];
    // Every tens word from "twenty" to "ninety" ends in "y", so it becomes "i" before "eth":
    // "ninety" gives "ninetieth".
    tens.back() = 'i'; // twenty -> twentieth
    return tens + "eth";
}

// "N-greats-" for the generations past "great-great-".
std::string greats(int generation) {
    // Example: generation 7 gives "5-greats-", following the tables, where generation 5 is
    // "3-greats-".
    return std::to_string(generation - 2) + "-greats-";
}

} // namespace

std::string directLinePhraseByRule(int generation) {
    // Below 5 the table answers, which also gives empty below 2. From 5 on, the rule repeats the
    // table's own entries word for word, including the blank in "N greats-grandchild", and has no
    // upper end.
    if (generation < 5) return directLinePhrase(generation);
    const std::string count = std::to_string(generation - 2);
    return "are " + count + "-greats-grandparent and " + count + " greats-grandchild";
}

std::string dashedDirectLinePhraseByRule(int generation) {
    const std::string phrase = directLinePhraseByRule(generation);
    // An empty phrase stays empty, so a generation below 2 gives no stray "- ". Unlike
    // dashedDirectLinePhrase, there is no limit at 7.
    return phrase.empty() ? phrase : "- " + phrase;
}

std::string ancestorWordByRule(int generation) {
    if (generation < 5) return ancestorWord(generation);
    return greats(generation) + "grandparent";
}

std::string auntUncleWordsByRule(int level, bool elderMale, bool youngerMale) {
    // Example: level 5 gives "3-greats-uncle and 3-greats-nephew", the same as the table's fourth
    // row.
    if (level < 5) return auntUncleWords(level, elderMale, youngerMale);
    return greats(level) + (elderMale ? "uncle" : "aunt") + " and " + greats(level) +
           (youngerMale ? "nephew" : "neice");
}

std::string cousinWordsByRule(int nearGeneration, int farGeneration) {
    // The degree is one less than the near generation, so near 2 (both grandchildren of the
    // ancestor) gives first cousins. Example: near 9 and far 16 give degree 8 and removal 7,
    // "eighth cousins seven-times removed".
    const int degree = nearGeneration - 1;
    const int removal = farGeneration - nearGeneration;
    if (degree < 1 || degree > kLargestWordNumber || removal < 0 || removal > kLargestWordNumber)
        return {};
    std::string words = ordinalWord(degree) + " cousins";
    // Once and twice keep their own words, as in kRemoval. Three and up take the number word, so
    // removal 23 gives " twenty-three-times removed".
    if (removal == 1)
        words += " once removed";
    else if (removal == 2)
        words += " twice removed";
    else if (removal >= 3)
        words += " " + numberWord(removal) + "-times removed";
    return words;
}

} // namespace kinloft
