// The program on a plain console: the display cannot be switched yet, so the
// start-up runs as far as it goes and ends with the adapter message.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/editor.h"
#include "app/startup.h"

namespace {

class ConsolePlatform final : public ruk::Platform {
public:
    explicit ConsolePlatform(std::filesystem::path root) : Platform(ruk::DosFiles(std::move(root))) {}
    bool set_graphics_mode() override { return false; }
    void restore_mode() override {}
    ruk::KeyEvent read_key() override { return ruk::keys::F3; }
    void flush_keys() override {}
    void console_write(const std::uint8_t* bytes, std::size_t count) override {
        std::fwrite(bytes, 1, count, stdout);
    }
protected:
    [[noreturn]] void end_program(int status) override {
        std::fflush(stdout);
        std::exit(status & 0xFF);
    }
};

std::filesystem::path executable_path(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
    return std::filesystem::absolute(argv0, error);
}

}  // namespace

int main(int argc, char** argv) {
    ConsolePlatform platform(ruk::DosFiles::data_root_for_executable(executable_path(argv[0])));
    ruk::Editor editor(platform);
    platform.exit_program(ruk::run_editor(editor, argc, argv));
}
