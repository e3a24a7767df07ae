#pragma once
// The compact descendants chart on screen: one line per person and per
// spouse, indented one step per generation, with continuation bars for the
// levels above ("|" where more siblings follow, "." where more marriages
// follow). Every line that names someone carries the number in square
// brackets, which is how a clicked line is read back.
//
// Also the counting walk whose total the printout's list-length question
// uses, and the small pieces of entry text the screen and the paper share.
// The printout is in compactchartprint.h, the text file in
// compactcharttext.h.

#include "core/descendantwalk.h"
#include "core/database.h"
#include "core/options.h"
#include "core/userport.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kinloft {


// The most lines the chart list holds. A chart goes no further: on screen,
// on paper (as names) and as text, so that a family whose branches repeat
// (cousins who married, shown in full each time) costs no more than this.
constexpr std::size_t kChartLineLimit = 32767;

// How a screen chart run ended.
enum class ScreenChartEnd {
    complete, // every line is in
    listFull, // the list took no more lines: the lines so far stay, the
              // "Not enough memory" message follows and no chart buttons
    busy,     // another walk (a printout) is running: nothing was done
};

struct ScreenChart {
    std::vector<std::string> lines; // List1 as shown, the first line empty
    ScreenChartEnd end = ScreenChartEnd::complete;
};

// The chart lines of `subject` as List1 shows them. `lineCapacity` is the
// most lines the list takes; the walk stops there. Resets and runs the walk
// (which the window shares with the other charts).
ScreenChart screenChart(const Database &db, const Options &options, DescendantWalk &walk,
                        std::int16_t subject, std::size_t lineCapacity = kChartLineLimit);

// The text of a name field as the charts use it: right-trimmed, and empty
// when its first character is NUL (a field never set).
template <std::size_t Width> std::string chartField(const FixedText<Width> &field) {
    return field.empty() ? std::string() : field.str();
}

// Forenames + " " + surname, each as above.
std::string chartName(const Individual &ind);

// The dates on screen (option 17): "birth-death", "birth-", "d death" or
// nothing.
std::string screenDateText(const Individual &ind, const Options &options);

// " ****> ", " **** ", " > " or nothing, by the person's tags.
std::string screenTagMark(const Individual &ind);

// The text between the marriage symbol and the spouse's name: one blank
// without a shown marriage date; else the date between blanks, after " m "
// in place of the first blank when the symbol is not "m".
std::string marriagePart(const Options &options, const Family &family);

// The marriage symbol (option 27).
std::string marriageSymbol(const Options &options);

// Whether the person is shown with their surname below a father of
// `fatherSurname` (the walk's 25-character column).
bool showsSurname(const Individual &ind, const std::string &fatherSurname, const Options &options);

// The counting walk of the printout: 1 per person and 1 per spouse that is
// not 0, every marriage followed, tags ignored; it stops at `limit` (the
// printout prints no more). 0 when another walk runs.
std::size_t countChartNames(const Database &db, const Options &options, DescendantWalk &walk,
                            std::int16_t subject, std::size_t limit = kChartLineLimit);

// The list-length question for a chart of `names` names; none up to 50.
std::optional<Question> listLengthQuestion(std::size_t names);

} // namespace kinloft
