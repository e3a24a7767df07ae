#pragma once
// The sentences of the relationship messages, filled with the names and the
// words already chosen. The finder takes its words from the word tables,
// the connection search from the rules behind them; both write the same
// sentences. [BR] below is kRelationLineBreak.

#include <string>

namespace kinloft {

// The line break written into relationship messages: line feed, carriage
// return, line feed, carriage return.
inline constexpr const char *kRelationLineBreak = "\n\r\n\r";

// parent + " and " + child + words (the words bring their blank and stop).
std::string parentChildText(const std::string &parent, const std::string &child,
                            const std::string &words);

// "[A] and [D] " + phrase + [BR].
std::string directLineText(const std::string &ancestor, const std::string &descendant,
                           const std::string &phrase);

// "Common ancestor [C] is [R1] of [N] and [R2] of [F] [BR][N] and [F] are
// thus [W].[BR]"
std::string commonAncestorText(const std::string &ancestor, const std::string &nearWord,
                               const std::string &nearPerson, const std::string &farWord,
                               const std::string &farPerson, const std::string &words);

// The by-marriage sentences: P is the person whose spouse/partner S links
// him with the other person O.
// "[P] and [O] " + step words + [BR].
std::string stepParentText(const std::string &pivot, const std::string &other,
                           const std::string &words);
// "[S] - spouse/partner of [P] - and [O] " + phrase + [BR].
std::string spouseIsAncestorText(const std::string &spouse, const std::string &pivot,
                                 const std::string &other, const std::string &phrase);
// "[O] and [P] " + in-law words + [BR].
std::string parentInLawText(const std::string &other, const std::string &pivot,
                            const std::string &words);
// "[O] and [S] - spouse/partner of [P] " + dashed phrase + [BR].
std::string ancestorOfSpouseText(const std::string &other, const std::string &spouse,
                                 const std::string &pivot, const std::string &dashedPhrase);
// A parent of O and parent-in-law of P: "Common ancestor [C] is parent of
// [O] and parent-in-law of [P] [BR][O] and [P] are thus [W].[BR]", or with
// `inLawFirst` the parent-in-law side named first.
std::string siblingsInLawText(const std::string &ancestor, const std::string &other,
                              const std::string &pivot, const std::string &words, bool inLawFirst);
// The spouse nearer the ancestor: "Common ancestor [C] is [R1] of [S] -
// spouse of [P] - and [R2] of [O] [BR][P] and [O] are thus [W] (by
// marriage).[BR]"
std::string spouseNearerText(const std::string &ancestor, const std::string &spouseWord,
                             const std::string &spouse, const std::string &pivot,
                             const std::string &otherWord, const std::string &other,
                             const std::string &words);
// The other person nearer: "Common ancestor [C] is [R1] of [O] and [R2] of
// [S] - spouse of [P] [BR][O] and [P] are thus [W] (by marriage).[BR]"
std::string otherNearerText(const std::string &ancestor, const std::string &otherWord,
                            const std::string &other, const std::string &spouseWord,
                            const std::string &spouse, const std::string &pivot,
                            const std::string &words);

} // namespace kinloft
