/*
 * Tests the file layer: the name-ending helpers, FileTransaction's add, write and commit cycle,
 * the one-file wrapper replaceFileSafely, and the size-and-CRC digest. Each test builds real files
 * in a ScratchFolder, then checks both the contents and the exact set of names left behind, so a
 * stray temporary or backup counts as a failure. A transaction is driven in a fixed order: add
 * every target with an optional backup path, write each target by its index through a TextSink
 * callback, then commit. The tests check that a refused add, a failed write or a failed commit
 * leaves the folder as it was.
 */
#include "core/files.h"

#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

// A failing stat is recorded as a test failure with the path, not as an abort, and the zero-filled
// struct is still returned so the caller gets a value.
struct stat statOf(const std::string &path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and sticky
// bits, so a mode such as 06750 compares directly.
mode_t modeOf(const std::string &path) { return statOf(path).st_mode & 07777; }

// One file replaced through a transaction, with or without a backup.
std::optional<Failure> save(const std::string &path, const std::string &text,
                            const std::string &backup = {}) {
    return replaceFileSafely(path, text, backup);
}

TEST(FileNames, EndingsReplacedInTheFileNameOnly) {
    struct Case {
        const char *path;
        const char *klp;
        const char *bkg;
    };
    // The cases match replacing the last three characters of the final name component, or the
    // whole name when it is shorter. For example, "fam.ged" keeps "fam.", while ".g" and "ab" are
    // replaced entirely, and the dot in the folder "dir.x" is never reached.
    for (const Case &c : {Case{"fam.ged", "fam.klp", "fam.bkg"},
                          Case{"/home/ann/smith.GED", "/home/ann/smith.klp", "/home/ann/smith.bkg"},
                          Case{"sub/.g", "sub/klp", "sub/bkg"},
                          Case{"dir.x/ab", "dir.x/klp", "dir.x/bkg"},
                          Case{"a/Zoë.ged", "a/Zoë.klp", "a/Zoë.bkg"}}) {
        EXPECT_EQ(withNameEndingReplaced(c.path, "klp"), c.klp) << c.path;
        EXPECT_EQ(backupNameFor(c.path), c.bkg) << c.path;
    }
}

// The first write succeeds and the second fails, so commit must refuse. Afterwards neither the new
// text, the backup nor any temporary may remain.
TEST(FileTransaction, NothingIsReplacedUntilEveryFileIsWritten) {
    ScratchFolder folder;
    const std::string first = folder.write("fam.ged", "old family");
    {
        FileTransaction files;
        ASSERT_FALSE(files.add(first, folder.file("fam.bkg")));
        // add accepts a path in a folder that does not exist; the error only appears when that
        // target is written.
        ASSERT_FALSE(files.add(folder.file("missing/fam.klp")));
        ASSERT_FALSE(files.write(0, [](TextSink &out) { out.write("new family"); }));
        const auto failure = files.write(1, [](TextSink &out) { out.write("new parameters"); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->description, std::strerror(ENOENT));
        EXPECT_TRUE(files.commit()) << "a transaction with an unwritten file does not commit";
    }
    EXPECT_EQ(folder.read("fam.ged"), "old family");
    EXPECT_EQ(folder.names(), (std::set<std::string>{"fam.ged"}));
}

// Each refusal comes from add itself, so nothing is written. The listing taken before the loop
// must match the one taken after it.
TEST(FileTransaction, TargetsThatCannotBeReplacedAreRefusedBeforeAnythingIsWritten) {
    ScratchFolder folder;
    const std::string readOnly = folder.write("ro.ged", "keep");
    ::chmod(readOnly.c_str(), 0444);
    fs::create_directory(folder.path() / "dir.ged");
    fs::create_directory(folder.path() / "taken.bkg");
    folder.write("taken.ged", "keep");
    folder.write("self.bkg", "keep");
    struct Case {
        std::string path, backup, description;
    };
    // A read-only file gets a message of its own, a directory as the target or as the backup gives
    // the text for EISDIR, and a backup equal to its target is refused by name.
    const Case cases[] = {
        {readOnly, "", "the file " + readOnly + " is not writable"},
        {folder.file("dir.ged"), "", std::strerror(EISDIR)},
        {folder.file("taken.ged"), folder.file("taken.bkg"), std::strerror(EISDIR)},
        {folder.file("self.bkg"), folder.file("self.bkg"),
         "the file " + folder.file("self.bkg") + " would be its own backup"},
    };
    const std::set<std::string> before = folder.names();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        FileTransaction files;
        const auto failure = files.add(c.path, c.backup);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->description, c.description);
    }
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(folder.read("ro.ged"), "keep");
    EXPECT_EQ(folder.read("self.bkg"), "keep");
}

TEST(FileTransaction, SymbolicLinkIsWrittenThroughWithTheBackupBesideItsFile) {
    ScratchFolder folder;
    fs::create_directories(folder.path() / "links");
    fs::create_directories(folder.path() / "data");
    folder.write("data/real.ged", "old family");
    fs::create_symlink("../data/real.ged", folder.path() / "links/fam.ged");
    // A chain of two links ends at the same file.
    fs::create_symlink("fam.ged", folder.path() / "links/again.ged");

    // Saving through again.ged follows two links to data/real.ged. The links stay links, and the
    // backup is made beside the real file as real.bkg, not at the backup path given.
    ASSERT_EQ(save(folder.file("links/again.ged"), "new family", folder.file("links/again.bkg")),
              std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "links/fam.ged"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "links/again.ged"));
    EXPECT_EQ(folder.read("data/real.ged"), "new family");
    EXPECT_EQ(folder.read("data/real.bkg"), "old family");
    EXPECT_FALSE(fs::exists(folder.path() / "links/again.bkg"));
    EXPECT_EQ(folder.names(), (std::set<std::string>{"data", "links"}));
}

TEST(FileTransaction, StaleTemporariesGoButThoseOfARunningSaveStay) {
    ScratchFolder folder;
    folder.write("fam.ged", "old");
    // The pattern is a dot, the target's name, ".kinloft-" and six characters. A save clears such
    // leftovers for its own target and backup names.
    const std::set<std::string> stale = {".fam.ged.kinloft-Ab12Cd", ".fam.bkg.kinloft-Zz99Yy"};
    for (const std::string &name : stale) folder.write(name, "left by a killed save");
    // Held by a save still running, and names that only look alike.
    const std::string running = folder.write(".fam.ged.kinloft-Run001", "being written");
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // An exclusive flock marks this temporary as belonging to a save still in progress, so the
    // save must leave it alone. The lock is held until the save has returned.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // A seven-character suffix, a different suffix and another file's prefix must all survive the
    // cleanup.
    const std::set<std::string> others = {".fam.ged.kinloft-toolong", ".fam.ged.backup",
                                          ".other.ged.kinloft-Ab12Cd"};
    for (const std::string &name : others) folder.write(name, "not ours");

    ASSERT_EQ(save(folder.file("fam.ged"), "new", folder.file("fam.bkg")), std::nullopt);
    ::close(held);
    std::set<std::string> expected = others;
    expected.insert({"fam.ged", "fam.bkg", ".fam.ged.kinloft-Run001"});
    EXPECT_EQ(folder.names(), expected);
}

TEST(FileTransaction, BackupIsASecondLinkOfTheOldFile) {
    ScratchFolder folder;
    const std::string family = folder.write("fam.ged", "old family");
    folder.write("fam.bkg", "older family");
    const ino_t old = statOf(family).st_ino;
    // The old fam.bkg is replaced, and the new backup has the inode fam.ged had before the save,
    // which shows it is a hard link rather than a copy.
    ASSERT_EQ(save(family, "new family", folder.file("fam.bkg")), std::nullopt);
    EXPECT_EQ(statOf(folder.file("fam.bkg")).st_ino, old);
    EXPECT_EQ(folder.read("fam.bkg"), "old family");
    EXPECT_EQ(folder.read("fam.ged"), "new family");
}

TEST(FileTransaction, BackupIsACopyWhereTheFileSystemRefusesAnotherLink) {
    ScratchFolder folder;
    const std::string family = folder.write("fam.ged", "old family");
    fs::create_directory(folder.path() / "links");
    // Give the old file as many links as the file system allows.
    bool full = false;
    // Links are added until link fails with EMLINK. The bound of 70000 ends the loop on file
    // systems with a higher limit, where the test is skipped.
    for (int n = 0; n < 70000 && !full; ++n) {
        const std::string link = folder.file("links/" + std::to_string(n));
        if (::link(family.c_str(), link.c_str()) != 0) {
            ASSERT_EQ(errno, EMLINK) << std::strerror(errno);
            full = true;
        }
    }
    if (!full) GTEST_SKIP() << "this file system allows more than 70000 links of one file";
    ::chmod(family.c_str(), 0640);

    ASSERT_EQ(save(family, "new family", folder.file("fam.bkg")), std::nullopt);
    EXPECT_EQ(folder.read("fam.bkg"), "old family");
    EXPECT_EQ(modeOf(folder.file("fam.bkg")), 0640u);
    EXPECT_EQ(folder.read("fam.ged"), "new family");
    // "links" remains with its extra links, and the copy adds no name besides fam.bkg.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"fam.ged", "fam.bkg", "links"}));
}

// More than 600000 bytes go through the sink. A patch then lands at the very start of the text,
// followed by a non-ASCII character, and the file must equal the same edits applied to a plain
// string.
TEST(FileTransaction, TextLongerThanTheBufferArrivesWholeWithItsLaterPatch) {
    ScratchFolder folder;
    std::string expected;
    FileTransaction files;
    ASSERT_FALSE(files.add(folder.file("big.txt")));
    bool ascii = false;
    ASSERT_FALSE(files.write(0, [&](TextSink &out) {
        for (int i = 0; i < 40000; ++i) {
            const std::string line = "line " + std::to_string(i) + "\r\n";
            out.write(line);
            expected += line;
        }
        const std::string big(600000, 'x');
        out.write(big);
        expected += big;
        // allAscii is read before the "é" is written, so at this point it has seen only ASCII.
        ascii = out.allAscii();
        out.overwrite(5, "WORD");
        expected.replace(5, 4, "WORD");
        out.write("é");
        expected += "é";
        EXPECT_FALSE(out.allAscii());
    }));
    EXPECT_TRUE(ascii);
    ASSERT_FALSE(files.commit());
    EXPECT_EQ(folder.read("big.txt"), expected);
}

// Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. The save must
// instead return a failure whose code is EFBIG, and the child exits with 0 only in that case.
TEST(FileTransaction, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
    ScratchFolder folder;
    folder.write("fam.ged", "old family");
    const std::string path = folder.file("fam.ged");
    // In a child process: the limit and the signal it raises stay there.
    EXPECT_EXIT(
        {
            struct rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const auto failure = save(path, std::string(100'000, 'x'), folder.file("fam.bkg"));
            std::_Exit(failure && failure->code == EFBIG ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Back in the parent, the original is untouched and neither a backup nor a temporary was left.
    EXPECT_EQ(folder.read("fam.ged"), "old family");
    EXPECT_EQ(folder.names(), std::set<std::string>{"fam.ged"});
}

TEST(FileTransaction, AFileNewToTheFolderTakesOnlyThePermissionBitsOfTheOther) {
    ScratchFolder folder;
    folder.write("fam.ged", "old family");
    // 06750 is setuid, setgid and rwxr-x---; the new fam.klp must get only 0750.
    ASSERT_EQ(::chmod(folder.file("fam.ged").c_str(), 06750), 0);
    FileTransaction files;
    ASSERT_EQ(files.add(folder.file("fam.ged")), std::nullopt);
    ASSERT_EQ(files.add(folder.file("fam.klp")), std::nullopt);
    // Both targets must be written before commit.
    for (std::size_t i = 0; i < 2; ++i)
        ASSERT_EQ(files.write(i, [](TextSink &out) { out.write("new"); }), std::nullopt);
    ASSERT_EQ(files.commit(), std::nullopt);
    // The replaced file stays as it was; the new one is no setuid or setgid file.
    EXPECT_EQ(modeOf(folder.file("fam.ged")), 06750u);
    EXPECT_EQ(modeOf(folder.file("fam.klp")), 0750u);
}

TEST(FileDigest, SizeAndCrcOfTheContentsAsWritten) {
    // The CRC-32 check value of "123456789".
    EXPECT_EQ(crc32Update(0, "123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32Update(crc32Update(0, "12345"), "6789"), 0xCBF43926u);
    // The same check value can also be reached by feeding the text in two pieces, as the line
    // above shows.
    EXPECT_EQ(crc32Update(0, "The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    // Eight bytes a step give what one bit a step gives, at every length and
    // split, bytes over 0x7F included.
    const auto bitwise = [](std::string_view bytes) {
        // This is the reference done one bit at a time: start from all ones, fold in a byte, shift
        // eight times while applying the polynomial whenever the low bit is set, and invert at the
        // end.
        std::uint32_t c = ~0u;
        for (const char ch : bytes) {
            c ^= static_cast<unsigned char>(ch);
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return ~c;
    };
    std::string bytes;
    // i * 97 + 13, wrapped into a char, spreads the 41 bytes across the whole byte range,
    // including values above 0x7F.
    for (int i = 0; i < 41; ++i) bytes += static_cast<char>(i * 97 + 13);
    // Every length from 0 to 41 and every split point are tried, empty pieces included, so a
    // chained update must always equal one pass over the text.
    for (std::size_t length = 0; length <= bytes.size(); ++length)
        for (std::size_t split = 0; split <= length; ++split) {
            const std::string_view text = std::string_view(bytes).substr(0, length);
            ASSERT_EQ(crc32Update(crc32Update(0, text.substr(0, split)), text.substr(split)),
                      bitwise(text))
                << length << " split at " << split;
        }
    ScratchFolder folder;
    folder.write("fam.ged", "123456789");
    // FileDigest holds the byte count, then the CRC.
    EXPECT_EQ(fileDigest(folder.file("fam.ged")), (FileDigest{9, 0xCBF43926u}));
    // A missing file gives no digest at all, not a zero one.
    EXPECT_EQ(fileDigest(folder.file("none.ged")), std::nullopt);

    FileTransaction files;
    ASSERT_EQ(files.add(folder.file("fam.ged")), std::nullopt);
    const std::string big(300'000, 'z'); // past one read buffer
    ASSERT_EQ(files.write(0, [&](TextSink &out) { out.write(big); }), std::nullopt);
    // writtenDigest reports the size and CRC of what target 0 received, before any commit.
    EXPECT_EQ(files.writtenDigest(0), (FileDigest{big.size(), crc32Update(0, big)}));
}

} // namespace
} // namespace kinloft
