#pragma once
// The run of the program: the one Database, the Options, the session state
// and the command handlers of the main window. What the window shows
// (banners, lists, which controls are visible or enabled) is kept here as
// plain state in `view`; the Qt main window renders it after every command.

#include "core/database.h"
#include "core/options.h"
#include "mainwindow/sessionui.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kinloft {

enum PendingAction : std::int16_t {
    actionNone = 0,
    actionFamilyGroup = 1, // 1..20: names taken so far + 1
    actionPrintTree = 21,
    actionPrintAncestry = 24,
    actionShowAncestry = 25,
    actionShowDescendants = 26,
    actionPrintDescendants = 27,
    actionShowTree = 29,
    actionSaveBranchRenumber = 31,
    actionSaveBranchKeepIds = 32,
    actionSaveBranchesRenumber = 33,
    actionSaveBranchesKeepIds = 34,
    actionSaveBranchesRenumberNext = 35,
    actionSaveBranchesKeepIdsNext = 36,
    actionAppend = 44,
    actionFindRelationFirst = 51,
    actionFindRelationSecond = 52,
    actionSaveCompacted = -1,
    actionFormNavigation = 96, // 96..99
};

// Texts of the main window.
inline constexpr const char *kMainCaption = "Kinloft v4.00";
inline constexpr const char *kNoFileBanner = "No file currently in memory";
inline constexpr const char *kStartBanner =
    "Please select from the File, Help, or RididUvuvi menu, or click on the 'new' or 'open file' "
    "icons";
inline constexpr const char *kDesignBanner = "Select an item from the menu or toolbar";
inline constexpr const char *kOpenFilter =
    "Gedcom files|*.ged;*.paf|Gedcom backup files|*.bkg|all files (*.*)|*.*";

// "Gedcom format file " + name + " now in memory".
std::string fileInMemoryBanner(const std::string &fileName);

// The list capacity at which the range dialogs come into play.
constexpr std::size_t kListCapacity = 32767;

// Which surface a clicked name came from (`popupSource`).
enum PopupSource : std::int16_t {
    popupTree = 0,
    popupChartList = 1,
    popupIdList = 2,
    popupAlphabeticList = 3,
    popupAncestryLabel = 4,
};

// The individual pop-up menu as it is to be shown.
struct PopupMenu {
    std::string highlightCaption; // mnuindihigh
    std::string hideCaption;      // mnuindihide
    bool hideVisible = true;
    bool separatorBeforeTagsVisible = true; // mnuindiblank3
};

// The items of the individual pop-up menu that do work.
enum class PopupItem { details, traditionalTree, descendantsChart, ancestryChart, findRelationship,
                       highlight, hideDescendants };

// What the main window shows.
struct MainView {
    std::string fileBanner = kNoFileBanner; // Label1
    std::string actionBanner = kDesignBanner; // Label2
    std::string hint;                        // Label3

    bool list1Visible = false; // the chart list
    bool list2Visible = false; // ID-order list
    bool list3Visible = false; // alphabetic list
    bool picture1Visible = false;
    bool text1Visible = false;
    std::vector<std::string> list1Lines;
    std::vector<std::string> list2Lines;
    std::vector<std::string> list3Lines;
    // Raised whenever the lines of a list are replaced, so the window
    // reloads a list only when it changed.
    unsigned listRevision = 0;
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
};

class Session {
public:
    Session(SessionUi &ui, OptionsHost &host);

    Database db;
    Options options;

    std::int16_t pendingAction = actionNone;
    std::string currentFileName;
    std::int16_t dataChanged = 0;
    std::int16_t currentIndividual = 0;
    bool tutorActive = false;
    std::int16_t chartSubject = 0;

    // Background list state.
    int lastListShown = 0;
    int idRangeMode = 0;
    std::string idRange = "one";
    int alphabeticRangeMode = 0;
    std::string alphabeticRange = "first";
    std::size_t listCapacity = kListCapacity;

    // Subjects remembered for the toolbar double-click repeats.
    std::int16_t lastRelationFirst = 0;
    std::int16_t lastTreeShown = 0;
    std::int16_t lastAncestryShown = 0;
    std::int16_t lastPrintedTree = 0;
    std::int16_t lastPrintedAncestry = 0;

    // Pop-up context.
    std::int16_t popupSource = popupIdList;
    std::int16_t popupLineIndex = 0;
    std::string popupLineText;
    std::int16_t popupGridRow = 0;
    std::int16_t popupGridColumn = 0;
    std::int16_t popupGridPerson = 0;

    MainView view;

    // Start-up: option defaults and the first banner.
    void startUp();

    // File menu and toolbar.
    void newFile();
    void openFile();                        // with the open dialog
    void openFilePath(const std::string &path); // as Open, without the dialog
    void appendFile();
    void saveFile();
    void saveCompacted();
    // True when the program is to end.
    bool quit();
    void resetSettings();

    // Actions menu and toolbar.
    void showIdList();           // mnupafidord, Image6
    void showAlphabeticList();   // mnupafalphord, Image7
    void closeDisplay();         // mnupafclosescreen

    // Process buttons.
    void cancelProcess();        // cmdcancel
    void completeProcess();      // cmdcomp

    // A click on line `index` of List2 (list 2) or List3 (list 3). Returns
    // the pop-up menu to show at the mouse, when one is to be shown.
    std::optional<PopupMenu> clickListLine(int list, int index);
    // Double click or Enter on a line: opens the Individual Form.
    void openListLine(int list, int index);
    // An item of the pop-up menu chosen.
    void popupCommand(PopupItem item);

    // The hint for the control under the mouse (empty name: clear it).
    void hover(const std::string &controlName);

    // The save prompt; runs before new, open, append and quit.
    void savePrompt();

private:
    void load(const std::optional<std::string> &path, bool append);
    void save(bool compacted);
    void buildIdList();
    void buildAlphabeticList();
    void dispatch();
    PopupMenu popupFor(std::int16_t individual) const;
    void forgetRepeatSubjects();

    SessionUi &m_ui;
    OptionsHost &m_host;
};

// The hint line text for a control (Label3), empty when it has none. The
// pending action decides the texts of the Cancel and Complete buttons.
std::string hintFor(const std::string &controlName, std::int16_t pendingAction);

} // namespace kinloft
