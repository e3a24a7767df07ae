#pragma once
// What the main window shows, as plain state the Qt window renders after
// every command: the banners, the lists, which controls are visible and
// which are enabled. The rules that enable a control live here, with the
// table that names the command behind each menu item and toolbar icon.

#include "help/tutor.h"
#include "verify/verifyview.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

struct FamilyTree;

inline constexpr const char *kNoFileBanner = "No file currently in memory";
inline constexpr const char *kDesignBanner = "Select an item from the menu or toolbar";

// The commands a menu item, toolbar icon or button runs.
enum class Command {
    none, // nothing yet: the control is shown greyed
    newFile,
    openFile,
    appendFile,
    saveFile,
    saveCompacted,
    saveBranchKeepIds,
    saveBranchRenumber,
    saveBranchesKeepIds,
    saveBranchesRenumber,
    exportGedcom, // the GEDCOM file for other programs
    quit,
    idList,
    alphabeticList,
    closeDisplay,
    findRelationship,
    findPerson, // the find box
    repeatRelationship,
    showDescendants,
    repeatDescendants,
    printDescendants,
    saveChartText,
    showAncestry,
    repeatAncestry,
    printAncestry,
    saveAncestryBitmap,
    showAddresses,   // the address list on screen
    printAddresses,  // the address list on paper
    saveAddressText, // the address list as a text file
    printIndexList,
    refreshDisplay,
    addIndividual, // Add New Individual
    familyGroup,   // Make Family Group
    cancelProcess,
    undoProcess, // cmdundo
    completeProcess,
    cancelPrint,
    resetSettings,
    treeOptions,
    pageSetup,
    foreignNameOption,
    printPreview, // the File menu's check item
    printerSetup, // the window's own dialogs
    menu, // opens a sub-menu
    // Help: the item named by the control (Session::showHelp), and the
    // three RididUvuvi sessions.
    help,
    tutorSession1,
    tutorSession2,
    tutorSession3,
    // The individual pop-up menu.
    popupDetails,
    popupTraditionalTree,
    popupDescendantsChart,
    popupAncestryChart,
    popupFindRelationship,
    popupHighlight,
    popupHideDescendants,
    // The traditional family tree and the tags.
    showTree,
    repeatTree,
    printTree,
    closeTree,
    removeHighlights,
    removeHides,
    verifyFile, // the check of the whole file and its window
};

// When a control may be used. A control whose command is `none` is shown
// greyed whatever the state.
enum class Need {
    always,      // whenever no printout runs
    file,        // a file is in memory
    fileShown,   // a file is in memory; hidden until then
    display,     // something is on display to close
};

// One menu item or toolbar icon: its object name, the command of a click
// (and of a double click or a click with another mouse button, for the
// icons that have one), and when it may be used.
struct ControlEntry {
    const char *name;
    Command command;
    Need need;
    Command doubleClick = Command::none;
    Command otherButton = Command::none;
};

// Every menu item and toolbar icon that runs a command or waits for one.
std::span<const ControlEntry> controlTable();

// Pop-up menu items that are never shown.
std::span<const char *const> hiddenPopupItems();

struct ControlState {
    bool visible = true;
    bool enabled = true;
    bool operator==(const ControlState &) const = default;
};

// What the main window shows.
struct MainView {
    std::string fileBanner = kNoFileBanner; // Label1
    std::string actionBanner = kDesignBanner; // Label2
    std::string hint;                        // Label3

    bool list1Visible = false; // the chart list
    bool list2Visible = false; // ID-order list
    bool list3Visible = false; // alphabetic list
    bool picture1Visible = false;
    // The ancestry chart is drawn on Picture1 (from the session's ancestor
    // table, with a click target over each name); false leaves the area
    // empty. White instead of green while the bitmap file is made, and
    // after that failed.
    bool ancestryChartShown = false;
    bool picture1White = false;
    // Raised whenever the chart area is drawn again or cleared.
    unsigned pictureRevision = 0;
    bool text1Visible = false;
    std::vector<std::string> list1Lines;
    std::vector<std::string> list2Lines;
    std::vector<std::string> list3Lines;
    // Raised whenever the lines of a list are replaced, so the window
    // reloads a list only when it changed.
    unsigned listRevision = 0;
    // Raised for a list (1..3) each time it starts a new display (a chart
    // shown, a list built): the window shows it from its top.
    std::array<unsigned, 4> newDisplay{};
    // Raised when lines were rewritten in place (same count, same list):
    // the window updates their texts and keeps its scroll position.
    unsigned lineTextRevision = 0;
    // The list that has the keyboard focus after a build (2 or 3, 0 none).
    int focusList = 0;

    // A file is in memory: the Actions menu, the save, branch and append
    // commands and the file-dependent toolbar icons are enabled.
    bool fileInMemory = false;
    bool closeDisplayEnabled = false; // mnupafclosescreen

    bool cancelVisible = false;      // cmdcancel
    bool undoVisible = false;        // cmdundo
    bool completeVisible = false;    // cmdcomp
    bool printCancelVisible = false; // cmdprintcancel
    // Chart buttons Command1..Command13 shown (index 1..13).
    std::array<bool, 14> commandVisible{};
    // A printout runs: every control but Cancel Print is greyed.
    bool printing = false;
    // The RididUvuvi window (Form16): shown while a session runs, with the
    // session's caption and text. `tutorRevision` is raised when a session
    // starts, so the window takes the new text from its top.
    bool tutorVisible = false;
    std::string tutorCaption = kTutorDesignCaption;
    std::string tutorText;
    unsigned tutorRevision = 0;
    // Raised each time the RididUvuvi window is to come to the front, and
    // where it went first that time.
    unsigned tutorRaises = 0;
    TutorMove tutorMove = TutorMove::none;

    // The traditional family tree grid (Grid2): the tree on show, which
    // the window reads cell by cell, and the cell selected.
    struct TreeGridView {
        bool visible = false;
        std::shared_ptr<const FamilyTree> tree;
        unsigned revision = 0;       // raised for a new tree
        unsigned colourRevision = 0; // raised when a highlight tag changed
        int selectedRow = 0;         // 1-based
        int selectedColumn = 0;
        unsigned selectionRevision = 0;
    } grid2;
    // A line of the chart list selected again after a redisplay (-1 none).
    int list1Selection = -1;
    unsigned list1SelectionRevision = 0;

    // Raised each time the find box is to open.
    unsigned findRequests = 0;
    // The check's window (Actions > "Verify family file ...").
    VerifyView verify;

    // Whether a menu item, toolbar icon or button is shown and enabled now.
    ControlState control(std::string_view objectName) const;
};


// The hint line text for a control (Label3), empty when it has none. The
// pending action decides the texts of the Cancel and Complete buttons.
std::string hintFor(const std::string &controlName, std::int16_t pendingAction);

} // namespace kinloft
