#pragma once
// A fresh folder for one test, removed at its end; optionally a small tmpfs
// mounted on it (needs root) to run out of space on purpose.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace kinloft::test {

// The whole file's bytes; empty when it cannot be read.
inline std::string readAll(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kinloft-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchFolder() {
        if (m_mounted) ::umount2(m_path.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // Mounts a tmpfs of `bytes` on the folder; false when not allowed.
    bool mountTmpfs(std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        m_mounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return m_mounted;
    }
    // Free bytes on the folder's file system.
    std::size_t freeBytes() const {
        struct statvfs info {};
        ::statvfs(m_path.c_str(), &info);
        return static_cast<std::size_t>(info.f_bavail) * info.f_frsize;
    }

    const std::filesystem::path &path() const { return m_path; }
    std::string file(const std::string &name) const { return (m_path / name).string(); }
    std::string write(const std::string &name, const std::string &bytes) const {
        const std::string where = file(name);
        std::ofstream(where, std::ios::binary | std::ios::trunc) << bytes;
        return where;
    }
    std::string read(const std::string &name) const {
        std::ifstream in(m_path / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder (not in its subfolders).
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto &entry : std::filesystem::directory_iterator(m_path))
            out.insert(entry.path().filename().string());
        return out;
    }

private:
    std::filesystem::path m_path;
    bool m_mounted = false;
};

} // namespace kinloft::test
