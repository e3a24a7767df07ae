#pragma once
// The large family file every benchmark reads: KINLOFT_BENCH_FILE, or the
// file bench/run-load generates.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kinloft::bench {

inline std::string benchFile() {
    const char *path = std::getenv("KINLOFT_BENCH_FILE");
    return path ? path : "/tmp/kinloft-bench-32000.ged";
}

inline std::string readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace kinloft::bench
