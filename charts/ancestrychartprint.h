#pragma once
// The ancestry chart on paper, always one page: the title, a line of
// generation labels (staggered up and down where they would run into each
// other), one person line per ancestor on the 127-row grid with its
// bracket-shaped connector, and the closing footer.
//
// The person lines are printed at the main size, or smaller when a line
// would be taller than the distance between the printed rows (seven
// generations put a row every half line): names of neighbouring rows
// never run into each other.
//
// The printout yields to the window before every row; Cancel Print makes
// `cancelled` true, after which nothing more is printed.

#include "charts/ancestrychart.h"
#include "charts/compactchartprint.h"
#include "charts/pageframe.h"
#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/options.h"
#include "core/userport.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kinloft {

// The page itself, on `surface`, from the title to the end of the
// document. May set option 34 to 0 (the religious/foreign name font could
// not be used). After a cancel or a surface failure the document is
// aborted.
PrintResult printAncestryPage(PageSurface &surface, const Database &db, Options &options,
                              const AncestrySlots &ancestors, const std::string &title,
                              const FrameTexts &texts, const PrintHooks &hooks);

// The print step of the chart: the banner, the title box, the page. The
// window shows `showBanner` at once; `banner` of the outcome is the action
// banner afterwards. The caller then sets pendingAction back to
// actionNone; the cursor is normal again.
struct AncestryPrintJob {
    std::int16_t subject = 0;
    std::string currentFileName;
    std::string today; // empty: today's date
    std::function<void(const std::string &)> showBanner;
    PrintHooks hooks; // an empty yield calls work.yieldToUi()
};

struct AncestryPrintOutcome {
    PrintResult result;
    std::string banner;
};

AncestryPrintOutcome printAncestryChart(const Database &db, Options &options,
                                        const AncestrySlots &ancestors, Prompter &ui,
                                        WorkIndicator &work, PageSurface &surface,
                                        const AncestryPrintJob &job);

} // namespace kinloft
