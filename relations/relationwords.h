#pragma once
// The words that name a relationship: the fixed phrases for parents and
// children, direct lines, aunts and uncles, cousins and in-laws. Every
// table is kept word for word as the program has always shown it
// ("neice", "3 greats-grandchild" and all). A word asked for outside its
// table is empty.

#include <string>

namespace kinloft {

// " are father and son." ... " are mother and daughter." (leading blank and
// full stop included).
std::string parentChildWords(bool parentMale, bool childMale);

// "are grandparent and grandchild" for generation 2 up to "are
// 7-greats-grandparent and 7 greats-grandchild" for generation 9.
std::string directLinePhrase(int generation);
// The same with a leading "- ", for generations 2 to 7.
std::string dashedDirectLinePhrase(int generation);

// "parent" for generation 1 up to "6-greats-grandparent" for generation 8.
std::string ancestorWord(int generation);

// "uncle and nephew" for level 2 up to "6-greats-aunt and 6-greats-neice"
// for level 8: the elder by `elderMale`, the younger by `youngerMale`.
std::string auntUncleWords(int level, bool elderMale, bool youngerMale);

// "first cousins" for near generation 2 up to "seventh cousins" for 8,
// followed by the removal (" once removed" up to " six-times removed")
// for a far generation further up.
std::string cousinWords(int nearGeneration, int farGeneration);

// "brothers-in-law", "brother-in-law and sister-in-law", ...
std::string siblingInLawWords(bool firstMale, bool secondMale);

// "are stepfather and stepson", ...
std::string stepWords(bool parentMale, bool childMale);

// "are father-in-law and son-in-law", ...
std::string inLawWords(bool parentMale, bool childMale);

// The same words past the ends of the tables, by the rules the tables
// follow: "are 8-greats-grandparent and 8 greats-grandchild",
// "7-greats-grandparent", "7-greats-uncle and 7-greats-nephew", "eighth
// cousins", "first cousins seven-times removed". Inside a table they give
// its entry. Cousin degrees and removals are written as words up to
// ninety-nine; past that, and below the first entry, they are empty.
std::string directLinePhraseByRule(int generation);
std::string dashedDirectLinePhraseByRule(int generation);
std::string ancestorWordByRule(int generation);
std::string auntUncleWordsByRule(int level, bool elderMale, bool youngerMale);
std::string cousinWordsByRule(int nearGeneration, int farGeneration);

} // namespace kinloft
