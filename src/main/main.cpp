// The ruk program: the editor in a window on a desktop, else on the terminal
// it was started from. The window host and SDL are a module loaded only for
// the window (host_window/window_loader.h).
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/editor.h"
#include "app/startup.h"
#include "host_terminal/recovery.h"
#include "host_terminal/terminal_platform.h"
#include "platform/printable_text.h"
#include "platform/user_data_folder.h"
#if RUK_WITH_WINDOW
#include "host_window/window_loader.h"
#endif

namespace {

std::filesystem::path executable_path(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
    return std::filesystem::absolute(argv0, error);
}

// Saves the unsaved text when the terminal goes away, and says where.
std::string save_for_recovery(const ruk::Editor& editor) {
    bool failed = false;
    auto path = ruk::term::write_recovery_file(editor, &failed);
    if (path) return "ruk: the unsaved text was written to " + ruk::printable_text(*path) + "\n";
    if (failed)
        return "ruk: the unsaved text could not be written beside " +
               ruk::printable_text(editor.document.save_path) + " nor in the user's data folder\n";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 && argv[0] ? argv[0] : "";
    // Past a file size limit a write fails (and a save says so) instead of
    // the signal ending the program with the text unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::filesystem::path executable = executable_path(program);
    ruk::DosFiles files(ruk::DosFiles::data_root_for_executable(executable));
    // The program's own drive is the user's data folder: learning happens in
    // the user's copy of the dictionary, and a font or dictionary put there
    // comes first.
    if (auto folder = ruk::user_data_folder()) files.set_own_drive(program, *folder);
#if RUK_WITH_WINDOW
    // The window host is made before the editor that the saver needs.
    std::function<std::string()> save_window_text;
    ruk::HangupSaver saver = [&save_window_text] {
        return save_window_text ? save_window_text() : std::string();
    };
    // RUK_DISPLAY=terminal keeps the terminal on a desktop.
    if (std::unique_ptr<ruk::Platform> window = ruk::open_window(executable, files, saver)) {
        ruk::Editor editor(*window);
        save_window_text = [&editor] { return save_for_recovery(editor); };
        window->exit_program(ruk::run_editor(editor, argc, argv));
    }
#endif
    std::filesystem::path font_file = ruk::term::font_file_for(files, program);
    ruk::term::TerminalPlatform platform(std::move(files), std::move(font_file));
    ruk::Editor editor(platform);
    platform.set_hangup_saver([&editor] { return save_for_recovery(editor); });
    platform.exit_program(ruk::run_editor(editor, argc, argv));
}
