/*
 * Drives Session, the main window's command logic with no widgets, through quit and save prompts,
 * new file, open and append, plain, compacted and branch saves, list range dialogs, clicks on list
 * lines, cancel, hints and close display. Each test scripts a WatchingUi whose answers are used up
 * in order. It compares ui.transcript, one line per dialog, against text built by the helpers
 * below, then checks the banners, visible lists and lines in session.view along with the session's
 * own fields. SessionTest calls startUp before every test and reads and writes files in a scratch
 * folder. The NameSelection and SessionHints tests call free functions directly.
 */
#include "mainwindow/session.h"

#include "gedcom/branchsave.h"
#include "gedcom/datecheck.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"
#include "gedcom/parameterfile.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/nameselection.h"
#include "mainwindow/savecommand.h"
#include "support/familybuilder.h"
#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::addFamily;
using test::addPerson;
using test::ScriptedUi;
using Lines = std::vector<std::string>;

// A ScriptedUi that also runs a check when the header form opens, the one
// moment inside a save where the session's state can be looked at.
class WatchingUi : public ScriptedUi {
public:
    // When set, it runs just before the scripted header form answers. Tests use it to record the
    // banner or pendingAction partway through a save. An empty function is skipped.
    std::function<void()> onHeaderForm;
    HeaderTexts headerForm(const HeaderTexts &current) override {
        if (onHeaderForm) onHeaderForm();
        return ScriptedUi::headerForm(current);
    }
};

// A printer that has no font but "Courier".
class CourierOnlyHost : public OptionsHost {
public:
    // Only "Courier" is accepted by setPrinterFont. A parameter file that names another font
    // therefore ends with the option set back to Courier.
    std::optional<std::string> printerFontName() override { return "Courier"; }
    bool setPrinterFont(const std::string &name) override { return name == "Courier"; }
};

// Both texts use CRLF line ends. Appended after kTwoPeople, kThreePeople's individuals 1 to 3 are
// expected as 3 to 5 and its family 1 as family 2, because the first file already holds 2
// individuals and 1 family.
const char *const kTwoPeople = "0 HEAD\r\n"
                               "0 @I1@ INDI\r\n1 NAME Adam /Root/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
                               "0 @I2@ INDI\r\n1 NAME Beth /Root/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                               "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n";
const char *const kThreePeople = "0 HEAD\r\n"
                                 "0 @I1@ INDI\r\n1 NAME Carl /Other/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
                                 "0 @I2@ INDI\r\n1 NAME Dora /Other/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                                 "0 @I3@ INDI\r\n1 NAME Eve /Other/\r\n1 SEX F\r\n1 FAMC @F1@\r\n"
                                 "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n"
                                 "0 TRLR\r\n";

// These must match the session's wording character for character, including the doubled question
// mark and the blank before the closing quote of the save question.
std::string quitQuestion(const char *answer) {
    return std::string("ask \"Last chance\": \"Are you sure you want to quit??\" [question, "
                       "default No] -> ") +
           answer;
}
std::string saveNowQuestion(const char *answer) {
    return std::string("ask \"SAVE NOW (or lose your changes)!!!\": \"Data has been changed; "
                       "Save now? \" [warning, default Yes] -> ") +
           answer;
}
// answer is either a quoted path or the word cancel, as ScriptedUi writes it.
std::string openDialog(const std::string &answer) {
    return "open \"Gedcom files|*.ged;*.paf|Gedcom backup files|*.bkg|all files (*.*)|*.*\" -> " +
           answer;
}
std::string saveDialog(const std::string &proposed, const std::string &answer) {
    return "save \"Gedcom files|*.ged|\" proposed \"" + proposed + "\" -> " + answer;
}

using test::readAll;

// The search restarts one character after each match, so overlapping matches are counted: "aa" is
// found twice in "aaa".
int countOf(const std::string &text, const std::string &what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class SessionTest : public ::testing::Test {
protected:
    // startUp sets the start banner and the default options that StartUpAndNewFile checks.
    void SetUp() override {
        session.startUp();
    }

    // The file is opened in binary mode so the "\r\n" endings are written as given. The returned
    // path is what the tests put in ui.files.
    std::string write(const std::string &name, const std::string &text) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // A file in memory, as after an open.
    void haveFile(const std::string &name = "family.ged") {
        session.view.fileInMemory = true;
        session.currentFileName = name;
    }

    test::ScratchFolder scratch;
    fs::path dir = scratch.path();
    WatchingUi ui;
    OptionsHost host;
    // ui and host are declared before session so the references session takes are to objects
    // already constructed.
    Session session{ui, host};
};

// ------------------------------------------------------------- quit, prompt

TEST_F(SessionTest, QuitAsksToSaveChangedDataThenWhetherToQuit) {
    // The No to the save question clears dataChanged. The second No keeps the program open, so
    // quit returns false.
    session.dataChanged = 1;
    ui.answers = {Answer::no, Answer::no};
    EXPECT_FALSE(session.quit());
    EXPECT_EQ(ui.transcript, (Lines{saveNowQuestion("No"), quitQuestion("No")}));
    EXPECT_EQ(session.dataChanged, 0);
    EXPECT_EQ(session.view.actionBanner, "Please select an item from the menu or toolbar");

    // No to the save cleared the flag: the next quit asks only the second question.
    ui.transcript.clear();
    ui.answers = {Answer::yes};
    EXPECT_TRUE(session.quit());
    EXPECT_EQ(ui.transcript, (Lines{quitQuestion("Yes")}));
}

// The save dialog proposes the current name. The header form is answered with empty texts because
// no header answer is scripted. The surname is written in capitals.
TEST_F(SessionTest, SavePromptYesSavesTheWholeFile) {
    haveFile("family.ged");
    addPerson(session.db, 1, "Adam", "Root", 'M');
    session.dataChanged = 1;
    const std::string target = (dir / "kept.ged").string();
    ui.answers = {Answer::yes};
    ui.files = {target};
    EXPECT_TRUE(session.savePrompt());
    EXPECT_EQ(ui.transcript,
              (Lines{saveNowQuestion("Yes"), saveDialog("family.ged", "\"" + target + "\""),
                     "header \"\" -> \"\""}));
    EXPECT_EQ(session.dataChanged, 0);
    EXPECT_EQ(session.currentFileName, "kept.ged");
    EXPECT_EQ(session.view.actionBanner, "Please select an item from the menu or toolbar");
    EXPECT_NE(readAll(target).find("1 NAME Adam /ROOT/"), std::string::npos);
}

// Answering Yes and then cancelling or failing the save leaves the changes
// unsaved; a new file or an open then stops instead of discarding them.
TEST_F(SessionTest, UnsavedChangesSurviveASaveThatDidNotHappen) {
    haveFile();
    addPerson(session.db, 1, "Adam", "Root", 'M');
    session.dataChanged = 1;
    // One Yes and one cancelled dialog for newFile, and the same again for openFile. The
    // transcript has no open dialog, because openFile stops once its save does not happen.
    ui.answers = {Answer::yes, Answer::yes};
    ui.files = {std::nullopt, std::nullopt};
    session.newFile();
    session.openFile();
    EXPECT_EQ(ui.transcript, (Lines{saveNowQuestion("Yes"), saveDialog("family.ged", "cancel"),
                                    saveNowQuestion("Yes"), saveDialog("family.ged", "cancel")}));
    EXPECT_EQ(session.db.lastIndividual, 1);
    EXPECT_EQ(session.dataChanged, 1);
    EXPECT_EQ(session.currentFileName, "family.ged");
    EXPECT_FALSE(ui.busyNow);
}

// ----------------------------------------------------------- start and new

TEST_F(SessionTest, StartUpAndNewFile) {
    EXPECT_EQ(session.view.actionBanner, kStartBanner);
    EXPECT_EQ(session.view.fileBanner, "No file currently in memory");
    EXPECT_EQ(session.options.text(27), "m");
    EXPECT_FALSE(session.view.fileInMemory);

    // Stale state that newFile must clear: option 51, the pending action, the id range and the
    // last tree shown.
    session.options.setText(51, "Smith");
    session.pendingAction = actionShowTree;
    session.idRangeMode = 1;
    session.idRange = "three";
    session.lastTreeShown = 7;
    session.newFile();
    EXPECT_EQ(session.db.lastIndividual, 0);
    EXPECT_EQ(session.currentFileName, "untitled.ged");
    EXPECT_EQ(session.view.fileBanner, "Gedcom format file untitled.ged now in memory");
    EXPECT_EQ(session.view.actionBanner,
              "Click on an individual or ... select from the menu or toolbar");
    EXPECT_TRUE(session.view.fileInMemory);
    EXPECT_TRUE(session.view.list2Visible);
    EXPECT_FALSE(session.view.list3Visible);
    EXPECT_TRUE(session.view.list2Lines.empty());
    EXPECT_EQ(session.lastListShown, 2);
    EXPECT_EQ(session.options.text(51), "");
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.idRangeMode, 0);
    EXPECT_EQ(session.idRange, "one");
    EXPECT_EQ(session.lastTreeShown, 0);
    EXPECT_TRUE(ui.transcript.empty());
    EXPECT_FALSE(ui.busyNow);

    // resetSettings brings option 27 back to its default, "m".
    session.options.setText(27, "x");
    session.resetSettings();
    EXPECT_EQ(session.options.text(27), "m");
}

// --------------------------------------------------------------------- open

TEST_F(SessionTest, OpenReadsTheFileItsParametersAndBuildsTheAlphabeticList) {
    // This test uses its own Session on the Courier-only host. The stored options name "Nofont"
    // and are written as family.klp beside family.ged. The open finds them, reports the missing
    // font, and falls back to Courier.
    CourierOnlyHost courier;
    Session s{ui, courier};
    s.startUp();
    const std::string path = write("family.ged", kTwoPeople);
    Options stored;
    stored.resetToDefaults(courier);
    stored.setText(slot::fontName, "Nofont");
    write("family.klp", parameterFileText(Database{}, stored));

    // Range and relation state that a successful open resets to 0.
    s.lastRelationFirst = 4;
    s.alphabeticRangeMode = 2;
    ui.files = {path};
    s.openFile();
    EXPECT_EQ(ui.transcript, (Lines{openDialog("\"" + path + "\""),
                                    std::string("tell \"Missing printer font\": \"Nofont") +
                                        kMissingPrinterFontTail + "\" [information]"}));
    EXPECT_EQ(s.view.actionBanner, kBannerDataAndParametersLoaded);
    EXPECT_EQ(s.view.fileBanner, "Gedcom format file family.ged now in memory");
    EXPECT_EQ(s.currentFileName, "family.ged");
    EXPECT_EQ(s.view.list3Lines, alphabeticLines(s.db));
    EXPECT_EQ(s.view.list3Lines.size(), 2u);
    EXPECT_TRUE(s.view.list3Visible);
    EXPECT_FALSE(s.view.list2Visible);
    EXPECT_EQ(s.lastListShown, 3);
    EXPECT_TRUE(s.view.fileInMemory);
    EXPECT_EQ(s.lastRelationFirst, 0);
    EXPECT_EQ(s.alphabeticRangeMode, 0);
    EXPECT_EQ(s.options.text(slot::fontName), "Courier");
    EXPECT_EQ(s.dataChanged, 0);
    EXPECT_FALSE(ui.busyNow);
}

// The cases run one after another on the same session. Each one resets the database, the view and
// the file name. Only an unreadable file takes its new name, bad.ged. A cancelled dialog or a
// missing file keeps family.ged and the old data. In every case the file banner shows nothing in
// memory.
TEST_F(SessionTest, FailedOrCancelledLoadsSayWhyAndACancelledDialogKeepsTheList) {
    // The family names a husband above 32767.
    const std::string bad = write("bad.ged", "0 @I1@ INDI\r\n1 NAME Adam /Root/\r\n0 @F1@ FAM\r\n"
                                             "1 HUSB #I99999999999\r\n0 TRLR\r\n");
    struct Case {
        const char *name;
        std::optional<std::string> chosen; // nullopt: the dialog is cancelled
        std::string banner;
        std::string fileName; // currentFileName afterwards
    };
    const Case cases[] = {
        {"cancelled dialog", std::nullopt,
         "Load cancelled ... no file was chosen ... please select from the menu or toolbar",
         "family.ged"},
        {"number too big", bad,
         "Load cancelled ... Individual number above 32767 at line 4 ... please select from the "
         "menu or toolbar",
         "bad.ged"},
        {"missing file", (dir / "none.ged").string(),
         "Load cancelled ... No such file or directory ... please select from the menu or toolbar",
         "family.ged"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui.transcript.clear();
        session.db = Database{};
        addPerson(session.db, 1, "Old", "Data", 'M');
        session.view = MainView{};
        haveFile("family.ged");
        session.view.list3Visible = true;
        ui.files = {c.chosen};
        session.openFile();
        // The only transcript line is the open dialog. The failure shows on the banner alone, with
        // no message box.
        EXPECT_EQ(ui.transcript.size(), 1u);
        EXPECT_EQ(session.view.actionBanner, c.banner);
        EXPECT_FALSE(session.view.list2Visible);
        // A cancelled dialog leaves the data in memory, and their list.
        EXPECT_EQ(session.view.list3Visible, !c.chosen.has_value());
        EXPECT_EQ(session.currentFileName, c.fileName);
        EXPECT_EQ(session.view.fileBanner, "No file currently in memory");
        if (c.fileName == "family.ged") {
            EXPECT_EQ(session.db.individual(1).forenames.str(), "Old");
        }
        EXPECT_FALSE(ui.busyNow);
    }
}

// A file from another program: the report of what was not kept, once.
const char *const kForeign = "0 HEAD\r\n1 SOUR Other\r\n0 @P1@ INDI\r\n1 NAME Ann /Bell/\r\n"
                             "1 SEX F\r\n1 EDUC Girls' school\r\n0 TRLR\r\n";
// The report counts one renumbered individual, from the @P1@ identifier, and one EDUC line.
const char *const kForeignReport =
    "tell \"Not everything was kept\": \"Kinloft has no place for some of what foreign.ged "
    "holds: renumbered individuals 1, EDUC 1. Details lists each kind with its first line "
    "numbers; the file itself is unchanged.\" [information]";

TEST_F(SessionTest, LoadThatKeptLessShowsItsReportWhoseDetailsCanBeSaved) {
    const std::string foreign = write("foreign.ged", kForeign);
    const std::string saved = (dir / "report.txt").string();
    ui.files = {foreign, saved};
    ui.choices = {true};
    session.openFile();
    EXPECT_EQ(ui.transcript,
              (Lines{openDialog("\"" + foreign + "\""), kForeignReport,
                     "press \"Save Details...\"",
                     "save \"Text files|*.txt|\" proposed \"foreign load report.txt\" -> \"" + saved +
                         "\"",
                     // Still open after the save, until O.K.
                     kForeignReport}));
    EXPECT_EQ(session.view.actionBanner, kBannerDataLoaded);
    // Asked once more after the save, with the same details, until O.K.
    ASSERT_EQ(ui.details.size(), 2u);
    EXPECT_EQ(readAll(saved),
              "What Kinloft did not keep of foreign.ged:\r\n"
              "1  individual records renumbered: their identifiers do not fit Kinloft's numbers "
              "(line 3)\r\n"
              "1  EDUC lines: Kinloft has no field for them (line 6)\r\n");

    // A file the program wrote says nothing.
    ui.transcript.clear();
    // A file in the program's own form gives no report, so the open dialog is the only line.
    ui.files = {write("own.ged", kTwoPeople)};
    session.openFile();
    EXPECT_EQ(ui.transcript, Lines{openDialog("\"" + (dir / "own.ged").string() + "\"")});
}

// The foreign question is asked only while the file in memory came from another program. After it
// has been saved over once, only the ordinary overwrite question is asked.
TEST_F(SessionTest, SavingOverAFileThatLostInformationAsksOnceWithNoTheDefault) {
    const std::string foreign = write("foreign.ged", kForeign);
    ui.files = {foreign};
    session.openFile();
    const std::string question =
        "ask \"Overwrite Warning\": \"This file came from another program and holds information "
        "Kinloft does not keep (renumbered individuals 1, EDUC 1). Save over it anyway? (The "
        "original is kept as the .bkg backup.)\" [warning, default No] -> ";
    // Counts the transcript lines that start with prefix, because rfind(prefix, 0) can only match
    // at position 0.
    const auto asked = [this](const std::string &prefix) {
        int count = 0;
        for (const std::string &line : ui.transcript)
            count += line.rfind(prefix, 0) == 0;
        return count;
    };
    // No: the dialog comes back; another name is saved without the question.
    ui.transcript.clear();
    const std::string other = (dir / "other.ged").string();
    // No returns to the dialog. other.ged does not exist yet, so it is saved with no question at
    // all, and foreign.ged keeps its bytes.
    ui.files = {foreign, other};
    ui.answers = {Answer::no};
    session.saveFile();
    EXPECT_EQ(asked(question + "No"), 1);
    EXPECT_EQ(readAll(foreign), kForeign);
    // Yes: saved over it, the original kept as the backup.
    ui.transcript.clear();
    ui.files = {foreign};
    ui.answers = {Answer::yes};
    session.saveFile();
    EXPECT_EQ(asked(question + "Yes"), 1);
    EXPECT_EQ(readAll((dir / "foreign.bkg").string()), kForeign);
    EXPECT_NE(readAll(foreign).find("1 NAME Ann /BELL/"), std::string::npos);
    // The file is the program's own now: only the ordinary question.
    ui.transcript.clear();
    ui.files = {foreign};
    ui.answers = {Answer::yes};
    session.saveFile();
    EXPECT_EQ(asked(question), 0);
    EXPECT_EQ(asked("ask \"Overwrite Warning\": \"File already exists"), 1);
}

// ------------------------------------------------------------------- append

TEST_F(SessionTest, AppendShiftsNumbersAndMakesAnUntitledChangedFile) {
    // The startBranchSave is there to show that the append cancels it. onYield records
    // pendingAction at each yield. Exactly one yield happens during the append, and actionAppend
    // is pending at that moment.
    ui.files = {write("first.ged", kTwoPeople), write("second.ged", kThreePeople)};
    session.openFile();
    ASSERT_EQ(session.db.lastIndividual, 2);
    session.startBranchSave(actionSaveBranchesRenumber); // cancelled by the append

    std::vector<std::int16_t> pendingAtYield;
    ui.onYield = [&](int) { pendingAtYield.push_back(session.pendingAction); };
    session.appendFile();
    EXPECT_EQ(pendingAtYield, std::vector<std::int16_t>{actionAppend});
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(session.view.cancelVisible);
    // 2 + 3 individuals and 1 + 1 families. Eve, 3 in the second file, becomes 5 with parent
    // family 2, whose husband Carl has become 3.
    EXPECT_EQ(session.db.lastIndividual, 5);
    EXPECT_EQ(session.db.lastFamily, 2);
    EXPECT_EQ(session.db.individual(5).forenames.str(), "Eve");
    EXPECT_EQ(session.db.individual(5).parentFamily, 2);
    EXPECT_EQ(session.db.family(2).husband, 3);
    EXPECT_EQ(session.db.family(2).children[1], 5);
    // The merged data become an untitled, changed file, so neither source file is written over
    // without a question.
    EXPECT_EQ(session.currentFileName, "untitled.ged");
    EXPECT_EQ(session.dataChanged, 1);
    EXPECT_EQ(session.view.fileBanner, "Gedcom format file untitled.ged now in memory");
    EXPECT_EQ(session.view.actionBanner, kBannerDataLoaded);
    EXPECT_EQ(session.view.list3Lines.size(), 5u);

    // The merged data are unsaved: the next append offers the save first.
    // A cancelled dialog then ends the append with nothing pending.
    ui.transcript.clear();
    // dataChanged is still 1 from the append, so the save question comes first. No, then a
    // cancelled open dialog, leaves the five individuals.
    ui.answers = {Answer::no};
    ui.files = {std::nullopt};
    session.appendFile();
    EXPECT_EQ(ui.transcript, (Lines{saveNowQuestion("No"), openDialog("cancel")}));
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.db.lastIndividual, 5);
}

// A partly read append leaves a mix of two files: it becomes an unsaved
// untitled file, so neither file can be overwritten with it unasked.
TEST_F(SessionTest, FailedAppendMarksTheMixedDataAsUnsaved) {
    ui.files = {write("first.ged", kTwoPeople),
                write("broken.ged", "0 @I1@ INDI\r\n1 NAME Carl /Other/\r\n0 @F1@ FAM\r\n"
                                    "1 HUSB #I99999999999\r\n0 @I2@ INDI\r\n1 NAME Dora /D/\r\n"
                                    "0 TRLR\r\n")};
    session.openFile();
    session.appendFile();
    EXPECT_EQ(session.view.actionBanner,
              "Load cancelled ... Individual number above 32767 at line 4 ... please select from "
              "the menu or toolbar");
    EXPECT_EQ(session.db.individual(3).forenames.str(), "Carl");
    EXPECT_EQ(session.currentFileName, "untitled.ged");
    EXPECT_EQ(session.dataChanged, 1);
    EXPECT_EQ(session.pendingAction, actionNone);
}

// --------------------------------------------------------------------- save

TEST_F(SessionTest, SaveAsksForNameAndDatesAndTakesTheNewName) {
    // Asking for "saved" adds the extension. The birth date "about then" fails the date check and
    // is accepted as it is. The order of the transcript is dialog, header form, date question.
    haveFile("family.ged");
    addPerson(session.db, 1, "Adam", "Root", 'M').birthDate = "about then";
    addPerson(session.db, 3, "Carl", "Root", 'M');
    session.dataChanged = 1;
    std::string bannerAtHeader;
    ui.onHeaderForm = [&] { bannerAtHeader = session.view.actionBanner; };
    ui.files = {(dir / "saved").string()};
    ui.dateAnswers = {{DateCheckChoice::accept, "about then"}};
    session.saveFile();

    const std::string question = dateQuestionText(kBirthDateKind, "about then", "Adam /ROOT/");
    EXPECT_EQ(ui.transcript,
              (Lines{saveDialog("family.ged", "\"" + (dir / "saved").string() + "\""),
                     "header \"\" -> \"\"",
                     "date \"Date Format Checking Routine\": \"" + question +
                         "\" text \"about then\" -> accept \"about then\""}));
    EXPECT_EQ(bannerAtHeader, "Data is being processed for saving to file on disc");
    EXPECT_EQ(session.view.actionBanner, kBannerSaved);
    EXPECT_EQ(session.currentFileName, "saved.ged");
    EXPECT_EQ(session.view.fileBanner, "Gedcom format file saved.ged now in memory");
    EXPECT_EQ(session.dataChanged, 0);
    const std::string text = readAll(dir / "saved.ged");
    // A plain save keeps the numbers, so individual 3 is written as @I3@ even though 2 is empty.
    // The compacted save below behaves differently.
    EXPECT_NE(text.find("0 @I3@ INDI"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "saved.klp"));
    EXPECT_FALSE(ui.busyNow);
}

// The save rewrites the dotted date, and the alphabetic line is rebuilt from the database.
// listRevision stays the same and lineTextRevision changes, so the lines were edited in place
// rather than replaced.
TEST_F(SessionTest, ASaveThatNormalisesDatesRewritesTheLinesOnShow) {
    haveFile("family.ged");
    addPerson(session.db, 1, "Adam", "Root", 'M').birthDate = "12.3.1900";
    addPerson(session.db, 2, "Beth", "Root", 'F');
    session.showAlphabeticList();
    ASSERT_EQ(session.view.list3Lines.size(), 2u);
    const std::string before = session.view.list3Lines[0];
    ASSERT_NE(before.find("12.3.1900"), std::string::npos) << before;
    const unsigned listRevision = session.view.listRevision;
    ui.files = {(dir / "dated.ged").string()};
    session.saveFile();
    ASSERT_EQ(session.view.actionBanner, kBannerSaved);
    EXPECT_EQ(session.view.list3Lines[0], alphabeticLine(session.db, 1));
    EXPECT_NE(session.view.list3Lines[0].find("12 Mar 1900"), std::string::npos);
    // Rewritten in place: the list is not a new one.
    EXPECT_EQ(session.view.listRevision, listRevision);
    EXPECT_NE(session.view.lineTextRevision, 0u);
}

// While the header form is open, the pending code is actionSaveCompacted. With 2 empty, Carl's
// number 3 is written as @I2@ and no @I3@ is left.
TEST_F(SessionTest, CompactedSaveRenumbersWhileItsCodeIsPending) {
    haveFile("family.ged");
    addPerson(session.db, 1, "Adam", "Root", 'M');
    addPerson(session.db, 3, "Carl", "Root", 'M');
    session.startBranchSave(actionSaveBranchesKeepIds); // cancelled first
    std::int16_t pendingAtHeader = 0;
    std::string bannerAtHeader;
    ui.onHeaderForm = [&] {
        pendingAtHeader = session.pendingAction;
        bannerAtHeader = session.view.actionBanner;
    };
    ui.files = {(dir / "small.ged").string()};
    session.saveCompacted();
    EXPECT_EQ(pendingAtHeader, actionSaveCompacted);
    EXPECT_EQ(bannerAtHeader,
              "Data is being processed for saving - renumbering to minimise file size");
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.currentFileName, "small.ged");
    const std::string text = readAll(dir / "small.ged");
    EXPECT_NE(text.find("0 @I2@ INDI\r\n1 NAME Carl /ROOT/"), std::string::npos);
    EXPECT_EQ(text.find("@I3@"), std::string::npos);
}

// The target's folder does not exist, so the write fails. The three lines are dialog, header form,
// and the failure message. The changes stay unsaved and the name stays the same, but the pending
// action is still cleared.
TEST_F(SessionTest, FailedSaveIsReportedAndKeepsTheDataChanged) {
    haveFile("family.ged");
    addPerson(session.db, 1, "Adam", "Root", 'M');
    session.dataChanged = 1;
    session.pendingAction = actionShowTree;
    const std::string target = (dir / "no-such-folder" / "x.ged").string();
    ui.files = {target};
    session.saveFile();
    ASSERT_EQ(ui.transcript.size(), 3u);
    EXPECT_EQ(
        ui.transcript[2].rfind("tell \"Saving was unsuccessful\": \"Saving cancelled ... ", 0), 0u);
    EXPECT_EQ(session.view.actionBanner.rfind("Saving cancelled ", 0), 0u);
    EXPECT_EQ(session.dataChanged, 1);
    EXPECT_EQ(session.currentFileName, "family.ged");
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_FALSE(ui.busyNow);
}

// ----------------------------------------------------------- range dialogs

TEST_F(SessionTest, FullIdListAsksForAnIdRange) {
    // Individuals 1 to 4500 with no names, split into blocks of 2000: "one" starts at 1, "two" at
    // 2001, and "three" at 4001 with only 500 lines. A block larger than listCapacity is cut down:
    // "two" with a capacity of 1500 shows 2001 to 3500. The cases depend on their order, because
    // the second one's current range is the "three" left by the first.
    haveFile();
    session.db.makeRoomForIndividual(4500);
    session.db.lastIndividual = 4500;
    struct Case {
        std::size_t capacity;
        std::string answer;
        std::string transcript;
        std::size_t lines;
        std::string firstLine;
    };
    const Case cases[] = {
        {3000, "three", "range Form13 current \"one\" enabled 1110000 -> \"three\"", 500, "4001  "},
        {3000, "one", "range Form13 current \"three\" enabled 1110000 -> \"one\"", 2000, "1  "},
        // A range larger than the list shows the part that fits.
        {1500, "two", "range Form13 current \"one\" enabled 1110000 -> \"two\"", 1500, "2001  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        ui.transcript.clear();
        session.listCapacity = c.capacity;
        ui.ranges = {c.answer};
        session.showIdList();
        EXPECT_EQ(ui.transcript, Lines{c.transcript});
        EXPECT_EQ(session.idRangeMode, 1);
        EXPECT_EQ(session.idRange, c.answer);
        ASSERT_EQ(session.view.list2Lines.size(), c.lines);
        // With no names, a line is just the number followed by two blanks.
        EXPECT_EQ(session.view.list2Lines.front(), c.firstLine);
        EXPECT_TRUE(session.view.list2Visible);
        EXPECT_EQ(session.lastListShown, 2);
        EXPECT_FALSE(ui.busyNow);
    }
}

// The twelve surnames are in alphabetical order, one for each of individuals 1 to 12. With a
// capacity of 12, everything fits and no dialog appears. With a capacity of 4, Form10 offers three
// ranges. Answering "middle" opens Form12 with seven ranges, all enabled, and mode becomes 2. A
// previous range of "seven" is offered on Form10 as "first".
TEST_F(SessionTest, FullAlphabeticListAsksForSurnameRanges) {
    const char *surnames[] = {"Adams", "Brown", "Cole", "Fox",  "Gray", "Moss",
                              "Nash",  "Penn",  "Ross", "Shaw", "Tate", "Webb"};
    struct Case {
        const char *name;
        std::size_t capacity;
        std::string rangeBefore;
        std::deque<std::string> answers;
        Lines transcript;
        int mode;
        Lines surnamesShown;
    };
    const Case cases[] = {
        {"fits", 12, "first", {}, {}, 0, {}},
        {"three ranges",
         4,
         "first",
         {"first"},
         {"range Form10 current \"first\" enabled 1110000 -> \"first\""},
         1,
         {"Adams", "Brown", "Cole"}},
        {"current range kept",
         4,
         "last",
         {"last"},
         {"range Form10 current \"last\" enabled 1110000 -> \"last\""},
         1,
         {"Ross", "Shaw", "Tate", "Webb"}},
        {"seven ranges",
         4,
         "first",
         {"middle", "five"},
         {"range Form10 current \"first\" enabled 1110000 -> \"middle\"",
          "range Form12 current \"two\" enabled 1111111 -> \"five\""},
         2,
         {"Moss", "Nash", "Penn"}},
        {"too large for seven ranges",
         2,
         "seven",
         {"first", "two"},
         {"range Form10 current \"first\" enabled 1110000 -> \"first\"",
          "range Form12 current \"two\" enabled 1111111 -> \"two\""},
         2,
         {"Adams", "Brown"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session.db = Database{};
        for (std::int16_t n = 1; n <= 12; ++n)
            addPerson(session.db, n, "X", surnames[n - 1], 'M');
        haveFile();
        session.alphabeticRangeMode = 0;
        session.alphabeticRange = c.rangeBefore;
        session.listCapacity = c.capacity;
        ui.transcript.clear();
        ui.ranges = c.answers;
        session.showAlphabeticList();
        EXPECT_EQ(ui.transcript, c.transcript);
        EXPECT_EQ(session.alphabeticRangeMode, c.mode);
        // Every scripted range answer must be used, so the number of dialogs matches the script
        // exactly.
        EXPECT_TRUE(ui.ranges.empty());
        Lines shown;
        // Keeps only the surname, the text before each line's first blank.
        for (const std::string &line : session.view.list3Lines)
            shown.push_back(line.substr(0, line.find(' ')));
        if (c.mode == 0) {
            EXPECT_EQ(shown.size(), 12u);
        } else {
            EXPECT_EQ(shown, c.surnamesShown);
        }
        EXPECT_EQ(session.view.actionBanner,
                  "Click on an individual or ... select from the menu or toolbar");
        EXPECT_EQ(session.lastListShown, 3);
        EXPECT_FALSE(ui.busyNow);
    }
}

// ------------------------------------------------------- click on a name

TEST(NameSelection, ClickStepByPendingAction) {
    // Only the listed values are checked. 1 to 19 lead to a family group and 20 to nothing. 21 and
    // 29 lead to the tree, or to nothing when the click came from the label. 24 and 25 lead to
    // ancestry and 26 and 27 to descendants, with or without the label. 31 and 36 pick a branch
    // root, and 51 and 52 the two people of a relation. -1, 44 and 96 lead to nothing.
    struct Case {
        std::int16_t pending;
        bool fromLabel;
        ClickStep step;
    };
    const Case cases[] = {
        {0, false, ClickStep::none},
        {1, false, ClickStep::familyGroup},
        {19, false, ClickStep::familyGroup},
        {20, false, ClickStep::none},
        {21, false, ClickStep::traditionalTree},
        {29, false, ClickStep::traditionalTree},
        {29, true, ClickStep::none},
        {21, true, ClickStep::none},
        {24, true, ClickStep::ancestryChart},
        {25, false, ClickStep::ancestryChart},
        {26, false, ClickStep::descendantsChart},
        {27, true, ClickStep::descendantsChart},
        {31, false, ClickStep::branchRoot},
        {36, false, ClickStep::branchRoot},
        {44, false, ClickStep::none},
        {51, false, ClickStep::relationFirst},
        {52, false, ClickStep::relationSecond},
        {-1, false, ClickStep::none},
        {96, false, ClickStep::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pending);
        EXPECT_EQ(clickStepFor(c.pending, c.fromLabel), c.step);
    }
}

// The second argument is the highest number accepted. Only the first bracket counts, and 0, 21 or
// a non-digit gives 0.
TEST(NameSelection, NumberInBracketsCountsOnlyValidNumbers) {
    EXPECT_EQ(numberInBrackets("  John Smith [12] b 1900", 20), 12);
    EXPECT_EQ(numberInBrackets("John [3] and [4]", 20), 3);
    EXPECT_EQ(numberInBrackets("John Smith 12", 20), 0);
    EXPECT_EQ(numberInBrackets("John [21]", 20), 0);
    EXPECT_EQ(numberInBrackets("John [0]", 20), 0);
    EXPECT_EQ(numberInBrackets("John [x]", 20), 0);
}

TEST_F(SessionTest, ClickWithNothingPendingOpensThePopupWithTagCaptions) {
    haveFile();
    for (std::int16_t n = 1; n <= 12; ++n)
        addPerson(session.db, n, "P" + std::to_string(n), "Zed", 'M');
    session.db.individual(12).surname = "Abel";
    session.db.individual(12).printTags = kTagHighlight;
    session.db.individual(5).printTags = kTagHideDescendants;
    session.showAlphabeticList();
    ASSERT_EQ(session.view.list3Lines[0].substr(35, 5), "12   ");

    const std::optional<PopupMenu> menu = session.clickListLine(3, 0);
    ASSERT_TRUE(menu);
    EXPECT_EQ(session.currentIndividual, 12);
    EXPECT_EQ(menu->highlightCaption, "Remove highlight from individual");
    EXPECT_EQ(menu->hideCaption, "Hide individual's descendants");
    EXPECT_TRUE(menu->hideVisible);
    EXPECT_EQ(session.popupSource, popupAlphabeticList);
    EXPECT_EQ(session.popupLineIndex, 0);
    EXPECT_EQ(session.popupLineText, session.view.list3Lines[0]);

    session.showIdList();
    const std::optional<PopupMenu> idMenu = session.clickListLine(2, 4);
    ASSERT_TRUE(idMenu);
    EXPECT_EQ(session.currentIndividual, 5);
    EXPECT_EQ(idMenu->highlightCaption, "Highlight individual on printout");
    EXPECT_EQ(idMenu->hideCaption, "Show individual's descendants");
    EXPECT_EQ(session.popupSource, popupIdList);
    EXPECT_EQ(session.popupLineIndex, 4);

    EXPECT_FALSE(session.clickListLine(2, 12));
    EXPECT_FALSE(session.clickListLine(1, 0));
    EXPECT_EQ(session.currentIndividual, 5);
}

// With an action pending, the click sets currentIndividual to the line's individual, 3, and
// returns no menu. popupLineIndex keeps its 7 because no popup is shown, and none of these codes
// opens a dialog.
TEST_F(SessionTest, ClickWithAPendingActionDispatchesInsteadOfThePopup) {
    haveFile();
    for (std::int16_t n = 1; n <= 3; ++n)
        addPerson(session.db, n, "P", "Zed", 'M');
    session.showIdList();
    session.popupLineIndex = 7;
    // (52 runs the relationship search and 21 and 29 the family tree, whose
    // messages their own tests check.)
    for (std::int16_t pending : {24, 25, 26, 27, 51, 5, 20}) {
        SCOPED_TRACE(pending);
        session.pendingAction = pending;
        session.currentIndividual = 0;
        EXPECT_FALSE(session.clickListLine(2, 2));
        EXPECT_EQ(session.currentIndividual, 3);
        EXPECT_EQ(session.popupLineIndex, 7);
    }
    EXPECT_TRUE(ui.transcript.empty());
}

// Root A (1) married to B (2), children C (3) and D (4); C married to E (5)
// with child F (6); A's parents 7 and 8; G (9) married to H (10) elsewhere.
void branchFamily(Database &db) {
    const char *names[] = {"",     "Adam", "Beth", "Carl", "Dina", "Emma",
                           "Fred", "Pa",   "Ma",   "Gus",  "Hilda"};
    const char sexes[] = " MFMFFMMFMF";
    for (std::int16_t n = 1; n <= 10; ++n)
        addPerson(db, n, names[n], "Root", sexes[n]);
    addFamily(db, 1, 1, 2, {3, 4});
    addFamily(db, 2, 3, 5, {6});
    addFamily(db, 3, 7, 8, {1});
    addFamily(db, 4, 9, 10);
}

// Adam's branch is him, his wife and children, and Carl's wife and child: 6 people in families 1
// and 2. His parents, 7 and 8, and the separate couple 9 and 10 are left out. With renumbering,
// Emma, who is 5 in memory, is written as @I4@. A branch save leaves the file in memory still
// changed and keeps its name.
TEST_F(SessionTest, BranchRootClickSavesTheBranch) {
    haveFile("family.ged");
    branchFamily(session.db);
    session.dataChanged = 1;
    session.showIdList();
    session.startBranchSave(actionSaveBranchRenumber);
    EXPECT_EQ(session.view.actionBanner, kBannerBranchSave);
    EXPECT_FALSE(session.view.cancelVisible);
    ui.files = {(dir / "branch.ged").string()};
    EXPECT_FALSE(session.clickListLine(2, 0));
    EXPECT_EQ(ui.transcript[0],
              saveDialog("Adam Root branch.ged", "\"" + (dir / "branch.ged").string() + "\""));
    EXPECT_EQ(session.chartSubject, 1);
    EXPECT_EQ(session.pendingAction, actionNone);
    EXPECT_EQ(session.currentFileName, "family.ged");
    EXPECT_EQ(session.dataChanged, 1);
    EXPECT_EQ(session.view.actionBanner, kBannerSaved);
    const std::string text = readAll(dir / "branch.ged");
    EXPECT_EQ(countOf(text, " INDI\r\n"), 6);
    EXPECT_EQ(countOf(text, " FAM\r\n"), 2);
    EXPECT_NE(text.find("0 @I4@ INDI\r\n1 NAME Emma /ROOT/"), std::string::npos);
}

TEST_F(SessionTest, MultipleBranchesAreCollectedThenSavedByComplete) {
    haveFile("family.ged");
    branchFamily(session.db);
    session.showIdList();
    session.startBranchSave(actionSaveBranchesKeepIds);
    EXPECT_EQ(session.view.actionBanner, kBannerBranchesSaveKeepIds);
    EXPECT_TRUE(session.view.cancelVisible);
    EXPECT_TRUE(session.view.completeVisible);

    // Complete before any root has nothing to save, and says so.
    session.completeProcess();
    EXPECT_EQ(session.pendingAction, actionSaveBranchesKeepIds);
    EXPECT_EQ(session.view.actionBanner, kBannerNoRootsYet);
    EXPECT_TRUE(session.view.completeVisible);
    EXPECT_TRUE(ui.transcript.empty());

    session.clickListLine(2, 0);
    EXPECT_EQ(session.pendingAction, actionSaveBranchesKeepIdsNext);
    EXPECT_EQ(session.view.actionBanner,
              "Processing data for branch starting with.. Adam Root.  Click on next root name or "
              "on 'complete' or'cancel'");
    session.clickListLine(2, 8);
    EXPECT_EQ(session.pendingAction, actionSaveBranchesKeepIdsNext);
    EXPECT_EQ(session.branchSelection().memberCount(), 8);
    EXPECT_TRUE(ui.transcript.empty());

    ui.files = {(dir / "both.ged").string()};
    session.completeProcess();
    EXPECT_FALSE(session.view.cancelVisible);
    EXPECT_FALSE(session.view.completeVisible);
    EXPECT_EQ(session.pendingAction, actionNone);
    // The identifiers are kept, so Hilda is still @I10@. Pa, 7, is outside both branches.
    const std::string text = readAll(dir / "both.ged");
    EXPECT_EQ(countOf(text, " INDI\r\n"), 8);
    EXPECT_NE(text.find("0 @I10@ INDI\r\n1 NAME Hilda /ROOT/"), std::string::npos);
    EXPECT_EQ(text.find("0 @I7@ INDI"), std::string::npos);
}

// ------------------------------------------------------- buttons and hints

TEST_F(SessionTest, CancelNamesTheProcessItEnds) {
    haveFile();
    struct Case {
        std::int16_t start; // a branch save command, or 0 for a family group
        std::int16_t pending;
        const char *banner;
    };
    // The cases run on the same session one after another. The last two set pendingAction without
    // starting a branch save.
    const Case cases[] = {
        {actionSaveBranchesRenumber, 33, kBannerMultipleBranchCancelled},
        {actionSaveBranchesKeepIds, 36, kBannerMultipleBranchCancelled},
        {0, 1, kBannerFamilyGroupCancelled},
        {0, 20, kBannerFamilyGroupCancelled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pending);
        if (c.start != 0) session.startBranchSave(c.start);
        session.pendingAction = c.pending;
        session.view.cancelVisible = session.view.completeVisible = session.view.undoVisible = true;
        session.view.hint = "something";
        session.cancelProcess();
        EXPECT_EQ(session.view.actionBanner, c.banner);
        EXPECT_EQ(session.pendingAction, actionNone);
        EXPECT_FALSE(session.view.cancelVisible || session.view.completeVisible ||
                     session.view.undoVisible);
        EXPECT_EQ(session.view.hint, "");
    }
}

TEST(SessionHints, HintTextsAndTheProcessButtons) {
    struct Case {
        const char *control;
        std::int16_t pending;
        const char *hint;
    };
    // A cancel button's hint depends on the pending code: 3 and 35 each get their own text and 26
    // gets none. Names with no hint, including the empty one, give "".
    const Case cases[] = {
        {"Image2", 0, "Start Data Input for a New File"},
        {"Image25", 0,
         "Save data on a family branch to file on disk - you will be prompted for name of 'root' "
         "person"},
        {"Image26", 0,
         "Display traditional family tree - you will be prompted for subject's name  (Double "
         "click to re-display last tree)"},
        {"Image13", 0, "Print ancestry chart  (double click to re-print last chart)"},
        {"Command10", 0, "Save displayed chart as a bitmap file (.bmp) on disk"},
        {"cmdcancel", 3, "Cancel all enties for this grouping"},
        {"cmdcancel", 35, "Cancel multiple branch save"},
        {"cmdcancel", 26, ""},
        {"cmdcomp", 2, "All names are now entered - display Family form for the new group"},
        {"cmdcomp", 34, "All root names are now entered - process data and save branch file"},
        {"Command9", 0, ""},
        {"Label2", 0, ""},
        {"", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(hintFor(c.control, c.pending), c.hint);
    }
}

TEST_F(SessionTest, CloseDisplayKeepsTheAreaOfThePendingChart) {
    struct Case {
        std::int16_t pending;
        int lastList;
        bool list1, picture1, list2, list3, bannerSet;
    };
    // With nothing pending, the last list shown comes back and the banner is reset. With a chart
    // pending, only its own area stays: list1 for descendants, with its lines cleared, picture1
    // for ancestry, and nothing for the tree. Only the tree keeps command 4. Command 5 is always
    // hidden, and pendingAction never changes.
    const Case cases[] = {
        {actionNone, 2, false, false, true, false, true},
        {actionNone, 3, false, false, false, true, true},
        {actionShowDescendants, 2, true, false, false, false, false},
        {actionShowAncestry, 2, false, true, false, false, false},
        {actionShowTree, 3, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pending);
        session.view = MainView{};
        session.view.actionBanner = "before";
        session.view.list1Visible = session.view.picture1Visible = true;
        session.view.list1Lines = {"chart line"};
        session.view.closeDisplayEnabled = true;
        session.view.commandVisible.fill(true);
        session.pendingAction = c.pending;
        session.lastListShown = c.lastList;
        session.closeDisplay();
        EXPECT_EQ(session.view.list1Visible, c.list1);
        EXPECT_EQ(session.view.picture1Visible, c.picture1);
        EXPECT_EQ(session.view.list2Visible, c.list2);
        EXPECT_EQ(session.view.list3Visible, c.list3);
        EXPECT_EQ(session.view.actionBanner, c.bannerSet ? kBannerDataLoaded : "before");
        if (c.pending == actionShowDescendants) {
            EXPECT_TRUE(session.view.list1Lines.empty());
        }
        EXPECT_FALSE(session.view.closeDisplayEnabled);
        EXPECT_FALSE(session.view.commandVisible[5]);
        EXPECT_EQ(session.view.commandVisible[4], c.pending == actionShowTree);
        EXPECT_EQ(session.pendingAction, c.pending);
    }
}

} // namespace
} // namespace kinloft
