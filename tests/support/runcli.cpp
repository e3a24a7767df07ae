/*
 * Runs a shell command through popen, reads all of its standard output into the result, and turns
 * the pclose status into an exit code; runCli puts the kinloft-cli path in front and discards
 * standard error unless the arguments redirect it.
 */
#include "support/runcli.h"

#include <cstdio>

#include <sys/wait.h>

namespace kinloft::test {

CliResult runCommand(const std::string &commandLine) {
    CliResult run;
    FILE *pipe = ::popen(commandLine.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // The status stays -1 when the pipe cannot be opened or when the command did not exit
    // normally, for example when a signal killed it.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

CliResult runCli(const std::string &arguments) {
    const bool redirects = arguments.find("2>") != std::string::npos;
    return runCommand(std::string(KINLOFT_CLI) + " " + arguments +
                      (redirects ? "" : " 2>/dev/null"));
}

} // namespace kinloft::test
