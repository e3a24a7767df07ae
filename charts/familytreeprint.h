#pragma once
// The traditional family tree on paper: the height check (how many
// generations fit a page) before the walk, the width check (how many name
// widths fit across) after the layout, then the grid's columns in strips of
// N per page, each page with its own footer. Each cell draws its connector
// lines, the marriage lines, the name (bold surname for a man, the
// highlight colour), the further lines the tree options ask for, the hide
// mark and the drop to the children.
//
// The printout yields to the window before every cell; Cancel Print works
// by making `cancelled` true, after which nothing more is printed.

#include "charts/compactchartprint.h"
#include "charts/familytree.h"
#include "charts/pageframe.h"
#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/descendantwalk.h"
#include "core/options.h"
#include "core/userport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kinloft {

// The words of the tree's entry points and printout.
inline constexpr const char *kTreeIconToolTip = "Display Traditional Family Tree for ...";
inline constexpr const char *kCloseTreeCaption = "Close Tree"; // Command4
inline constexpr const char *kPrintTreeCaption = "Print Tree"; // Command6
inline constexpr const char *kBannerShowTree =
    "Display Traditional Family Tree for ..... (click on name)  ";
inline constexpr const char *kBannerPrintTreeClick =
    "Print Traditional Family Tree for ..... (click on name)  ";
inline constexpr const char *kBannerPrintTreeFor = "Print Traditional Family Tree for ...";
inline constexpr const char *kBannerTreeClickName =
    "Please click on a name or select from the menu or toolbar";
inline constexpr const char *kBannerTreePreparationCancelled =
    "Tree preparation cancelled ... please select from menu or toolbar";
inline constexpr const char *kBannerTreeTooNarrow =
    "Tree preparation cancelled  ...   please click on a name or select from menu or toolbar";
inline constexpr const char *kBannerTreeWidthDeclined =
    "Tree preparation cancelled ... please click on a name or select from menu or toolbar";
inline constexpr const char *kPageTooShortTitle = "page too short";
inline constexpr const char *kPageTooShortText =
    "Paper height insufficient to print a traditional family tree";
inline constexpr const char *kPaperTooNarrowTitle = "Paper too narrow";
inline constexpr const char *kPaperTooNarrowText = "Paper width too narrow to print family tree";
inline constexpr const char *kTreeTitleDefaultStart = "Family Tree for ";

// "Processing data for tree starting with.. " + name.
std::string treeProcessingBanner(const std::string &name);
// "Family tree for ... " + name + ".  Click on a name or select from menu or toolbar".
std::string treeShownBanner(const std::string &name);

// Where the generations go down the page.
struct TreeHeights {
    double lineHeight = 0;     // h: "MMM" at the main size
    double treeTop = 0;        // T0
    double available = 0;      // A
    double generation = 0;     // G
    int generationsFit = 0;    // F
};
// Measures on the surface (its font size is left at the main size).
TreeHeights treeHeights(PageSurface &surface, const Options &options);

// Where the columns go across the page.
struct TreeWidths {
    double width = 0;     // W
    double nameWidth = 0; // B
    int perPage = 0;      // N
    double column = 0;    // C
    int pagesAcross = 0;
};
// Measures in the surface's present font (the main size); `maxCol` columns.
TreeWidths treeWidths(PageSurface &surface, const Options &options, int maxCol);

// The questions of the checks.
Question generationsQuestion(int fit, bool treeOnScreen);
Question widthQuestion(int pages, int perPage);

enum class TreePrintEnd {
    printed,
    refused,       // paper too short or narrow, or a question answered No
    noDescendants, // the message was shown; the display is to be closed
    noTitle,       // the title box was left empty or cancelled
    cancelled,     // Cancel Print
    failed,        // the surface failed, or the tree could not be made
    busy,          // another walk is running
};

struct TreePrintJob {
    std::int16_t subject = 0;
    std::string currentFileName;
    // The generation rows of the tree on screen, when one is shown.
    std::optional<int> rowsOnScreen;
    std::string today; // empty: today's date
    std::function<void(const std::string &)> showBanner;
    PrintHooks hooks; // an empty yield calls work.yieldToUi()
};

struct TreePrintOutcome {
    TreePrintEnd end = TreePrintEnd::printed;
    std::string banner; // the action banner afterwards (empty after Cancel Print)
    std::optional<Failure> failure;
    bool foreignNameSwitchedOff = false; // option 15 was set to 0
};

// The print command of the tree, from its first banner to the end of the
// document. Messages and questions go to `ui`; may set option 15 to 0.
TreePrintOutcome printFamilyTree(const Database &db, Options &options, DescendantWalk &walk,
                                 Prompter &ui, WorkIndicator &work, PageSurface &surface,
                                 const TreePrintJob &job);

// The pages of a tree already made, from the title block to the end of the
// document.
TreePrintOutcome printTreePages(PageSurface &surface, const Database &db, Options &options,
                                const FamilyTree &tree, const std::string &title,
                                const FrameTexts &texts, const PrintHooks &hooks);

} // namespace kinloft
