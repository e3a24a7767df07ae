/*
 * Builds each relationship sentence by joining the names and the already chosen words, with no
 * lookup and no check of the arguments, so an empty argument simply leaves a gap in the sentence.
 * Every sentence except the parent-and-child one ends with kRelationLineBreak. The common-ancestor
 * sentences also put one break between the statement about the ancestor and the "are thus"
 * conclusion, so those messages hold two lines. The caller decides which name goes in which
 * argument; each function only fixes where the set phrases stand.
 */
#include "relations/relationtexts.h"

namespace kinloft {

// No blank, stop or break is added here, because parentChildWords brings its own leading blank and
// full stop: "A and B are father and son."
std::string parentChildText(const std::string &parent, const std::string &child,
                            const std::string &words) {
    return parent + " and " + child + words;
}

std::string directLineText(const std::string &ancestor, const std::string &descendant,
                           const std::string &phrase) {
    // The phrase begins with its verb ("are grandparent and grandchild"), so the blank here is the
    // only one between the second name and it.
    return ancestor + " and " + descendant + " " + phrase + kRelationLineBreak;
}

std::string commonAncestorText(const std::string &ancestor, const std::string &nearWord,
                               const std::string &nearPerson, const std::string &farWord,
                               const std::string &farPerson, const std::string &words) {
    // Held once because the break appears twice in the sentence.
    const std::string br = kRelationLineBreak;
    // Example: ancestor C, near "grandparent" of N, far "great-grandparent" of F, words "first
    // cousins once removed" gives "Common ancestor C is grandparent of F… " read as "C is
    // grandparent of N and great-grandparent of F [BR]N and F are thus first cousins once
    // removed.[BR]", with a blank left before the first break.
    return "Common ancestor " + ancestor + " is " + nearWord + " of " + nearPerson + " and " +
           farWord + " of " + farPerson + " " + br + nearPerson + " and " + farPerson +
           " are thus " + words + "." + br;
}

std::string stepParentText(const std::string &pivot, const std::string &other,
                           const std::string &words) {
    return pivot + " and " + other + " " + words + kRelationLineBreak;
}

std::string spouseIsAncestorText(const std::string &spouse, const std::string &pivot,
                                 const std::string &other, const std::string &phrase) {
    // The dashes set off the spouse/partner aside, so the phrase follows the other person
    // directly: "S - spouse/partner of P - and O are grandparent and grandchild".
    return spouse + " - spouse/partner of " + pivot + " - and " + other + " " + phrase +
           kRelationLineBreak;
}

std::string parentInLawText(const std::string &other, const std::string &pivot,
                            const std::string &words) {
    // The other person comes first here, which is the reverse of stepParentText, so the in-law
    // words read with O as the parent.
    return other + " and " + pivot + " " + words + kRelationLineBreak;
}

std::string ancestorOfSpouseText(const std::string &other, const std::string &spouse,
                                 const std::string &pivot, const std::string &dashedPhrase) {
    // The dashed phrase closes the aside opened after the spouse: "O and S - spouse/partner of P -
    // are grandparent and grandchild".
    return other + " and " + spouse + " - spouse/partner of " + pivot + " " + dashedPhrase +
           kRelationLineBreak;
}

std::string siblingsInLawText(const std::string &ancestor, const std::string &other,
                              const std::string &pivot, const std::string &words, bool inLawFirst) {
    const std::string br = kRelationLineBreak;
    // Both branches reach the same conclusion; the flag only decides which side, and so which
    // name, is stated first in each line.
    if (inLawFirst)
        return "Common ancestor " + ancestor + " is parent-in-law of " + pivot + " and parent of " +
               other + " " + br + pivot + " and " + other + " are thus " + words + "." + br;
    return "Common ancestor " + ancestor + " is parent of " + other + " and parent-in-law of " +
           pivot + " " + br + other + " and " + pivot + " are thus " + words + "." + br;
}

std::string spouseNearerText(const std::string &ancestor, const std::string &spouseWord,
                             const std::string &spouse, const std::string &pivot,
                             const std::string &otherWord, const std::string &other,
                             const std::string &words) {
    const std::string br = kRelationLineBreak;
    // The conclusion joins the pivot, not the spouse, to the other person, and "(by marriage)"
    // follows the words.
    return "Common ancestor " + ancestor + " is " + spouseWord + " of " + spouse + " - spouse of " +
           pivot + " - and " + otherWord + " of " + other + " " + br + pivot + " and " + other +
           " are thus " + words + " (by marriage)." + br;
}

std::string otherNearerText(const std::string &ancestor, const std::string &otherWord,
                            const std::string &other, const std::string &spouseWord,
                            const std::string &spouse, const std::string &pivot,
                            const std::string &words) {
    const std::string br = kRelationLineBreak;
    // This is the mirror of spouseNearerText: the other person is named first in both lines, and
    // the spouse aside ends the first line with no closing dash.
    return "Common ancestor " + ancestor + " is " + otherWord + " of " + other + " and " +
           spouseWord + " of " + spouse + " - spouse of " + pivot + " " + br + other + " and " +
           pivot + " are thus " + words + " (by marriage)." + br;
}

} // namespace kinloft
