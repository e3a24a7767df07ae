#include "core/files.h"

#include "core/text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloft {

std::string fileNameOf(const std::string &path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string withLastThreeReplaced(const std::string &name, std::string_view ending) {
    const std::size_t count = characterCount(name);
    std::string out(leftCharacters(name, count >= 3 ? count - 3 : 0));
    out += ending;
    return out;
}

bool isNonEmptyFile(const std::string &path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_size > 0;
}

std::optional<Failure> replaceFileSafely(const std::string &path, const std::string &text,
                                         const std::string &backupPath) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string temporary = (slash == std::string::npos ? std::string() : folder + "/") + "." +
                            fileNameOf(path) + ".XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return Failure{errno, std::strerror(errno), 0};
    temporary = name.data();

    auto fail = [&](int code) {
        ::unlink(temporary.c_str());
        return Failure{code, std::strerror(code), 0};
    };
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return fail(code);
        }
        written += static_cast<std::size_t>(n);
    }
    // Keep the permissions of the file being replaced, or the usual ones.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 07777);
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) return fail(errno);

    if (!backupPath.empty()) {
        if (std::FILE *in = std::fopen(path.c_str(), "rb")) {
            std::string old;
            char buffer[65536];
            std::size_t got;
            while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) old.append(buffer, got);
            const bool readFailed = std::ferror(in) != 0;
            std::fclose(in);
            if (readFailed) return fail(EIO);
            if (auto failure = replaceFileSafely(backupPath, old)) {
                ::unlink(temporary.c_str());
                return failure;
            }
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    return std::nullopt;
}

} // namespace kinloft
