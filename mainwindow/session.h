#pragma once
// The run of the program: the one Database, the Options, the session state
// and the command handlers of the main window. What the window shows
// (banners, lists, which controls are visible or enabled) is kept here as
// plain state in `view`; the Qt main window renders it after every command.

#include "core/descendantwalk.h"
#include "charts/ancestrybitmap.h"
#include "charts/ancestrychart.h"
#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/options.h"
#include "gedcom/branchselection.h"
#include "mainwindow/mainview.h"
#include "core/userport.h"
#include "forms/foreignname.h"
#include "forms/forms.h"
#include "mainwindow/sessionhost.h"
#include "relations/connectionsearch.h"
#include "relations/relationfinder.h"
#include "search/nameindex.h"
#include "verify/verifyfile.h"
#include "verify/verifyview.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kinloft {

enum class SaveKind;
class HeldSurface;
struct LoadReport;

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
inline constexpr const char *kStartBanner =
    "Please select from the File, Help, or RididUvuvi menu, or click on the 'new' or 'open file' "
    "icons";
inline constexpr const char *kOpenFilter =
    "Gedcom files|*.ged;*.paf|Gedcom backup files|*.bkg|all files (*.*)|*.*";

// "Gedcom format file " + name + " now in memory".
std::string fileInMemoryBanner(const std::string &fileName);

// The name of a new or merged file.
inline constexpr const char *kUntitledFileName = "untitled.ged";

// The save prompt and the quit question.
inline constexpr const char *kBannerLastChance = "Last chance to save your changes!!!";
inline constexpr const char *kSaveNowTitle = "SAVE NOW (or lose your changes)!!!";
inline constexpr const char *kSaveNowText = "Data has been changed; Save now? ";
inline constexpr const char *kBannerAfterSavePrompt =
    "Please select an item from the menu or toolbar";
inline constexpr const char *kQuitTitle = "Last chance";
inline constexpr const char *kQuitText = "Are you sure you want to quit??";

// Banners of a load.
inline constexpr const char *kBannerSelectForAppend =
    "Select file to be appended ...  then wait while file loads!!";
inline constexpr const char *kBannerSelectForLoad =
    "Select file for loading  ...  then wait while file is loaded!";
inline constexpr const char *kBannerLoading = "Data is being loaded .... Please wait!";
// What a load or save cancelled in its file dialog reports.
inline constexpr const char *kNoFileChosen = "no file was chosen";

// Banners of the background lists.
inline constexpr const char *kBannerClickIndividual =
    "Click on an individual or ... select from the menu or toolbar";
inline constexpr const char *kBannerListIds = "List of identification numbers ....  ";
// "Process Cancelled " + description + " ... please select from the menu or toolbar".
std::string processCancelledBanner(const std::string &description);

// The Cancel and Complete buttons.
inline constexpr const char *kBannerMultipleBranchCancelled =
    "Multiple branch save cancelled - please select from menu or toolbar ...";
inline constexpr const char *kBannerFamilyGroupCancelled =
    "Family group cancelled - please select from menu or toolbar ...";
inline constexpr const char *kBannerNoRootsYet =
    "No root name has been chosen yet, so there is nothing to save - click on a root name, or on "
    "'cancel'";
inline constexpr const char *kBannerBranchesProcessing =
    "Branch family data now being processed ... ";

// The branch save commands.
inline constexpr const char *kBannerBranchSave =
    "Save a GEDCOM file for branch family descended from .. (click on name of root person)  ";
inline constexpr const char *kBannerBranchesSaveRenumber =
    "Save a GEDCOM file for branch families descended from .. (click root names and then on "
    "complete)  ";
inline constexpr const char *kBannerBranchesSaveKeepIds =
    "Save a GEDCOM file for branch families descended from .. (click on root names and then on "
    "complete)  ";
inline constexpr const char *kInsufficientMemoryTitle = "Insufficient Memory";
inline constexpr const char *kInsufficientMemoryText =
    "Not enough memory to complete calculations!";

// The list capacity at which the range dialogs come into play.
constexpr std::size_t kListCapacity = 32767;

// Which surface a clicked name came from (`popupSource`).
enum PopupSource : std::int16_t {
    popupTree = 0,
    popupChartList = 1,
    popupIdList = 2,
    popupAlphabeticList = 3,
    popupAncestryLabel = 4,
    popupConnectionLine = 5, // a line of the connection window
    popupFoundLine = 6,      // a person found by name, on no list on show
    popupVerifyLine = 7,     // a line of the check's window
};

// When the file beside the family file with the check's marks and
// thresholds cannot be written.
inline constexpr const char *kVerifyKeepFailedTitle = "Verify family file";
inline constexpr const char *kVerifyKeepFailedText =
    "The marks and settings of the check could not be saved beside the family file: ";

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

    // The two persons of the relationship search in progress or last made.
    std::int16_t relationFirst = 0;
    std::int16_t relationSecond = 0;

    // Pop-up context.
    std::int16_t popupSource = popupIdList;
    std::int16_t popupLineIndex = 0;
    std::string popupLineText;
    std::int16_t popupGridRow = 0;
    std::int16_t popupGridColumn = 0;
    std::int16_t popupGridPerson = 0;

    MainView view;

    // The Individual Form, the Family Form, the candidate picker and the
    // family group, with the link in progress between them.
    FormSet forms;
    // The ancestor slots of the ancestry chart last run; the chart area
    // and its click targets show them.
    AncestrySlots ancestorTable{};

    // Makes the printer a printout goes to, in the printer's font; the
    // window sets it to the printer chosen in Printer Setup. Without one a
    // printout ends as cancelled for want of a printer.
    std::function<std::unique_ptr<PageSurface>(SessionUi &ui, const std::string &fontName)>
        printerFactory;
    // Makes the picture the ancestry chart's bitmap file is drawn on: the
    // chart area's size and resolution, on white. Without one the bitmap
    // file ends as cancelled.
    std::function<std::unique_ptr<ChartPicture>()> pictureFactory;

    // Start-up: option defaults and the first banner.
    void startUp();

    // Help (sessionhelp.cpp): the boxes of the help item a menu item or
    // control shows, one after the other; a RididUvuvi session started
    // (1 to 3) or closed; the RididUvuvi window brought to the front when a
    // session runs (a click on the toolbar panel's empty area, the window's
    // own printer setup).
    void showHelp(const std::string &controlName);
    void startTutor(int number);
    void closeTutor();
    void bringTutorForward();
    // Runs as the RididUvuvi window is to come to the front (the window
    // raises it at once, also under a dialog about to open).
    std::function<void(TutorMove)> tutorToFront;

    // Runs the command of a menu item, toolbar icon (`fromIcon`) or button.
    // The file icons first end a family group or multiple branch save in
    // progress, as Cancel does. Returns false for the commands the window
    // runs itself (quit, printer setup, about) and for `none`.
    bool command(Command command, bool fromIcon = false);

    // File menu and toolbar.
    void newFile();
    void openFile();                        // with the open dialog
    void openFilePath(const std::string &path); // as Open, without the dialog
    void appendFile();
    void saveFile();
    void saveCompacted();
    // The GEDCOM 5.5.1 file for other programs (export/).
    void exportForOtherPrograms();
    // The branch save commands: code 31 or 32 (one root), 33 or 34
    // (several roots, then Complete).
    void startBranchSave(std::int16_t code);
    // True when the program is to end.
    bool quit();
    void resetSettings();

    // Settings menu and toolbar (sessionoptions.cpp): the tree definition
    // (mnusettree, Image12) and page setup (mnusetpage, Image10) dialogs,
    // and the File menu's "Print preview" check item.
    void treeOptions();
    void pageSetup();
    void togglePrintPreview();
    // The Religious/Foreign Name Option dialog (mnusethebrew, Image23).
    void foreignNameOption();
    // Another printer was chosen: the dialogs that list its fonts read
    // them again at their next opening.
    void printerChanged();

    // Actions menu and toolbar.
    void showIdList();           // mnupafidord, Image6
    void showAlphabeticList();   // mnupafalphord, Image7
    void closeDisplay();         // mnupafclosescreen
    // Find Relationship: mnupafrel and a click on Image22 wait for the first
    // person; a double click on Image22 takes lastRelationFirst as the first
    // person at once.
    void startRelationSearch();
    void repeatRelationSearch();

    // The compact descendants chart. Display (mnupafdescscreen, Image9) and
    // print (mnupafdescprint, Command5) wait for a name, or print the chart
    // on screen at once; the Image9 double click shows the last chart again.
    void showDescendantsChart();
    void repeatDescendantsChart();
    void printDescendants();
    void saveChartAsTextFile(); // Command8
    void refreshDisplay();      // Command13
    // A click on line `index` of the chart list (List1). Returns the pop-up
    // menu to show at the mouse, when one is to be shown.
    std::optional<PopupMenu> clickChartLine(int index);
    // Double click on a chart line: opens the Individual Form.
    void openChartLine(int index);
    // Cancel Print (cmdprintcancel).
    void cancelPrint();
    // A printout is running. It yields to the window, which meanwhile takes
    // no command but Cancel Print: the walk and the data are in use.
    bool printing() const { return m_printer != nullptr; }

    // The traditional family tree (sessiontree.cpp). Display (mnupaftreescreen,
    // Image26) and print (mnupaftreeprint, Command6) wait for a name, or
    // print the tree on screen at once; the Image26 double click shows the
    // last tree again; Close Tree is Command4.
    void showTree(bool fromIcon = false);
    void repeatTree();
    void printTree();
    void closeTree();
    // A click on a cell of the tree grid (Grid2), row and column from 1.
    // Returns the pop-up menu to show at the mouse, when one is to be shown.
    std::optional<PopupMenu> clickTreeCell(int row, int column);

    // The highlight and hide-descendants tags (sessiontags.cpp): the two
    // pop-up toggles and the two Remove all commands of the Settings menu.
    void toggleHighlight();
    void toggleHideDescendants();
    void removeAllHighlights();
    void removeAllHides();
    // The ancestry chart. Display (mnupafascscreen, Image8) waits for a
    // name; print (mnupafascprint, Command7) prints the chart on screen at
    // once or waits for a name; the Image8 double click shows the last
    // chart again.
    void showAncestryChart();
    void repeatAncestryChart();
    void printAncestry();
    void saveAncestryBitmap(); // Command10
    // A click on the chart's label ident(n). Returns the pop-up menu to
    // show at the mouse, when one is to be shown.
    std::optional<PopupMenu> clickAncestryLabel(int n);

    // The address list (mnupafaddrscreen, Image11; printed by
    // mnupafaddrprint and Command12; saved by Command11), the index list
    // (mnupafprintlist, Image18) and the information page of the individual
    // on the Individual Form (its Command4), in sessionaddresses.cpp.
    void showAddressList();
    void printAddressList();
    void saveAddressListAsTextFile();
    void printIndexList();
    void printInformationPage();

    // Process buttons.
    void cancelProcess();        // cmdcancel
    void undoProcess();          // cmdundo: the family group's last name taken back
    void completeProcess();      // cmdcomp
    // What the file icons and the commands that start a new process do
    // first: Cancel, when the Cancel button is showing.
    void cancelPendingProcess();

    // A click on line `index` of List2 (list 2) or List3 (list 3). Returns
    // the pop-up menu to show at the mouse, when one is to be shown.
    std::optional<PopupMenu> clickListLine(int list, int index);
    // Double click or Enter on a line: opens the Individual Form.
    void openListLine(int list, int index);
    // A click on line `index` of the connection window: as a click on a
    // list line, for the person on that line.
    std::optional<PopupMenu> clickConnectionLine(int index);
    // An item of the pop-up menu chosen.
    void popupCommand(PopupItem item);

    // Data entry (sessionforms.cpp). Add New Individual (mnupafadd, Image17)
    // and Make Family Group (mnupafgroup, Image21).
    void addNewIndividual();
    void makeFamilyGroup();
    // The Individual Form for individual n (nothing for 0).
    void showIndividualDetails(std::int16_t n);
    // A button, list or window event of one of the forms. The window puts
    // what its controls hold into `forms` first.
    void formCommand(FormCommand command);

    // The hint for the control under the mouse (empty name: clear it).
    void hover(const std::string &controlName);

    // The save prompt; runs before new, open, append and quit. False when
    // the user asked for the save and it did not happen (cancelled or
    // failed): the changes are still unsaved, and new, open and append then
    // stop rather than discard them.
    bool savePrompt();

    // Find person (sessionfind.cpp): the find box opened (mnupaffind,
    // Ctrl+K); the people a text finds, best first; a found person picked,
    // as a click on their line in a background list picks them. Returns
    // the pop-up menu to show, when one is to be shown.
    void openFind();
    FindResult findPeople(const std::string &text);
    std::optional<PopupMenu> pickFound(std::int16_t n);
    const NameIndex &nameIndex() const { return m_names; }
    // The check of the whole file (sessionverify.cpp): Actions > "Verify
    // family file ..." and the window's Refresh run it and show the window.
    // A line (group, finding, person of the finding) is picked as a list
    // line is: a click completes the pending action or opens the pop-up
    // menu, a double click opens the Individual Form. A finding marked
    // "checked, it is right" stays hidden on later runs while its facts
    // stay the same; the marks and the thresholds are kept in a file beside
    // the family file, written as they change and with every save.
    void verifyFamilyFile();
    std::optional<PopupMenu> clickVerifyLine(int group, int item, int person = 0);
    void openVerifyLine(int group, int item, int person = 0);
    void markVerifyLine(int group, int item);
    void showMarkedAgain();
    const VerifySettings &verifySettings() const { return m_verifyKeep.settings; }
    void setVerifySettings(const VerifySettings &settings);
    std::size_t verifyMarkCount() const { return m_verifyKeep.marks.size(); }
    // The day the check counts ages to (verify/daterange.h); 0: today.
    int verifyToday = 0;

    // The individuals collected by the branch save in progress.
    const BranchSelection &branchSelection() const { return m_branch; }

private:
    void load(const std::optional<std::string> &path, bool append);
    void showLoadReport(const LoadReport &report, const std::string &fileName);
    void runSave(SaveKind kind);
    void buildIdList();
    void buildAlphabeticList();
    // After a save has normalised dates: the lines on show are built again
    // for their range, in place, so the lists keep their places.
    void refreshListLines();
    void dispatch(bool fromAncestryLabel = false);
    void branchRootStep();
    PopupMenu popupFor(std::int16_t individual) const;
    void forgetRepeatSubjects();

    // Brings the RididUvuvi window to the front when a session of it runs,
    // moved first as `move` says.
    void raiseTutor(TutorMove move = TutorMove::none);

    // Find Relationship.
    void relationFirstStep();  // a name clicked for code 51
    void relationSecondStep(); // a name clicked for code 52
    void relationSearchFromPopup();
    // The connection window for a chain, and the search past the finder's
    // generations between the two persons picked.
    void showConnection(const RelationPath &path, const std::string &relationship);
    void searchAllGenerations(std::int16_t first, std::int16_t second);

    void closeTraditionalTree(); // the tree's own close step

    // Data entry.
    FormContext formContext();
    GroupPanel groupPanel();
    void familyGroupStep(); // a name clicked for codes 1..19
    void familyGroupComplete();
    // The shown forms take their state again.
    void refreshForms();
    // Every form hidden: the data they showed are going.
    void closeForms();
    // The background list lines of individual n follow its record: its
    // line rewritten, or added where the list keeps it.
    void updateIndividualLines(std::int16_t n);
    // The name index is built when the find first needs it, not on the way
    // to the list a load shows; after a load or a new file it is dropped.
    // Once built it follows individual n (a store, a new person, a
    // deletion, a tag).
    void buildNameIndex();
    void nameChanged(std::int16_t n);
    NameIndex m_names;

    // The check of the whole file.
    const VerifyItem *verifyItem(int group, int item) const;
    std::int16_t verifyPerson(int group, int item, int person) const;
    void closeVerify(); // its window shows data that go
    void verifyFileOpened(const std::string &familyPath);
    void verifyFileSaved(const std::string &familyPath, bool renumbered);
    void keepVerifyFile();
    VerifyKeep m_verifyKeep;
    std::string m_verifyPath; // empty until the data have a file

    SessionUi &m_ui;
    SessionHost m_sessionHost;
    OptionsHost &m_host = m_sessionHost;
    // The Religious/Foreign Name Option dialog, kept from its first opening
    // until a printer change.
    std::optional<ForeignNameForm> m_foreignNameForm;
    DescendantWalk m_walk;
    BranchSelection m_branch;
    // The file opened last when its load did not keep everything (full
    // path), and its report's summary; empty once saved over.
    std::string m_reportedFile;
    std::string m_reportedSummary;
    RelationFinder m_relations;
    ConnectionSearch m_connectionSearch;
    // What the connection window shows.
    ConnectionView m_connection;

    // The compact descendants chart.
    void descendantsChartStep(); // a name clicked for code 26 or 27
    void screenChartStep();
    void printChartStep();
    void descendantsChartFromPopup();
    // Shows the background list built last when neither is visible.
    void showBackgroundListIfHidden();

    // The entry points the three charts share (sessionchartentry.cpp).
    using ChartStep = void (Session::*)();
    struct ChartEntry {
        std::int16_t showCode;  // pending code of the chart on screen
        std::int16_t printCode; // pending code of its printout
        ChartStep step;         // what a name click runs for either code
        bool walksDescendants;  // the walk is made ready before the chart
    };
    // Display: waits for a name with `banner`; `closeFirst` closes the
    // display with nothing pending before the chart's code is set.
    void waitForChartSubject(const ChartEntry &chart, const std::string &banner,
                             bool closeFirst = false);
    static const ChartEntry kDescendantsChart, kTreeChart, kAncestryChart;
    // The printer of the printout about to run, made by printerFactory;
    // false, with the banner said, when there is none. A PrinterRelease
    // made before it gives the printer back and frees the window however
    // the printout ends.
    bool takePrinter();
    struct PrinterRelease {
        Session &session;
        ~PrinterRelease();
    };
    // The toolbar's double click: the chart of `subject` again. False when
    // there is none to show (no file, a printout running, no subject).
    bool repeatChart(const ChartEntry &chart, std::int16_t subject);
    // Print: the chart on screen (`onScreen`) is printed at once under the
    // banner `nowBanner` makes from its subject's name; otherwise the
    // printout waits for a name with `waitBanner`.
    void printChartOrWait(const ChartEntry &chart, bool onScreen,
                          const std::function<std::string(const std::string &)> &nowBanner,
                          const std::string &waitBanner);
    // The pop-up menu's item: the click that opened the menu made again,
    // now with the chart pending.
    void chartFromPopup(const ChartEntry &chart);
    std::string printerFontName() const;

    // The ancestry chart.
    void ancestryChartStep(); // a name clicked for code 24 or 25
    void ancestryScreenStep();
    void ancestryPrintStep();
    void ancestryChartFromPopup();

    // A printer to measure on for the option dialogs; none without a factory.
    std::unique_ptr<PageSurface> measuringPrinter();
    // The end of a printout whose document `held` keeps back for the
    // preview: the pages are shown, then printed or thrown away. Returns
    // the banner to show, `printedBanner` when the pages went out.
    std::string endHeldPrintout(HeldSurface &held, const std::string &printedBanner);
    // The printer of the printout running.
    std::unique_ptr<PageSurface> m_printer;

    // The two printed lists of the alphabetic list's individuals.
    enum class PrintedListKind { addresses, index };
    void printListOfIndividuals(PrintedListKind kind);

    // The traditional family tree.
    void treeStep(); // a name clicked for code 21 or 29
    void screenTreeStep();
    void printTreeStep();
    void treeFromPopup();
    void refreshTree();
    // The tags: the line a pop-up was opened on, built again.
    void rebuildPopupListLine();
};

} // namespace kinloft
