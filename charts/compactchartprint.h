#pragma once
// The compact descendants chart on paper: a title, generation labels, one
// entry per person, spouse and spouse's next marriage, connector lines
// between them (solid between siblings, dash-dot between a person's
// marriages, dotted to a spouse's other marriage) carried on across page
// breaks, page footers and a closing footer. An entry or note too wide for
// the page goes on in further lines at its own indentation.
//
// The printout yields to the window before every person entry; Cancel
// Print works by making `cancelled` true, after which nothing more is
// printed.

#include "core/descendantwalk.h"
#include "charts/compactchart.h"
#include "charts/pageframe.h"
#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/options.h"
#include "core/userport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kinloft {

// Where the generations go across the page.
struct ChartColumns {
    double left = 0;    // 12 x left margin
    double genStep = 0; // one generation further right (negative on very narrow pages)
    // x of the entries of `level` (1 = the subject).
    double entryX(int level) const { return left + genStep * (level - 1) + 3; }
};
ChartColumns chartColumns(const PageSurface &surface, const Options &options);

// The dates on paper, with the places (options 17 and 19): "B (BP)-D (DP)",
// "(b BP) d D (DP)", " (d DP)" and so on, each piece only when shown.
std::string printedDateText(const Individual &ind, const Options &options);

// What the printout needs from the window while it runs.
struct PrintHooks {
    std::function<void()> yield;               // let the window run (WorkIndicator::yieldToUi)
    std::function<bool()> cancelled;           // true once Cancel Print has been confirmed
    std::function<void(bool)> showPrintCancel; // cmdprintcancel shown or hidden
};

enum class PrintEnd {
    printed,   // the document went out
    declined,  // the list-length question was answered No; nothing printed
    noTitle,   // the title box was left empty or cancelled; nothing printed
    cancelled, // Cancel Print: nothing more was printed after the yield
    failed,    // the surface failed; the document was discarded
    busy,      // another walk is running; nothing was done
};

struct PrintResult {
    PrintEnd end = PrintEnd::printed;
    std::optional<Failure> failure; // for `failed`
    // The religious/foreign name font could not be set: option 15 was set
    // to 0 and the chart went on without those names.
    bool foreignNameSwitchedOff = false;
    // The chart reached its limit of names: the pages end with a line that
    // says so, then the closing footer.
    bool cut = false;
};

// The pages themselves: title block, labels, entries, closing footer and
// the end of the document, on `surface`. May set option 15 to 0. After a
// cancel the document is left as the Cancel Print click left it (aborted
// and ended); should it still be open, it is aborted here. After a surface
// failure the document is aborted.
// At most `nameLimit` names (persons, spouses, other marriages) are printed.
PrintResult printChartPages(PageSurface &surface, const Database &db, Options &options,
                            DescendantWalk &walk, std::int16_t subject, const std::string &title,
                            const FrameTexts &texts, const PrintHooks &hooks,
                            std::size_t nameLimit = kChartLineLimit);

// The print command of the chart, from its banner to the end of the
// document: counting, the list-length question (when `screenLines` is set,
// List1 shows the chart and its line count is used instead), the title
// box, the pages. The window shows `showBanner` at once; `banner` of the
// result is the action banner afterwards (empty after Cancel Print, whose
// click has set its own). Either way the caller then sets pendingAction
// back to actionNone; the cursor is normal again.
struct DescendantsPrintJob {
    std::int16_t subject = 0;
    std::string currentFileName;
    std::optional<std::size_t> screenLines;
    std::string today; // empty: today's date
    std::function<void(const std::string &)> showBanner;
    PrintHooks hooks; // an empty yield calls work.yieldToUi()
    std::size_t nameLimit = kChartLineLimit;
};

struct DescendantsPrintOutcome {
    PrintResult result;
    std::string banner;
};

DescendantsPrintOutcome printDescendantsChart(const Database &db, Options &options,
                                              DescendantWalk &walk, Prompter &ui,
                                              WorkIndicator &work, PageSurface &surface,
                                              const DescendantsPrintJob &job);

} // namespace kinloft
