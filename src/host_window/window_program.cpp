/*
 * Decides between window and terminal, and runs the editor on a window platform until the program
 * ends.
 */
#include "host_window/window_program.h"

#include <cstdlib>
#include <string_view>

#include "app/editor.h"
#include "app/startup.h"
#include "host_window/recovery_file.h"
#include "host_window/window_platform.h"

namespace ruk {

bool window_chosen() {
    const char* choice = std::getenv("RUK_DISPLAY");
    if (choice && std::string_view(choice) == "terminal") return false;
    return window_display_available();
}

void run_window_program(int argc, char** argv, const std::filesystem::path& data_root) {
    WindowPlatform platform{DosFiles(data_root)};
    Editor editor(platform);
    // The editor is built on the platform, so the saver that captures it can only be set now,
    // before run_editor starts.
    platform.on_hangup = [&editor] { return save_recovery_file(editor); };
    platform.exit_program(run_editor(editor, argc, argv));
}

}  // namespace ruk
