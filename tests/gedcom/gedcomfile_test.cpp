// The family file and its parameter file written together: never one
// without the other, never over a name that is their own.

#include "gedcom/gedcomwriter.h"

#include "gedcom/gedcomreader.h"
#include "gedcom/parameterfile.h"

#include "core/text.h"
#include "support/familybuilder.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

// Couples with a child each, every fourth number left blank so that a
// compacted save renumbers, the last people highlighted.
Database gappedFamily(int couples) {
    Database db;
    std::int16_t n = 0;
    for (int f = 1; f <= couples; ++f) {
        // The lambda is rebuilt on each pass but captures n by reference, so numbering carries on:
        // couple 1 gets 1, 2, 3; the counter then reaches 4, which is skipped, so couple 2 gets 5,
        // 6, 7 and couple 3 gets 9, 10, 11. Family numbers run 1 to couples with no gap.
        auto next = [&n]() {
            if (++n % 4 == 0) ++n;
            return n;
        };
        const std::int16_t husband = next(), wife = next(), child = next();
        test::addPerson(db, husband, "Adam " + std::to_string(f), "Stone", 'M');
        test::addPerson(db, wife, "Beth", "Marsh", 'F');
        test::addPerson(db, child, "Carl", "Stone", 'M');
        test::addFamily(db, static_cast<std::int16_t>(f), husband, wife, {child});
    }
    // Relies on addPerson having raised lastIndividual to the highest number used; the five
    // entries counted down from it get the highlight, which later tests expect back from the
    // parameter file.
    for (int k = 0; k < 5; ++k) db.individual(db.lastIndividual - k).printTags = kTagHighlight;
    return db;
}

// The contents of the family file and its parameter file at one moment, to compare whole files
// after a save.
struct Saved {
    std::string family, parameters;
};

// Saves with default options and a fixed date, so two saves of the same database give the same
// bytes; the database is taken by value, so the caller's is never handed to the writer. An empty
// result means the save succeeded.
std::optional<Failure> saveAs(Database db, const std::string &path, SaveKind kind,
                              const std::string &backup) {
    Options options;
    OptionsHost host;
    options.resetToDefaults(host);
    GedcomFileRequest request;
    request.kind = kind;
    request.path = path;
    request.backupPath = backup;
    request.today = "13-Dec-26";
    return writeGedcomFile(db, options, request);
}

TEST(GedcomFile, FullDiskNeverSplitsTheFamilyFileFromItsParameterFile) {
    const Database db = gappedFamily(120);
    // The two states a save may leave: before and after.
    ScratchFolder plain;
    // An ordinary save and then a compacted one, in a folder with room to spare, give the two
    // states: before is the ordinary save's pair, after the compacted save's.
    ASSERT_FALSE(saveAs(db, plain.file("fam.ged"), SaveKind::ordinary, ""));
    const Saved before{plain.read("fam.ged"), plain.read("fam.klp")};
    const std::string olderBackup = "an older backup";
    ASSERT_FALSE(saveAs(db, plain.file("fam.ged"), SaveKind::compacted, plain.file("fam.bkg")));
    const Saved after{plain.read("fam.ged"), plain.read("fam.klp")};
    ASSERT_NE(before.parameters, after.parameters) << "the compacted save renumbers the tags";

    ScratchFolder disk;
    // The condition short-circuits, so only root tries to mount the 256 KiB tmpfs; anyone else, or
    // a failed mount, skips the rest.
    if (::geteuid() != 0 || !disk.mountTmpfs(256 * 1024))
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    int failed = 0, saved = 0;
    // Each pass rebuilds the same starting files and leaves 0 to 8 pages of 4096 bytes free, so
    // the compacted save runs out of room at a different point each time; the filler is removed
    // first so free space is measured without it.
    for (int freePages = 0; freePages <= 8; ++freePages) {
        SCOPED_TRACE("pages left free: " + std::to_string(freePages));
        fs::remove(disk.path() / "filler");
        disk.write("fam.ged", before.family);
        disk.write("fam.klp", before.parameters);
        disk.write("fam.bkg", olderBackup);
        const std::size_t free = disk.freeBytes();
        const std::size_t keep = static_cast<std::size_t>(freePages) * 4096;
        // Fills all but keep bytes: with 40960 free and 2 pages kept, the filler takes 32768 and
        // 8192 stay free; when no more than keep is free the filler is empty.
        disk.write("filler", std::string(free > keep ? free - keep : 0, 'x'));

        const auto failure =
            saveAs(db, disk.file("fam.ged"), SaveKind::compacted, disk.file("fam.bkg"));
        if (failure) {
            ++failed;
            // A failed save reports the ENOSPC text and leaves all three files byte for byte as
            // they were, the backup included.
            EXPECT_EQ(failure->description, std::strerror(ENOSPC));
            EXPECT_EQ(disk.read("fam.ged"), before.family);
            EXPECT_EQ(disk.read("fam.klp"), before.parameters);
            EXPECT_EQ(disk.read("fam.bkg"), olderBackup);
        } else {
            ++saved;
            // A completed save leaves the compacted pair and the previous family file in the
            // backup.
            EXPECT_EQ(disk.read("fam.ged"), after.family);
            EXPECT_EQ(disk.read("fam.klp"), after.parameters);
            EXPECT_EQ(disk.read("fam.bkg"), before.family);
        }
        // Either way no other name is left in the folder.
        EXPECT_EQ(disk.names(), (std::set<std::string>{"fam.ged", "fam.klp", "fam.bkg", "filler"}));
    }
    // Both outcomes must turn up across the sweep, or it never crossed the point where the save
    // runs out of room.
    EXPECT_GT(failed, 0);
    EXPECT_GT(saved, 0);
}

// Each refused save must give its reason and leave the folder's names as they were: a name ending
// in bkg, in either case and with or without a dot, a klp name that would be its own parameter
// file, and a directory where the family file would go.
TEST(GedcomFile, NamesThatCollideAreRefusedBeforeAnythingIsWritten) {
    ScratchFolder folder;
    const Database db = gappedFamily(2);
    folder.write("fam.bkg", "old");
    folder.write("p.klp", "old");
    folder.write("Q.KLP", "old");
    fs::create_directory(folder.path() / "dir.ged");
    struct Case {
        std::string name;
        bool backup;
        std::string description;
    };
    const Case cases[] = {
        // A name ending in "bkg" is another file's backup to be: never a family file.
        {"fam.bkg", true, kBackupNameRefused},
        {"new.BKG", false, kBackupNameRefused},
        {"newbkg", false, kBackupNameRefused},
        {"p.klp", true, "the file " + folder.file("p.klp") + " would be its own parameter file"},
        {"Q.KLP", false, "the file " + folder.file("Q.KLP") + " would be its own parameter file"},
        {"dir.ged", true, std::strerror(EISDIR)},
    };
    // Taken once, before any attempt, so a file left by one refused case fails every comparison
    // after it.
    const std::set<std::string> before = folder.names();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        const auto failure =
            saveAs(db, path, SaveKind::ordinary, c.backup ? backupNameFor(path) : "");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->description, c.description);
        EXPECT_EQ(folder.names(), before);
    }
    // The files that were already there keep their contents.
    EXPECT_EQ(folder.read("fam.bkg"), "old");
    EXPECT_EQ(folder.read("p.klp"), "old");

    // A name without a three-letter extension keeps its files in its own folder.
    fs::create_directory(folder.path() / "sub");
    // .g has no three-letter extension, so its parameter file is the whole name with .klp added,
    // written in sub beside it.
    ASSERT_FALSE(saveAs(db, folder.file("sub/.g"), SaveKind::ordinary, ""));
    EXPECT_TRUE(fs::exists(folder.path() / "sub/.g.klp"));
    // Only the new folder joins the names compared.
    std::set<std::string> expected = before;
    expected.insert("sub");
    EXPECT_EQ(folder.names(), expected);
}

// A new parameter file and the backup take the family file's permission bits; a parameter file
// that already exists keeps its own.
TEST(GedcomFile, NewFilesTakeThePermissionsOfTheFilesTheyReplace) {
    ScratchFolder folder;
    const Database db = gappedFamily(2);
    auto modeOf = [&folder](const std::string &name) {
        struct stat info {};
        EXPECT_EQ(::stat(folder.file(name).c_str(), &info), 0) << name;
        // The mask keeps the permission, set-id and sticky bits and drops the file-type bits, so a
        // private regular file compares as 0600.
        return info.st_mode & 07777;
    };
    // A private family file: its backup and its new parameter file stay private.
    ::chmod(folder.write("fam.ged", "old").c_str(), 0600);
    ::chmod(folder.write("fam.bkg", "older").c_str(), 0644);
    // The backup was 0644 before the save; it comes out 0600, the mode of the family file it now
    // holds.
    ASSERT_FALSE(saveAs(db, folder.file("fam.ged"), SaveKind::ordinary, folder.file("fam.bkg")));
    EXPECT_EQ(modeOf("fam.ged"), 0600u);
    EXPECT_EQ(modeOf("fam.bkg"), 0600u);
    EXPECT_EQ(modeOf("fam.klp"), 0600u);
    // A parameter file keeps its own.
    ::chmod(folder.file("fam.klp").c_str(), 0640);
    // With the parameter file now 0640, a second save keeps that mode instead of copying the
    // family file's 0600.
    ASSERT_FALSE(saveAs(db, folder.file("fam.ged"), SaveKind::ordinary, folder.file("fam.bkg")));
    EXPECT_EQ(modeOf("fam.klp"), 0640u);
    EXPECT_EQ(modeOf("fam.ged"), 0600u);
}

// The saved file must equal gedcomText for the same database and date, and its CHAR line must name
// the character set the records need, though the only non-ASCII text can sit in the last
// individual written.
TEST(GedcomFile, WrittenFileIsTheTextWithItsCharacterSetFoundAtTheEnd) {
    ScratchFolder folder;
    Database db = gappedFamily(3000); // about 600 KB: beyond one write buffer
    for (const char *last : {"Zoë", "Zoe"}) {
        SCOPED_TRACE(last);
        // Only the last individual changes between passes, so the character set can be told only
        // once every record has been seen.
        db.individual(db.lastIndividual).forenames = last;
        ASSERT_FALSE(saveAs(db, folder.file("fam.ged"), SaveKind::ordinary, ""));
        GedcomTextRequest request;
        request.fileLine = "fam.GED";
        request.date = "13-Dec-26";
        request.dateCheck = acceptingDateCheck();
        // The in-memory text for the same date, with fam.GED as the file line, must match the
        // saved file byte for byte.
        const std::string text = gedcomText(db, request);
        EXPECT_EQ(folder.read("fam.ged"), text);
        // With only ASCII text the header says IBMPC, otherwise UTF-8, the line ending in CR LF
        // either way.
        const bool ascii = std::string(last) == "Zoe";
        EXPECT_NE(text.find(ascii ? "\r\n1 CHAR IBMPC\r\n" : "\r\n1 CHAR UTF-8\r\n"),
                  std::string::npos);
    }
}

// Saving through a link writes the family file through it, keeps the link, and puts the backup and
// the parameter file beside the target under the target's name.
TEST(GedcomFile, ThroughASymbolicLinkTheParameterFileAndTheBackupGoBesideTheRealFile) {
    ScratchFolder folder;
    fs::create_directories(folder.path() / "links");
    fs::create_directories(folder.path() / "data");
    folder.write("data/real.ged", "old family");
    // The relative target is resolved from links, so it names data/real.ged.
    fs::create_symlink("../data/real.ged", folder.path() / "links/fam.ged");
    const Database db = gappedFamily(2);
    ASSERT_FALSE(saveAs(db, folder.file("links/fam.ged"), SaveKind::ordinary,
                        folder.file("links/fam.bkg")));
    EXPECT_EQ(folder.names(), (std::set<std::string>{"data", "links"}));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "links/fam.ged"));
    // The target's old contents became the backup beside it, named after the target, not the link.
    EXPECT_EQ(folder.read("data/real.bkg"), "old family");
    EXPECT_TRUE(fs::exists(folder.path() / "data/real.klp"));
    EXPECT_FALSE(fs::exists(folder.path() / "links/fam.klp"));

    // Opened through the link, the file finds its tags.
    Database read;
    Options options;
    OptionsHost host;
    options.resetToDefaults(host);
    // Loading through the link finds data/real.klp, so the highlight set by gappedFamily comes
    // back.
    const LoadResult result =
        loadGedcomFile(read, options, host, folder.file("links/fam.ged"), LoadMode::open);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.banner, kBannerDataAndParametersLoaded);
    EXPECT_EQ(read.individual(read.lastIndividual).printTags, kTagHighlight);
}

// Two family files in one folder, each with a one-letter extension, get parameter files of their
// own, so their tags don't mix.
TEST(GedcomFile, NamesWithoutAThreeLetterExtensionKeepParameterFilesOfTheirOwn) {
    ScratchFolder folder;
    Database first = gappedFamily(2), second = gappedFamily(2);
    for (int n = 1; n <= first.lastIndividual; ++n) {
        // The first database tags only entry 1 with the highlight and the second only entry 2 with
        // hide-descendants; every other entry is cleared.
        first.individual(n).printTags = n == 1 ? kTagHighlight : 0;
        second.individual(n).printTags = n == 2 ? kTagHideDescendants : 0;
    }
    ASSERT_FALSE(saveAs(first, folder.file("a.g"), SaveKind::ordinary, ""));
    ASSERT_FALSE(saveAs(second, folder.file("b.g"), SaveKind::ordinary, ""));
    EXPECT_EQ(folder.names(), (std::set<std::string>{"a.g", "a.g.klp", "b.g", "b.g.klp"}));
    // Each file loaded back shows only its own tag on its own entry.
    for (const auto &[name, tagged, tag] : {std::tuple{"a.g", 1, kTagHighlight},
                                            std::tuple{"b.g", 2, kTagHideDescendants}}) {
        SCOPED_TRACE(name);
        Database read;
        Options options;
        OptionsHost host;
        options.resetToDefaults(host);
        ASSERT_TRUE(loadGedcomFile(read, options, host, folder.file(name), LoadMode::open).ok());
        for (int n = 1; n <= read.lastIndividual; ++n)
            EXPECT_EQ(read.individual(n).printTags, n == tagged ? tag : 0) << n;
    }
}

// The writer records in the options a digest of the family file it wrote; an open that finds the
// family file changed gives one message naming the parameter file, while still applying its
// settings.
TEST(GedcomFile, AnOpenTellsOfAParameterFileWrittenWithAnotherVersionOfTheFamilyFile) {
    ScratchFolder folder;
    const Database db = gappedFamily(3);
    Options saved;
    OptionsHost host;
    saved.resetToDefaults(host);
    // A setting other than the default, to tell that the parameter file was read.
    saved.setText(slot::marriageSymbol, "+");
    GedcomFileRequest request;
    request.path = folder.file("fam.ged");
    request.today = "13-Dec-26";
    // The writer is given a copy; db stays as it was for parameterFileText below.
    Database copy = db;
    ASSERT_FALSE(writeGedcomFile(copy, saved, request));
    const std::string family = folder.read("fam.ged");
    const std::string recorded = saved.text(slot::familyFileDigest);
    // The digest is the file's size and its CRC-32 from a start of 0, in the text form digestText
    // gives.
    EXPECT_EQ(recorded, digestText({family.size(), crc32Update(0, family)}));

    // Each open starts from default options, so the marriage symbol can only come from the
    // parameter file.
    const auto open = [&] {
        Database read;
        Options options;
        options.resetToDefaults(host);
        const LoadResult result =
            loadGedcomFile(read, options, host, folder.file("fam.ged"), LoadMode::open);
        EXPECT_TRUE(result.ok());
        // The settings are used either way.
        EXPECT_EQ(options.text(slot::marriageSymbol), "+");
        EXPECT_EQ(result.banner, kBannerDataAndParametersLoaded);
        return result.messages;
    };
    // The file as written gives no message.
    EXPECT_TRUE(open().empty());

    std::string renamed = family;
    ASSERT_NE(renamed.find("Adam"), std::string::npos);
    // Changing one letter's case keeps the size, so only the CRC tells the files apart.
    renamed[renamed.find("Adam")] = 'a';
    struct Case {
        const char *name;
        std::string family;
    } cases[] = {
        {"one letter changed, same size", renamed},
        {"a line added", family + "0 @I99@ INDI\r\n"},
        {"cut short", family.substr(0, family.rfind("0 @F"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("fam.ged", c.family);
        const std::vector<Message> messages = open();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, kOtherVersionTitle);
        // The message names the parameter file by its file name alone.
        EXPECT_EQ(messages[0].text,
                  std::string(kOtherVersionHead) + "fam.klp" + kOtherVersionTail);
    }

    // A parameter file without the record (an older one) or with a
    // damaged one says nothing.
    folder.write("fam.ged", family + "0 @I99@ INDI\r\n");
    // Each text replaces the recorded digest in a rewritten parameter file; though the family file
    // no longer matches, none of them brings a message.
    for (const char *slotText : {"", "12 34", "x 0000000g", "123 deadbeef0"}) {
        SCOPED_TRACE(slotText);
        Options options = saved;
        options.setText(slot::familyFileDigest, slotText);
        folder.write("fam.klp", parameterFileText(db, options));
        EXPECT_TRUE(open().empty());
    }
}

} // namespace
} // namespace kinloft
