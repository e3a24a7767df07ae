// The family file and its parameter file written together: never one
// without the other, never over a name that is their own.

#include "gedcom/gedcomwriter.h"

#include "core/text.h"
#include "support/familybuilder.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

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
    for (int k = 0; k < 5; ++k) db.individual(db.lastIndividual - k).printTags = kTagHighlight;
    return db;
}

struct Saved {
    std::string family, parameters;
};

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
    ASSERT_FALSE(saveAs(db, plain.file("fam.ged"), SaveKind::ordinary, ""));
    const Saved before{plain.read("fam.ged"), plain.read("fam.klp")};
    const std::string olderBackup = "an older backup";
    ASSERT_FALSE(saveAs(db, plain.file("fam.ged"), SaveKind::compacted, plain.file("fam.bkg")));
    const Saved after{plain.read("fam.ged"), plain.read("fam.klp")};
    ASSERT_NE(before.parameters, after.parameters) << "the compacted save renumbers the tags";

    ScratchFolder disk;
    if (::geteuid() != 0 || !disk.mountTmpfs(256 * 1024))
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    int failed = 0, saved = 0;
    for (int freePages = 0; freePages <= 8; ++freePages) {
        SCOPED_TRACE("pages left free: " + std::to_string(freePages));
        fs::remove(disk.path() / "filler");
        disk.write("fam.ged", before.family);
        disk.write("fam.klp", before.parameters);
        disk.write("fam.bkg", olderBackup);
        const std::size_t free = disk.freeBytes();
        const std::size_t keep = static_cast<std::size_t>(freePages) * 4096;
        disk.write("filler", std::string(free > keep ? free - keep : 0, 'x'));

        const auto failure =
            saveAs(db, disk.file("fam.ged"), SaveKind::compacted, disk.file("fam.bkg"));
        if (failure) {
            ++failed;
            EXPECT_EQ(failure->description, std::strerror(ENOSPC));
            EXPECT_EQ(disk.read("fam.ged"), before.family);
            EXPECT_EQ(disk.read("fam.klp"), before.parameters);
            EXPECT_EQ(disk.read("fam.bkg"), olderBackup);
        } else {
            ++saved;
            EXPECT_EQ(disk.read("fam.ged"), after.family);
            EXPECT_EQ(disk.read("fam.klp"), after.parameters);
            EXPECT_EQ(disk.read("fam.bkg"), before.family);
        }
        EXPECT_EQ(disk.names(), (std::set<std::string>{"fam.ged", "fam.klp", "fam.bkg", "filler"}));
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(saved, 0);
}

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
        {"fam.bkg", true, "the file " + folder.file("fam.bkg") + " would be its own backup"},
        {"p.klp", true, "the file " + folder.file("p.klp") + " would be its own parameter file"},
        {"Q.KLP", false, "the file " + folder.file("Q.KLP") + " would be its own parameter file"},
        {"dir.ged", true, std::strerror(EISDIR)},
    };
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
    EXPECT_EQ(folder.read("fam.bkg"), "old");
    EXPECT_EQ(folder.read("p.klp"), "old");

    // A name too short for its ending keeps its files in its own folder.
    fs::create_directory(folder.path() / "sub");
    ASSERT_FALSE(saveAs(db, folder.file("sub/.g"), SaveKind::ordinary, ""));
    EXPECT_TRUE(fs::exists(folder.path() / "sub/klp"));
    std::set<std::string> expected = before;
    expected.insert("sub");
    EXPECT_EQ(folder.names(), expected);
}

TEST(GedcomFile, NewFilesTakeThePermissionsOfTheFilesTheyReplace) {
    ScratchFolder folder;
    const Database db = gappedFamily(2);
    auto modeOf = [&folder](const std::string &name) {
        struct stat info {};
        EXPECT_EQ(::stat(folder.file(name).c_str(), &info), 0) << name;
        return info.st_mode & 07777;
    };
    // A private family file: its backup and its new parameter file stay private.
    ::chmod(folder.write("fam.ged", "old").c_str(), 0600);
    ::chmod(folder.write("fam.bkg", "older").c_str(), 0644);
    ASSERT_FALSE(saveAs(db, folder.file("fam.ged"), SaveKind::ordinary, folder.file("fam.bkg")));
    EXPECT_EQ(modeOf("fam.ged"), 0600u);
    EXPECT_EQ(modeOf("fam.bkg"), 0600u);
    EXPECT_EQ(modeOf("fam.klp"), 0600u);
    // A parameter file keeps its own.
    ::chmod(folder.file("fam.klp").c_str(), 0640);
    ASSERT_FALSE(saveAs(db, folder.file("fam.ged"), SaveKind::ordinary, folder.file("fam.bkg")));
    EXPECT_EQ(modeOf("fam.klp"), 0640u);
    EXPECT_EQ(modeOf("fam.ged"), 0600u);
}

TEST(GedcomFile, WrittenFileIsTheTextWithItsCharacterSetFoundAtTheEnd) {
    ScratchFolder folder;
    Database db = gappedFamily(3000); // about 600 KB: beyond one write buffer
    for (const char *last : {"Zoë", "Zoe"}) {
        SCOPED_TRACE(last);
        db.individual(db.lastIndividual).forenames = last;
        ASSERT_FALSE(saveAs(db, folder.file("fam.ged"), SaveKind::ordinary, ""));
        GedcomTextRequest request;
        request.fileLine = "fam.GED";
        request.date = "13-Dec-26";
        request.dateCheck = acceptingDateCheck();
        const std::string text = gedcomText(db, request);
        EXPECT_EQ(folder.read("fam.ged"), text);
        const bool ascii = std::string(last) == "Zoe";
        EXPECT_NE(text.find(ascii ? "\r\n1 CHAR IBMPC\r\n" : "\r\n1 CHAR UTF-8\r\n"),
                  std::string::npos);
    }
}

} // namespace
} // namespace kinloft
