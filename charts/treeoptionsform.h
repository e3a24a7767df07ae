#pragma once
// The tree definition dialog (Form14) as plain state: what the compact
// descendants chart, the family tree and the ancestry chart show, the
// marriage symbol, the numbers of generations and the two fine adjustments
// of the printed tree, with the live estimate of how the printed family
// tree fits the paper. The window copies its controls to and from this
// state and forwards their events; O.K. stores the state in the options.

#include "charts/pagesurface.h"
#include "charts/typednumber.h"
#include "core/options.h"
#include "core/userport.h"

#include <array>
#include <string>

namespace kinloft {

inline constexpr const char *kTreeOptionsCaption = "Options for Printed Chart and Tree Displays";
// The two groups of the dialog.
inline constexpr const char *kTreeOptionsGroupTitle =
    "Options for Traditional Trees and Compact Descendants Charts";
inline constexpr const char *kAncestryOptionsGroupTitle = "Options for Ancestry Trees";
inline constexpr const char *kGenerationsLabel = "Maximum number of generations to display";
// The marriage symbols of Option1..Option4.
inline constexpr std::array<const char *, 4> kMarriageSymbols = {"m", "p", "~", "+"};

// Check1..Check12 (index 1..12): value 0 clear, 1 ticked, 2 greyed.
constexpr int kTreeOptionChecks = 12;
// The option slot each check box stands for (index 1..12).
int checkSlot(int box);

// Which displays on screen an O.K. has changed.
struct ChangedDisplays {
    bool descendantsChart = false;
    bool familyTree = false;
    bool ancestryChart = false;
    bool any() const { return descendantsChart || familyTree || ancestryChart; }
};

class TreeOptionsForm {
public:
    // Opens on the options; `printer` measures the estimates (none: the
    // estimate labels stay empty).
    TreeOptionsForm(const Options &options, PageSurface *printer);

    // The controls.
    std::string generations;         // Text5, generations of trees and descendants charts
    std::string ancestryGenerations; // Text3, generations of ancestry charts
    std::array<int, kTreeOptionChecks + 1> checks{}; // Check1..Check12
    // Check3 and Check11 (with their captions) can be used: the
    // religious/foreign name facility is on.
    bool foreignNameEnabled = true;
    int symbolChoice = 1;  // Option1..Option5; 0 none selected
    std::string ownSymbol; // Text2
    int heightScroll = 0;  // VScroll1, -3 (top) .. 3
    int widthScroll = 100; // HScroll1, 60..140
    // The estimates (Label30, Label29).
    std::string generationsEstimate;
    std::string namesEstimate;

    // UpDown1 and leaving Text5: 3..20.
    void generationsUp();
    void generationsDown();
    void leaveGenerations();
    // UpDown2 and leaving Text3: 3..7.
    void ancestryGenerationsUp();
    void ancestryGenerationsDown();
    void leaveAncestryGenerations();
    // Typing in Text2 selects Option5.
    void typeOwnSymbol(const std::string &text);
    void chooseSymbol(int choice);
    // A click on a check box (a disabled one does not change).
    void setCheck(int box, bool ticked);
    void setHeightScroll(int value);
    void setWidthScroll(int value);
    // The dialog came to the front, or a control the estimate reads
    // changed: both estimate labels again. A failure to measure leaves them
    // as they were.
    void recompute();

    // O.K.: leaves the two generation boxes, then refuses a box that does
    // not hold a number with a message naming it (false; the dialog stays
    // open with `refusedBox`, "Text5" or "Text3", to take the focus).
    bool confirm(Prompter &ui);
    std::string refusedBox;
    // Stores every value in the options; says which displays changed.
    ChangedDisplays store(Options &options) const;

private:
    Options m_options; // the options as opened, for the estimates
    PageSurface *m_printer;
};

} // namespace kinloft
