#pragma once
// The large family file every benchmark reads: KINLOFT_BENCH_FILE, or the
// file bench/run-load generates, made with the repository's generator when
// it is missing.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kinloft::bench {

inline std::string benchFile() {
    const char *given = std::getenv("KINLOFT_BENCH_FILE");
    const std::string path = given ? given : "/tmp/kinloft-bench-32000.ged";
    if (!std::filesystem::exists(path)) {
        const std::string command = "python3 '" KINLOFT_SOURCE_DIR
                                    "/tools/gen_gedcom.py' -n 32000 --seed 1 -o '" +
                                    path + "'";
        if (std::system(command.c_str()) != 0) std::abort();
    }
    return path;
}

inline std::string readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace kinloft::bench
