#pragma once
// Runs kinloft-cli with arguments (a shell command line) and collects its
// standard output and exit status.

#include <string>

namespace kinloft::test {

struct CliResult {
    std::string out;
    int status = -1;
};

// Standard error is discarded unless `arguments` redirects it.
CliResult runCli(const std::string &arguments);

} // namespace kinloft::test
