// ruk-picture: look at the editor without a terminal. Runs the real program
// on the headless host and writes the 640x200 screen as a PNG.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "picture_options.h"
#include "picture_run.h"

namespace {

// The link names the running binary even when it was started through PATH, where argv[0] may be a
// bare name. Without the link, argv[0] is resolved against the working directory.
std::filesystem::path own_path(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0, error) : self;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    ruk::picture::ParseResult parsed = ruk::picture::parse_options(args);
    if (!parsed.options) {
        std::cerr << "ruk-picture: " << parsed.error << "\n" << ruk::picture::Usage;
        // Status 2 means a bad command line; 1 means the keys file or the run failed.
        return 2;
    }
    ruk::picture::Options options = *parsed.options;
    if (options.help) {
        std::cout << ruk::picture::Usage;
        return 0;
    }
    // Read before run_picture, which uses only key_script and changes the working directory, so a
    // relative name still resolves from where the user started.
    if (!options.keys_file.empty()) {
        std::ifstream file(options.keys_file, std::ios::binary);
        if (!file) {
            std::cerr << "ruk-picture: cannot read " << options.keys_file.string() << "\n";
            return 1;
        }
        std::ostringstream text;
        text << file.rdbuf();
        options.key_script = text.str();
    }

    ruk::picture::RunResult result = ruk::picture::run_picture(options, own_path(argv[0]));
    // Console output goes to stderr, leaving stdout to the screen text. The emptiness test also
    // guards back().
    if (!result.console.empty())
        std::cerr << "console: " << result.console << (result.console.back() == '\n' ? "" : "\n");
    std::cout << result.screen_text;
    if (result.exit_status)
        std::cerr << "the program ended with status " << *result.exit_status << "\n";
    // Tested last because the screen text may be filled in even when writing the PNG failed. An
    // early end of the program alone doesn't make the status 1.
    if (!result.error.empty()) {
        std::cerr << "ruk-picture: " << result.error << "\n";
        return 1;
    }
    return 0;
}
