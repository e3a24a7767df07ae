#pragma once
// Runs kinloft-cli (or any command line) and collects its standard output and
// exit status.

#include <string>

namespace kinloft::test {

struct CliResult {
    std::string out;
    int status = -1;
};

// Standard error is discarded unless `arguments` redirects it.
CliResult runCli(const std::string &arguments);

// A whole shell command line; standard error is left as it is.
CliResult runCommand(const std::string &commandLine);

} // namespace kinloft::test
