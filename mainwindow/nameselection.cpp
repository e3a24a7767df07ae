/*
 * Works out what a click on a name does while an action is pending, builds the captions of the
 * pop-up menu's tag items from an individual's print tags, and reads the individual's number out
 * of a chart line or tree cell.
 */
#include "mainwindow/nameselection.h"

#include "core/database.h"
#include "core/text.h"

namespace kinloft {

// The caption offers the opposite of the current state. With the kTagHighlight bit set it offers
// to remove the highlight.
std::string highlightCaption(std::int16_t printTags) {
    return (printTags & kTagHighlight) != 0 ? kHighlightOffCaption : kHighlightOnCaption;
}

std::string hideCaption(std::int16_t printTags) {
    return (printTags & kTagHideDescendants) != 0 ? kHideOffCaption : kHideOnCaption;
}

ClickStep clickStepFor(std::int16_t pendingAction, bool fromAncestryLabel) {
    switch (pendingAction) {
    case 24:
    case 25:
        return ClickStep::ancestryChart;
    case 26:
    case 27:
        return ClickStep::descendantsChart;
    case 21:
    case 29:
        // A tree code clicked on an ancestry chart label does nothing.
        return fromAncestryLabel ? ClickStep::none : ClickStep::traditionalTree;
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
        return ClickStep::branchRoot;
    case 51:
        return ClickStep::relationFirst;
    case 52:
        return ClickStep::relationSecond;
    default:
        // The family group takes names while fewer than twenty are chosen.
        return pendingAction >= 1 && pendingAction <= 19 ? ClickStep::familyGroup : ClickStep::none;
    }
}

// Only the first "[" counts, and any later bracket is ignored.
std::int16_t numberInBrackets(std::string_view text, int lastIndividual) {
    const std::size_t bracket = text.find('[');
    if (bracket == std::string_view::npos) return 0;
    bool digits = false;
    const long long value = leadingNumber(text.substr(bracket + 1), &digits);
    // For example, with lastIndividual 50, a value of 60 gives 0, as does any value below 1 or
    // above kMaxNumber. The cast to int16_t cannot wrap after this check.
    if (!digits || value < 1 || value > lastIndividual || value > kMaxNumber) return 0;
    return static_cast<std::int16_t>(value);
}

} // namespace kinloft
