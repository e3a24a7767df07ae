/*
 * Checks saveGedcom end to end against a one-person database: each test scripts the ScriptedUi
 * with dialog answers (ui.files) and question answers (ui.answers), calls save(), and then checks
 * the returned SaveOutcome, the UI transcript and what is left in the scratch folder. The scripted
 * answers are used up in order, so each list must match exactly how many times the dialog comes
 * back. The cases cover refused names, the added extension, the overwrite question and its backup,
 * failed writes, a folder as the target and a cancelled dialog.
 */
#include "mainwindow/savecommand.h"

#include "support/scratchfolder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;

// Sets the fields and also raises lastIndividual when n is past it, so the new person falls inside
// the database's range. It returns a reference so a caller can set more fields, as SetUp does with
// the birth date.
Individual &person(Database &db, int n, const char *forenames, const char *surname, char sex) {
    db.makeRoomForIndividual(n);
    Individual &ind = db.individual(n);
    ind.forenames = forenames;
    ind.surname = surname;
    ind.sex = sex;
    if (n > db.lastIndividual) db.lastIndividual = static_cast<std::int16_t>(n);
    return ind;
}

// folder is built from scratch, which works only because scratch is declared before it and members
// are initialised in declaration order.
class GedcomSave : public ::testing::Test {
protected:
    void SetUp() override {
        // The dotted date "12.3.1900" is expected to come back as "12 Mar 1900", both in the
        // written file and in the database.
        person(db, 1, "John", "Smith", 'M').birthDate = "12.3.1900";
        db.individual(1).printTags = kTagHighlight;
        options.resetToDefaults(host);
    }
    static std::string read(const fs::path &path) { return test::readAll(path); }
    // The fixed current name "smith.ged" is why every dialog line in a transcript shows it as
    // proposed. The fixed today is why fileUpdatedDate can be compared exactly.
    SaveOutcome save(SaveKind kind = SaveKind::ordinary) {
        SaveRequest request;
        request.kind = kind;
        request.currentFileName = "smith.ged";
        request.today = "13-Dec-26";
        return saveGedcom(db, options, ui, request);
    }
    test::ScratchFolder scratch;
    fs::path folder = scratch.path();
    Database db;
    Options options;
    OptionsHost host;
    ScriptedUi ui;
};

// "Untitled2.ged" is refused with a warning and the dialog comes back. "smith" has no extension
// and is saved as smith.ged. The header line shows the old originator, empty, being replaced by
// "Ann".
TEST_F(GedcomSave, RefusesUntitledAddsExtensionAndWritesParameterFile) {
    ui.files = {(folder / "Untitled2.ged").string(), (folder / "smith").string()};
    ui.headers = {HeaderTexts{"Ann", "Leeds", "555"}};
    const SaveOutcome outcome = save();
    ASSERT_TRUE(outcome.saved) << outcome.banner;
    EXPECT_EQ(outcome.banner, kBannerSaved);
    EXPECT_EQ(outcome.currentFileName, "smith.ged");
    const std::vector<std::string> expected = {
        "save \"Gedcom files|*.ged|\" proposed \"smith.ged\" -> \"" + (folder / "Untitled2.ged").string() + "\"",
        "tell \"'untitled' file\": \"Please choose a different name for your file\" [warning]",
        "save \"Gedcom files|*.ged|\" proposed \"smith.ged\" -> \"" + (folder / "smith").string() + "\"",
        "header \"\" -> \"Ann\""};
    EXPECT_EQ(ui.transcript, expected);
    const std::string text = read(folder / "smith.ged");
    // Lines end in CRLF, and the FILE line gives the name with the extension in upper case.
    EXPECT_NE(text.find("\r\n1 FILE smith.GED\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n2 DATE 12 Mar 1900\r\n"), std::string::npos);
    EXPECT_EQ(db.individual(1).birthDate.str(), "12 Mar 1900");
    EXPECT_EQ(db.originatorName, "Ann");
    EXPECT_EQ(db.fileUpdatedDate, "13-Dec-26");
    EXPECT_TRUE(fs::exists(folder / "smith.klp"));
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// other.BKG is refused as well as smith.bkg, so the .bkg check ignores case. In the transcript the
// refusals come after the first and second dialogs, at entries 1 and 3, and the third dialog is at
// entry 4.
TEST_F(GedcomSave, ANameEndingInBkgIsRefusedAndTheDialogShownAgain) {
    // The backup of smith.ged, which a later save of smith.ged would overwrite.
    ui.files = {(folder / "smith.bkg").string(), (folder / "other.BKG").string(),
                (folder / "other.ged").string()};
    ASSERT_TRUE(save().saved);
    const std::string refusal = std::string("tell \"") + kBackupNameTitle + "\": \"" +
                                kBackupNameText + "\" [warning]";
    ASSERT_GE(ui.transcript.size(), 5u);
    EXPECT_EQ(ui.transcript[1], refusal);
    EXPECT_EQ(ui.transcript[3], refusal);
    EXPECT_FALSE(fs::exists(folder / "smith.bkg"));
    EXPECT_FALSE(fs::exists(folder / "other.BKG"));
    EXPECT_TRUE(fs::exists(folder / "other.ged"));
}

// The same name is chosen twice. The first answer, No, brings the dialog back. So the five lines
// are: dialog, question, dialog, question, header form.
TEST_F(GedcomSave, OverwriteAsksAndKeepsABackup) {
    const fs::path target = folder / "smith.ged";
    std::ofstream(target) << "old contents";
    ui.files = {target.string(), target.string()};
    ui.answers = {Answer::no, Answer::yes};
    ASSERT_TRUE(save().saved);
    ASSERT_EQ(ui.transcript.size(), 5u);
    EXPECT_EQ(ui.transcript[1],
              "ask \"Overwrite Warning\": \"File already exists, OK to overwrite? (existing file will "
              "be converted to a back-up 'bkg' file)\" [question, default No] -> No");
    EXPECT_EQ(read(folder / "smith.bkg"), "old contents");
    EXPECT_EQ(read(target).substr(0, 8), "0 HEAD\r\n");
}

// No answer is scripted, so a question here would have had no answer. No backup is made of a file
// with nothing in it.
TEST_F(GedcomSave, AnEmptyExistingFileIsReplacedWithoutAQuestion) {
    const fs::path target = folder / "smith.ged";
    std::ofstream{target};
    ui.files = {target.string()};
    ASSERT_TRUE(save().saved);
    EXPECT_FALSE(fs::exists(folder / "smith.bkg"));
}

// When running as root, a regular file stands in as the parent folder so that the write still
// fails. Otherwise the folder keeps only read and execute rights, and the existing file's
// overwrite question is answered Yes.
TEST_F(GedcomSave, FailureLeavesTheOldFileUntouched) {
    if (::geteuid() == 0) {
        // root writes into read-only folders; use a path whose folder is a file instead
        const fs::path blocker = folder / "notafolder";
        std::ofstream(blocker) << "x";
        ui.files = {(blocker / "smith.ged").string()};
    } else {
        std::ofstream(folder / "smith.ged") << "old contents";
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        ui.files = {(folder / "smith.ged").string()};
        ui.answers = {Answer::yes};
    }
    const SaveOutcome outcome = save();
    EXPECT_FALSE(outcome.saved);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->title, "Saving was unsuccessful");
    EXPECT_EQ(outcome.banner.rfind("Saving cancelled ", 0), 0u);
    EXPECT_NE(outcome.banner.find(" ... please select from the menu or toolbar"), std::string::npos);
    EXPECT_NE(outcome.message->text.find(" ...  your file has not been saved"), std::string::npos);
    // Write rights are given back before the old file is read. Only the non-root branch changed
    // them.
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(read(folder / "smith.ged"), "old contents");
    }
}

// The directory has a subfolder, so it is not empty. The refusal has to come before the parameter
// file or any temporary file named after the target is created.
TEST_F(GedcomSave, FolderAsTargetIsRefusedBeforeAnythingIsWritten) {
    fs::create_directories(folder / "smith.ged" / "inside");
    ui.files = {(folder / "smith.ged").string()};
    ui.answers = {Answer::yes};
    const SaveOutcome outcome = save();
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.banner, savingCancelledBanner("Is a directory"));
    EXPECT_FALSE(fs::exists(folder / "smith.klp"));
    EXPECT_TRUE(fs::is_directory(folder / "smith.ged" / "inside"));
    for (const auto &entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".smith.ged."), std::string::npos)
            << "temporary file left: " << entry.path();
}

// The description names the full path. The count of one entry shows that neither smith.klp nor
// smith.bkg was made.
TEST_F(GedcomSave, ReadOnlyFileIsRefusedAndNothingWritten) {
    const fs::path target = folder / "smith.ged";
    std::ofstream(target) << "old contents";
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ui.files = {target.string()};
    ui.answers = {Answer::yes};
    const SaveOutcome outcome = save();
    EXPECT_FALSE(outcome.saved);
    const std::string description = "the file " + target.string() + " is not writable";
    EXPECT_EQ(outcome.banner, savingCancelledBanner(description));
    EXPECT_EQ(outcome.message, savingFailedMessage(description));
    EXPECT_EQ(read(target), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "neither a parameter file nor a backup";
}

// A nullopt entry stands for a cancelled dialog. No message is given and the folder stays empty.
TEST_F(GedcomSave, CancellingTheDialogWritesNothing) {
    ui.files = {std::nullopt};
    const SaveOutcome outcome = save();
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(outcome.message);
    EXPECT_EQ(fs::directory_iterator(folder), fs::directory_iterator());
}

} // namespace
} // namespace kinloft
