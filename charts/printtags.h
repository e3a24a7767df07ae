#pragma once
// The highlight and hide-descendants tags of the individuals (printTags):
// what the displays do with them when one is switched, and clearing them
// all. The charts and lists read the bits themselves when they are drawn.

#include "core/database.h"
#include "core/userport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kinloft {

// A line of the descendants chart on screen after its highlight tag was
// switched, edited in place: a line with "****" is cut just before it (and
// keeps a closing ">" of the hide mark); a line without gets " ****", or
// "****>" in place of a hide mark. The marks differ in their blanks from
// those the chart writes when it is drawn.
std::string toggledHighlightLine(std::string_view line);

// The questions of Remove all (Yes/No, question icon).
Question removeHighlightsQuestion();
Question removeHidesQuestion();

// Clears `bit` of every individual 1..lastIndividual.
void clearPrintTag(Database &db, std::int16_t bit);

} // namespace kinloft
