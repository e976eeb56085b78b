/*
 * Lays out a runnable tree in a temporary directory and composes the shell line that runs it
 * there; that line creates stty.after last, so the file marks the program's end.
 */
#include "host_terminal/installed_copy.h"

#include "support/test_paths.h"

namespace ruk::test {

namespace fs = std::filesystem;

InstalledCopy::InstalledCopy() {
    fs::create_directories(root() / "bin");
    fs::copy_file(program(), root() / "bin" / "ruk");
    fs::create_directories(work());
    copy_data_files();
}

void InstalledCopy::copy_data_files() const {
    for (const char* name : {"font/font.16", "dic/jisyo.idx", "dic/jisyo.dic"}) {
        const fs::path file = root() / "share/ruk" / name;
        fs::create_directories(file.parent_path());
        fs::remove(file);
        fs::copy_file(data_root() / name, file);
    }
    fs::remove(work() / "stty.after");
}

std::string InstalledCopy::pane_command(const std::string& program_command) {
    // Writing stty.part and renaming it keeps ended() from seeing a half-written stty.after;
    // status is already complete by then.
    return "export HOME=\"$PWD/home\" XDG_DATA_HOME=\"$PWD/data\"; stty -g > stty.before; " +
           program_command +
           "; echo $? > status; stty -g > stty.part && mv stty.part stty.after; exec sleep 600";
}

}  // namespace ruk::test
