/*
 * Turns the findings to show into the window's groups and summary, naming each person as "name
 * [number]". A new group opens only when a finding's rule differs from the one before, so findings
 * must arrive sorted by rule, as verifyDatabase gives them; otherwise one rule splits into several
 * groups. Raising the revision last tells the window to reload.
 */
#include "verify/verifyview.h"

#include "core/text.h"

namespace kinloft {

std::string verifyPersonName(const Database &db, std::int16_t n) {
    const std::string number = "[" + std::to_string(n) + "]";
    // A number outside 1..lastIndividual, such as 0, never reaches the database and shows as
    // "[0]".
    if (n < 1 || n > db.lastIndividual) return number;
    const std::string name(trimmed(displayName(db.individual(n))));
    return name.empty() ? number : name + " " + number;
}

void fillVerifyView(VerifyView &view, const Database &db, const std::vector<Finding> &shown,
                    const VerifySettings &settings, std::size_t hiddenMarks) {
    view.groups.clear();
    for (const Finding &finding : shown) {
        if (view.groups.empty() || view.groups.back().rule != finding.rule)
            view.groups.push_back({finding.rule, {}, {}});
        VerifyItem item{finding, {}};
        for (std::int16_t n : finding.people)
            item.names.push_back(verifyPersonName(db, n));
        view.groups.back().items.push_back(std::move(item));
    }
    // Titles are set after grouping, because only then is each group's count known.
    for (VerifyGroup &group : view.groups)
        group.title = ruleTitle(group.rule, settings) + " (" + std::to_string(group.items.size()) + ")";
    if (shown.empty())
        view.summary = kVerifyNothingFound;
    else
        view.summary = std::to_string(shown.size()) + (shown.size() == 1 ? " finding" : " findings");
    // This is appended even to the nothing-found text: "No problems found; 2 marked "checked, it
    // is right" are not shown".
    if (hiddenMarks > 0)
        view.summary += "; " + std::to_string(hiddenMarks) + " marked \"checked, it is right\" " +
                        (hiddenMarks == 1 ? "is" : "are") + " not shown";
    ++view.revision;
}

} // namespace kinloft
