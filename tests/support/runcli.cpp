#include "support/runcli.h"

#include <cstdio>

#include <sys/wait.h>

namespace kinloft::test {

CliResult runCli(const std::string &arguments) {
    CliResult run;
    const bool redirects = arguments.find("2>") != std::string::npos;
    const std::string command =
        std::string(KINLOFT_CLI) + " " + arguments + (redirects ? "" : " 2>/dev/null");
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace kinloft::test
