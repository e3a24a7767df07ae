#pragma once
// Picking an individual by a click: which step a pending action runs for
// the clicked individual, the captions of the individual pop-up menu, and
// the number read back from a chart line or tree cell.

#include <cstdint>
#include <string>
#include <string_view>

namespace kinloft {

// Captions of the two tag items of the individual pop-up menu.
inline constexpr const char *kHighlightOnCaption = "Highlight individual on printout";
inline constexpr const char *kHighlightOffCaption = "Remove highlight from individual";
inline constexpr const char *kHideOnCaption = "Hide individual's descendants";
inline constexpr const char *kHideOffCaption = "Show individual's descendants";

// mnuindihigh and mnuindihide for an individual with these printTags.
std::string highlightCaption(std::int16_t printTags);
std::string hideCaption(std::int16_t printTags);

// What a click on a name runs while an action is pending.
enum class ClickStep {
    none,             // nothing happens
    ancestryChart,    // 24, 25
    descendantsChart, // 26, 27
    traditionalTree,  // 21, 29 (not from an ancestry chart label)
    branchRoot,       // 31..36
    relationFirst,    // 51
    relationSecond,   // 52
    familyGroup,      // 1..19: the next name of the group
};

// The step for `pendingAction`. From an ancestry chart label the tree codes
// fall through to the family group row, which does nothing with them.
ClickStep clickStepFor(std::int16_t pendingAction, bool fromAncestryLabel = false);

// The number that follows the first "[" of a chart line or tree cell; 0
// when there is no "[" or the number is not in 1..lastIndividual.
std::int16_t numberInBrackets(std::string_view text, int lastIndividual);

} // namespace kinloft
