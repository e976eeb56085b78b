/*
 * Runs a shell command through popen and collects its standard output; the status is -1 if no pipe
 * opens or the command does not exit normally.
 */
#include "support/temp_dir.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace ruk::test {

CommandResult run_command(const std::string& command) {
    CommandResult result{{}, -1};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    // Read to the end before pclose, which would otherwise cut off a command still writing.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), got);
    int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

}  // namespace ruk::test
