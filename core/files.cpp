/*
 * Replaces text files by writing each new text to a locked temporary file beside its target and
 * renaming it over the target, optionally keeping the old file as a backup. FileTransaction::add
 * checks each target: links followed, file type, write permission and backup clashes. write fills
 * the target's temporary through a buffered FileSink and syncs it. commit stages each backup as a
 * second link or a copy, renames every new file into place, then the backups, and syncs the
 * folders. Temporaries carry their target's name, a fixed tag and six letters, and stay
 * flock-locked, so the stale sweep each save runs deletes only leftovers nobody holds.
 */
#include "core/files.h"

#include "core/text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloft {

namespace {

constexpr std::string_view kTemporaryTag = ".kinloft-";
constexpr std::size_t kTemporaryLetters = 6;
// followLinks follows at most 41 links (hops 0 to 40) before giving up with ELOOP.
constexpr int kMaxLinkHops = 40;
constexpr std::size_t kSinkBuffer = 256 * 1024;

Failure systemFailure(int code) { return Failure{code, std::strerror(code), 0}; }

// Names inside the program are folders joined by "/".
std::string baseName(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// `name` in the folder of `path`.
std::string beside(const std::string &path, const std::string &name) {
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept: "d/f" with "g" gives "d/g", and a bare name gives just the new name.
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

bool isAscii(std::string_view bytes) {
    const char *p = bytes.data();
    std::size_t n = bytes.size();
    std::uint64_t seen = 0;
    // Eight bytes are ORed at a time through memcpy, which avoids unaligned reads. The tail bytes
    // land in the lowest lane, which the mask also tests, so any byte with its high bit set shows.
    // An empty text counts as ASCII.
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        seen |= word;
    }
    for (; n > 0; ++p, --n) seen |= static_cast<unsigned char>(*p);
    return (seen & 0x8080808080808080ULL) == 0;
}

bool isTemporaryNameFor(std::string_view entry, std::string_view fileName) {
    // For fileName "tree.ged" a match is "." + "tree.ged" + kTemporaryTag + six ASCII letters or
    // digits, the shape that temporaryPattern and keepBackup create.
    const std::size_t prefix = 1 + fileName.size() + kTemporaryTag.size();
    if (entry.size() != prefix + kTemporaryLetters || entry[0] != '.' ||
        entry.substr(1, fileName.size()) != fileName ||
        entry.substr(1 + fileName.size(), kTemporaryTag.size()) != kTemporaryTag)
        return false;
    for (char c : entry.substr(prefix))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

std::string temporaryPattern(const std::string &path) {
    return beside(path, "." + baseName(path) + std::string(kTemporaryTag) + "XXXXXX");
}

std::string randomLetters() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // There is one generator per thread, seeded once from random_device.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // The upper bound leaves out the string's terminating NUL, so only the 62 letters and digits
    // are picked.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string out(kTemporaryLetters, ' ');
    for (char &c : out) c = kLetters[pick(generator)];
    return out;
}

// The name `path` finally leads to once symbolic links are followed (the
// file itself need not exist); `error` set when the links go round.
std::string followLinks(const std::string &path, int &error) {
    error = 0;
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        // A missing file or a non-link ends the walk with that name, so a target that does not
        // exist yet is still accepted.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        // A result that fills the whole buffer may have been cut short, so it counts as too long.
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof target) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return current;
        }
        const std::string next(target, static_cast<std::size_t>(n));
        // A relative link is read from the link's own folder: "/d/a" pointing to "b" leads to
        // "/d/b".
        current = next.front() == '/' ? next : beside(current, next);
    }
    error = ELOOP;
    return current;
}

int lockFile(int fd, int how) {
    int result;
    while ((result = ::flock(fd, how)) != 0 && errno == EINTR) {
    }
    return result;
}

// A new temporary file beside `path`, open and locked against the removal
// of stale files by other saves.
std::optional<Failure> createLockedTemporary(const std::string &path, int &fd, std::string &name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string pattern = temporaryPattern(path);
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return systemFailure(errno);
        // Another save may remove it between its creation and the lock; a
        // file system without locks leaves it unprotected.
        lockFile(fd, LOCK_EX);
        struct stat info {};
        // A link count of 0 means a stale-file sweep removed the name before the lock was taken,
        // so the file is dropped and a new name tried.
        if (::fstat(fd, &info) == 0 && info.st_nlink > 0) {
            name = pattern;
            return std::nullopt;
        }
        ::close(fd);
    }
    fd = -1;
    // After 100 such losses the save fails with EAGAIN.
    return systemFailure(EAGAIN);
}

// Removes temporary files of earlier saves of `fileName` in `folder` that
// no running save holds locked.
void removeStaleTemporaries(const std::string &folder, const std::string &fileName) {
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    // Names are collected and the folder closed before any removal, so the listing is never read
    // while it changes.
    while (const dirent *entry = ::readdir(dir))
        if (isTemporaryNameFor(entry->d_name, fileName)) stale.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string &entry : stale) {
        const std::string path = folder + "/" + entry;
        // Either access mode is enough to take a lock. O_NOFOLLOW refuses a link under the name,
        // and O_NONBLOCK keeps a FIFO from blocking the open.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {}, named {};
        // A file is removed only if it is regular and no save holds any lock on it. A running save
        // holds an exclusive lock, or a shared one for a pending backup link. The name must also
        // still lead to the opened file, not one put there since.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

mode_t usualMode() {
    // umask can only be read by setting it, so it is restored at once; with a mask of 022 the
    // result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives a new file the owner and permissions of `model`, or the usual
// permissions without one. A change of owner that is not allowed is skipped.
// A file that replaces no other gets only the permission bits of its model:
// never its owner, setuid, setgid or sticky bit.
void takeAttributes(int fd, const struct stat *model, bool ownModel = true) {
    if (!model) {
        ::fchmod(fd, usualMode());
        return;
    }
    if (!ownModel) {
        ::fchmod(fd, model->st_mode & 0777);
        return;
    }
    struct stat own {};
    // fchown runs only when owner or group differs, and its failure is ignored. fchmod comes after
    // it because a change of owner can clear the setuid and setgid bits.
    if (::fstat(fd, &own) == 0 && (own.st_uid != model->st_uid || own.st_gid != model->st_gid))
        (void)::fchown(fd, model->st_uid, model->st_gid);
    ::fchmod(fd, model->st_mode & 07777);
}

int writeAll(int fd, std::string_view bytes) {
    // Loops over short writes and EINTR, returning 0 or the errno of the first failed write.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int copyContents(int from, int to) {
    std::vector<char> buffer(kSinkBuffer);
    off_t offset = 0;
    for (;;) {
        // pread at an explicit offset copies from the file's start whatever its current position;
        // it returns 0 at end of file.
        const ssize_t n = ::pread(from, buffer.data(), buffer.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        if (const int error = writeAll(to, {buffer.data(), static_cast<std::size_t>(n)})) return error;
        offset += n;
    }
}

// Whether a failed link() means the file system makes no second links of
// this file (a copy does instead).
bool linksRefused(int error) {
    // These errors send keepBackup to a copy instead; any other link error fails the save.
    return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == ENOTSUP ||
           error == ENOSYS || error == EXDEV;
}

void syncFolder(const std::string &folder) {
    // Syncing the folder makes the renames in it durable. A folder that cannot be opened or synced
    // is passed over.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Buffers the text and writes it to the temporary file; the first error
// stops the writing and is kept for finish().
class FileSink final : public TextSink {
public:
    explicit FileSink(int fd) : m_fd(fd), m_buffer(kSinkBuffer) {}

    void write(std::string_view piece) override {
        // With 200 KiB buffered, a 100 KiB piece flushes first and is then buffered. A piece of
        // 256 KiB or more is written directly after the flush.
        if (piece.size() > m_buffer.size() - m_used) {
            flush();
            if (piece.size() >= m_buffer.size()) {
                put(piece);
                return;
            }
        }
        std::memcpy(m_buffer.data() + m_used, piece.data(), piece.size());
        m_used += piece.size();
    }
    std::uint64_t size() const override { return m_flushed + m_used; }
    void overwrite(std::uint64_t offset, std::string_view bytes) override {
        // A range wholly inside the unflushed buffer is patched in memory. Anything touching
        // flushed bytes goes to the file with pwrite after a flush, so no buffered bytes are
        // written over it later.
        if (offset >= m_flushed && offset + bytes.size() <= size()) {
            std::memcpy(m_buffer.data() + (offset - m_flushed), bytes.data(), bytes.size());
            return;
        }
        flush();
        m_ascii = m_ascii && isAscii(bytes);
        while (!bytes.empty() && m_error == 0) {
            const ssize_t n = ::pwrite(m_fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (n < 0) {
                // EINTR retries; any other error is kept and ends the loop through the m_error
                // test.
                if (errno != EINTR) m_error = errno;
                continue;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
            offset += static_cast<std::uint64_t>(n);
        }
    }
    bool allAscii() const override {
        return m_ascii && isAscii({m_buffer.data(), m_used});
    }
    // Writes what is buffered; 0 or the first error.
    int finish() {
        flush();
        return m_error;
    }

private:
    void flush() {
        put({m_buffer.data(), m_used});
        m_used = 0;
    }
    void put(std::string_view bytes) {
        m_ascii = m_ascii && isAscii(bytes);
        // m_flushed grows even after an error, so size() still counts everything handed in; once
        // m_error is set no more bytes reach the file.
        m_flushed += bytes.size();
        if (m_error == 0) m_error = writeAll(m_fd, bytes);
    }

    int m_fd;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    std::uint64_t m_flushed = 0;
    bool m_ascii = true;
    int m_error = 0;
};

} // namespace

std::string fileNameOf(const std::string &path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string withLastThreeReplaced(const std::string &name, std::string_view ending) {
    const std::size_t count = characterCount(name);
    // Works in characters as characterCount counts them: "tree.ged" with "bkg" gives "tree.bkg",
    // and a name of fewer than three characters is replaced whole.
    std::string out(leftCharacters(name, count >= 3 ? count - 3 : 0));
    out += ending;
    return out;
}

std::string withNameEndingReplaced(const std::string &path, std::string_view ending) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, start) + withLastThreeReplaced(path.substr(start), ending);
}

std::string backupNameFor(const std::string &path) { return withNameEndingReplaced(path, "bkg"); }

bool isNonEmptyFile(const std::string &path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_size > 0;
}

// When both names exist they match only on the same device and inode, and when only one exists
// they differ. When neither exists, their weakly canonical forms are compared, or the plain
// strings if that fails.
bool namesSameFile(const std::string &a, const std::string &b) {
    struct stat first {}, second {};
    const bool firstExists = ::stat(a.c_str(), &first) == 0;
    const bool secondExists = ::stat(b.c_str(), &second) == 0;
    if (firstExists && secondExists)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    if (firstExists != secondExists) return false;
    std::error_code firstError, secondError;
    const auto plainFirst = std::filesystem::weakly_canonical(a, firstError);
    const auto plainSecond = std::filesystem::weakly_canonical(b, secondError);
    if (firstError || secondError) return a == b;
    return plainFirst == plainSecond;
}

bool isBackupFileName(const std::string &path) {
    const std::string name = fileNameOf(path);
    // Compares the part withLastThreeReplaced cuts off, the last three characters, so "TREE.BKG"
    // counts.
    return equalsIgnoringAsciiCase(std::string_view(name).substr(withLastThreeReplaced(name, "").size()),
                                   "bkg");
}

bool hasThreeLetterExtension(const std::string &path) {
    const std::string name = fileNameOf(path);
    const std::size_t dot = name.find_last_of('.');
    // Counts the characters after the last dot: "a.b.ged" passes, while "README" and "a.ge" do
    // not.
    return dot != std::string::npos && characterCount(std::string_view(name).substr(dot + 1)) == 3;
}

std::string linkedFileName(const std::string &path) {
    int error = 0;
    std::string followed = followLinks(path, error);
    return error ? path : followed;
}

// CRC-32 (the polynomial of zip and PNG), eight bytes a step through eight
// tables: a family file of 10 MB takes a few milliseconds, not the forty of
// one table a byte.
std::uint32_t crc32Update(std::uint32_t crc, std::string_view bytes) {
    // The tables are built on first use; a static local is initialised once.
    static const auto tables = [] {
        std::array<std::array<std::uint32_t, 256>, 8> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Table 0 comes from the reflected CRC-32 polynomial, one bit at a time.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // t[k][i] is the effect of byte i followed by k zero bytes, so one lookup per byte covers
        // eight bytes.
        for (std::size_t k = 1; k < 8; ++k)
            for (std::size_t i = 0; i < 256; ++i)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        return t;
    }();
    // Inverting on entry and exit lets calls chain: starting from 0, updating with "ab" and then
    // "c" equals one update with "abc".
    crc = ~crc;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    std::size_t n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        // The first four bytes are assembled little-endian by hand, so the result does not depend
        // on the host's byte order.
        const std::uint32_t low = crc ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                         std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
              tables[4][low >> 24] ^ tables[3][p[4]] ^ tables[2][p[5]] ^ tables[1][p[6]] ^
              tables[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        crc = tables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

namespace {

// The digest of an open file from its start.
std::optional<FileDigest> digestOf(int fd) {
    std::vector<char> buffer(kSinkBuffer);
    FileDigest digest;
    for (;;) {
        // Reads at offset digest.size, so the descriptor's position is neither used nor moved.
        const ssize_t n =
            ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(digest.size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return digest;
        digest.crc = crc32Update(digest.crc, {buffer.data(), static_cast<std::size_t>(n)});
        digest.size += static_cast<std::uint64_t>(n);
    }
}

} // namespace

std::optional<FileDigest> fileDigest(const std::string &path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO. Only regular files are digested; anything
    // else gives no digest.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<FileDigest> digest;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) digest = digestOf(fd);
    ::close(fd);
    return digest;
}

void StringSink::overwrite(std::uint64_t offset, std::string_view bytes) {
    m_text.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
}

bool StringSink::allAscii() const { return isAscii(m_text); }

struct FileTransaction::Target {
    std::string named;          // the name as given
    std::string path;           // links followed
    std::string backup;         // where the old file is kept; empty: nowhere
    bool replaces = false;      // an old file is there
    struct stat old {};         // the old file
    std::string temporary;      // the new text
    int fd = -1;                // the new text, locked until the end
    bool renamed = false;       // the new text is in place
    std::string backupTemporary; // the old file's second name, until renamed
    int backupFd = -1;          // a copy of the old file, locked until the end
    int oldFd = -1;             // the old file, share-locked while its backup is pending
};

FileTransaction::FileTransaction() {
    // A write past the file size limit then fails with EFBIG, which the save
    // reports, rather than ending the program. A handler someone else
    // installed stays.
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        // Changed only while SIGXFSZ still has its default action; SA_SIGINFO would mean a handler
        // is installed.
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO)) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGXFSZ, &ignore, nullptr);
        }
    });
}

FileTransaction::~FileTransaction() {
    for (const auto &target : m_targets) {
        // Removed while still locked, so no other save takes them for its own.
        if (!target->temporary.empty() && !target->renamed) ::unlink(target->temporary.c_str());
        // backupTemporary is cleared once it is renamed into place, so anything left here is an
        // unfinished backup.
        if (!target->backupTemporary.empty()) ::unlink(target->backupTemporary.c_str());
        for (int fd : {target->fd, target->backupFd, target->oldFd})
            if (fd >= 0) ::close(fd);
    }
}

std::optional<Failure> FileTransaction::add(const std::string &path, const std::string &backupPath) {
    auto target = std::make_unique<Target>();
    target->named = path;
    int error = 0;
    target->path = followLinks(path, error);
    if (error) return systemFailure(error);
    const bool throughLink = target->path != path;

    struct stat info {};
    // A target that does not exist is accepted: it replaces nothing and gets no backup.
    if (::stat(target->path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return systemFailure(EISDIR);
        if (!S_ISREG(info.st_mode))
            return Failure{EINVAL, "the file " + path + " is not a regular file", 0};
        // Write permission as the owner sees it: root too keeps off a
        // file that nobody may write.
        const bool anyWriteBit = (info.st_mode & 0222) != 0;
        // For a 0444 file the missing write bits give EACCES without calling access. An access
        // error other than EACCES or EPERM, such as EROFS, is reported as itself.
        if (!anyWriteBit || ::access(target->path.c_str(), W_OK) != 0) {
            const int code = anyWriteBit ? errno : EACCES;
            if (code != EACCES && code != EPERM) return systemFailure(code);
            return Failure{EACCES, "the file " + path + " is not writable", 0};
        }
        target->replaces = true;
        target->old = info;
    }

    if (!backupPath.empty() && target->replaces) {
        // Through a link, the backup goes beside the resolved file with its ending replaced by
        // bkg, and backupPath is not used.
        target->backup =
            followLinks(throughLink ? backupNameFor(target->path) : backupPath, error);
        if (error) return systemFailure(error);
        struct stat backupInfo {};
        if (::stat(target->backup.c_str(), &backupInfo) == 0 && S_ISDIR(backupInfo.st_mode))
            return systemFailure(EISDIR);
        if (namesSameFile(target->backup, target->path))
            return Failure{EINVAL, "the file " + path + " would be its own backup", 0};
    }
    for (const auto &earlier : m_targets) {
        // Every path and backup of the new target is compared with every path and backup already
        // added. So no file can be both written and backed up, or written twice.
        for (const std::string *mine : {&target->path, &target->backup}) {
            if (mine->empty()) continue;
            for (const std::string *theirs : {&earlier->path, &earlier->backup})
                if (!theirs->empty() && namesSameFile(*mine, *theirs))
                    return Failure{EINVAL, "the file " + *mine + " is named twice in one save", 0};
        }
    }
    m_targets.push_back(std::move(target));
    return std::nullopt;
}

std::optional<Failure> FileTransaction::write(std::size_t index,
                                              const std::function<void(TextSink &)> &text) {
    Target &target = *m_targets.at(index);
    // Leftovers of earlier saves are cleared before the new temporary is made, in the target's
    // folder and in the backup's.
    removeStaleTemporaries(folderOf(target.path), baseName(target.path));
    if (!target.backup.empty())
        removeStaleTemporaries(folderOf(target.backup), baseName(target.backup));

    if (auto failure = createLockedTemporary(target.path, target.fd, target.temporary))
        return failure;
    FileSink sink(target.fd);
    text(sink);
    if (const int error = sink.finish()) return systemFailure(error);

    const struct stat *model = target.replaces ? &target.old : nullptr;
    // A new file borrows the mode bits of the first target that replaces a file; with none, it
    // gets the umask default.
    for (std::size_t i = 0; !model && i < m_targets.size(); ++i)
        if (m_targets[i]->replaces) model = &m_targets[i]->old;
    takeAttributes(target.fd, model, target.replaces);
    // Synced here, so the new text is on disk before any rename makes it visible.
    if (::fsync(target.fd) != 0) return systemFailure(errno);
    return std::nullopt;
}

std::optional<FileDigest> FileTransaction::writtenDigest(std::size_t index) const {
    const Target &target = *m_targets.at(index);
    // Before write there is no temporary and so no digest; after it, the temporary is read back
    // from its start.
    if (target.fd < 0) return std::nullopt;
    return digestOf(target.fd);
}

std::optional<Failure> FileTransaction::keepBackup(Target &target) {
    target.oldFd = ::open(target.path.c_str(), O_RDONLY | O_CLOEXEC);
    // Opened by name because the old file is still in place; commit calls this before any rename.
    if (target.oldFd < 0) {
        // Removed while the new text was being written: nothing to keep.
        if (errno == ENOENT) return std::nullopt;
        return systemFailure(errno);
    }
    // A save removing stale files leaves the pending second link alone
    // while the old file is locked.
    ::flock(target.oldFd, LOCK_SH | LOCK_NB);

    // A second hard link keeps the old contents without copying. EEXIST draws new letters, up to
    // 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = beside(target.backup, "." + baseName(target.backup) +
                                                           std::string(kTemporaryTag) +
                                                           randomLetters());
        if (::link(target.path.c_str(), name.c_str()) == 0) {
            target.backupTemporary = name;
            return std::nullopt;
        }
        if (errno == EEXIST) continue;
        if (!linksRefused(errno)) return systemFailure(errno);
        // Links refused by the file system, or 100 names all taken, fall through to a copy.
        break;
    }

    // No second link here: a copy.
    if (auto failure = createLockedTemporary(target.backup, target.backupFd, target.backupTemporary))
        return failure;
    if (const int error = copyContents(target.oldFd, target.backupFd)) return systemFailure(error);
    // The copy takes the owner and full mode of the old file, which the linked name would have by
    // sharing it.
    takeAttributes(target.backupFd, &target.old);
    if (::fsync(target.backupFd) != 0) return systemFailure(errno);
    return std::nullopt;
}

std::optional<Failure> FileTransaction::commit() {
    // Every target must have been written first; otherwise nothing changes.
    for (const auto &target : m_targets)
        if (target->fd < 0) return systemFailure(EINVAL);
    // All backups are staged before any rename, while each old file is still under its own name.
    for (const auto &target : m_targets)
        if (!target->backup.empty())
            if (auto failure = keepBackup(*target)) return failure;

    std::vector<std::string> folders;
    for (const auto &target : m_targets) {
        // rename replaces the target in one step. On failure the save stops there: targets renamed
        // before it stay new, and the destructor removes the remaining temporaries.
        if (::rename(target->temporary.c_str(), target->path.c_str()) != 0)
            return systemFailure(errno);
        target->renamed = true;
        folders.push_back(folderOf(target->path));
    }
    for (const auto &target : m_targets) {
        // Backups take their names only after every new file is in place.
        if (target->backupTemporary.empty()) continue;
        if (::rename(target->backupTemporary.c_str(), target->backup.c_str()) != 0)
            return systemFailure(errno);
        target->backupTemporary.clear();
        folders.push_back(folderOf(target->backup));
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string &folder : folders) syncFolder(folder);
    return std::nullopt;
}

std::optional<Failure> replaceFileSafely(const std::string &path, const std::string &text,
                                         const std::string &backupPath) {
    FileTransaction files;
    if (auto failure = files.add(path, backupPath)) return failure;
    if (auto failure = files.write(0, [&](TextSink &out) { out.write(text); })) return failure;
    return files.commit();
}

} // namespace kinloft
