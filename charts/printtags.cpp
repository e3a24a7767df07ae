/*
 * Edits a descendants-chart line on screen when a highlight tag is switched, gives the questions
 * for removing all markers, and clears one printTags bit from every individual.
 */
#include "charts/printtags.h"

#include "core/text.h"

#include <algorithm>

namespace kinloft {

std::string toggledHighlightLine(std::string_view line) {
    const bool hideMark = !rightTrimmed(line).empty() && rightTrimmed(line).back() == '>';
    // Examples: "Smith ****" becomes "Smith ", "Smith ****>" becomes "Smith >", "Smith" becomes
    // "Smith ****", and "Smith>" becomes "Smith****>", cut at the first ">".
    const std::size_t stars = line.find("****");
    if (stars != std::string_view::npos) {
        std::string cut(line.substr(0, stars));
        if (hideMark) cut += '>';
        return cut;
    }
    if (!hideMark) return std::string(line) + " ****";
    return std::string(line.substr(0, line.find('>'))) + "****>";
}

Question removeHighlightsQuestion() {
    return {"Remove all 'highlight individual' markers",
            "Remove highlighting from all individuals currently highlighted?",
            MessageIcon::question, Buttons::yesNo, Answer::yes};
}

Question removeHidesQuestion() {
    return {"Remove all 'hide descendants' markers",
            "Allow descendants of all individuals to be displayed?", MessageIcon::question,
            Buttons::yesNo, Answer::yes};
}

void clearPrintTag(Database &db, std::int16_t bit) {
    // Numbers run from 1, capped at the store's capacity so the loop stays within it.
    const int last = std::min<int>(db.lastIndividual, db.individualCapacity());
    for (int n = 1; n <= last; ++n)
        db.individual(n).printTags &= static_cast<std::int16_t>(~bit);
}

} // namespace kinloft
