#pragma once
// File names and the safe replacement of files, shared by every command
// that writes a file.

#include "core/outcome.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

// The name without its folders (everything up to the last "/" or "\\").
std::string fileNameOf(const std::string &path);

// The name with its last three characters replaced by `ending` ("smith.ged"
// with "klp" gives "smith.klp").
std::string withLastThreeReplaced(const std::string &name, std::string_view ending);

// The same rule applied to the file name only: the folders stay as they are
// ("sub/.g" with "klp" gives "sub/klp").
std::string withNameEndingReplaced(const std::string &path, std::string_view ending);

// Where a replaced file is kept: its name ending in "bkg".
std::string backupNameFor(const std::string &path);
// Whether the file name ends in "bkg" in any letter case: the name a save
// may give another file's backup.
bool isBackupFileName(const std::string &path);

// Whether the file name (not its folders) ends in "." and three characters
// ("smith.ged", "family.paf"; not "a.g" or "smith.gedcom").
bool hasThreeLetterExtension(const std::string &path);

// The name `path` leads to once symbolic links are followed (the file itself
// need not exist); the name as given when the links cannot be followed.
std::string linkedFileName(const std::string &path);

// The size of a file's contents and their CRC-32.
struct FileDigest {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool operator==(const FileDigest &) const = default;
};
std::uint32_t crc32Update(std::uint32_t crc, std::string_view bytes);
// nullopt when the file cannot be read.
std::optional<FileDigest> fileDigest(const std::string &path);

// Whether a file of that name exists and holds at least one byte.
bool isNonEmptyFile(const std::string &path);

// Whether two names lead to one file: the same name once symbolic links are
// followed and the folders made plain, or two links (hard or symbolic) of
// one existing file.
bool namesSameFile(const std::string &a, const std::string &b);

// Receives the text of a file in pieces.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void write(std::string_view piece) = 0;
    // Bytes written so far.
    virtual std::uint64_t size() const = 0;
    // Replaces bytes already written by as many others.
    virtual void overwrite(std::uint64_t offset, std::string_view bytes) = 0;
    // Whether every byte written so far is below 0x80.
    virtual bool allAscii() const = 0;
};

class StringSink final : public TextSink {
public:
    void write(std::string_view piece) override { m_text += piece; }
    std::uint64_t size() const override { return m_text.size(); }
    void overwrite(std::uint64_t offset, std::string_view bytes) override;
    bool allAscii() const override;
    std::string &text() { return m_text; }

private:
    std::string m_text;
};

// Writes past the process's file size limit fail with EFBIG instead of
// ending the program (the signal they raise is ignored from the first
// transaction on).
//
// Replaces one or more files together, each through a temporary file in
// the folder of the file it replaces:
// - add() checks a target before anything is written: a folder ("Is a
//   directory"), a file without write permission ("the file ... is not
//   writable") or one named twice is refused. A symbolic link is followed
//   to the file it names, which is replaced in its own folder (the link
//   stays a link). Stale temporary files of earlier saves of the same file
//   that no running save holds are removed.
// - write() writes a target's whole new text and flushes it to disc.
// - commit() renames the new files into place in the order they were added,
//   then the backups. A failure before the first rename changes no file.
// New files take the permissions and special bits (and, where allowed, the
// owner) of the file they replace; a file new to the folder takes only the
// permission bits of the first target that replaces one, or the usual ones. A backup is a second link of the
// old file, a copy only where the file system refuses the link; a target
// reached through a symbolic link keeps its backup beside the linked file,
// under the backup name of that file. Temporary files left by a transaction
// that does not commit are removed.
class FileTransaction {
public:
    FileTransaction();
    ~FileTransaction();
    FileTransaction(const FileTransaction &) = delete;
    FileTransaction &operator=(const FileTransaction &) = delete;

    // `backupPath`: keep the old file there (nothing to keep: no backup).
    std::optional<Failure> add(const std::string &path, const std::string &backupPath = {});
    // Writes the new text of the target added `index`-th (from 0).
    std::optional<Failure> write(std::size_t index, const std::function<void(TextSink &)> &text);
    // The size and CRC-32 of what write() put in the target's new file.
    std::optional<FileDigest> writtenDigest(std::size_t index) const;
    std::optional<Failure> commit();

private:
    struct Target;
    std::optional<Failure> keepBackup(Target &target);
    std::vector<std::unique_ptr<Target>> m_targets;
};

// Replaces `path` with `text` as a transaction of one file, keeping the old
// file as `backupPath` when one is given.
std::optional<Failure> replaceFileSafely(const std::string &path, const std::string &text,
                                         const std::string &backupPath = {});

} // namespace kinloft
