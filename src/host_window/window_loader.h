// The program's side of the window module: finds it beside the program,
// loads it and makes the window host, or tells the entry point to use the
// terminal.
#pragma once

#include <filesystem>
#include <memory>

#include "host_window/window_module.h"
#include "platform/platform.h"

namespace ruk {

// lib/ruk/libruk_window.so beside the bin/ that holds the program, the way
// the data files are found in share/ruk: the same in the build tree and in
// an installed tree. Nothing from the environment changes where it is.
std::filesystem::path window_module_path(const std::filesystem::path& executable);

// The window host when a window is wanted and can be had: RUK_DISPLAY does
// not ask for the terminal, a graphical session is named, the module loads
// and SDL's video starts. Else null, files untouched, for the terminal. A
// module that is there but does not load gets one line on standard error,
// since a window was expected; a missing one (a build or installation
// without the window) is silent.
std::unique_ptr<Platform> open_window(const std::filesystem::path& executable, DosFiles& files,
                                      const HangupSaver& on_hangup);

}  // namespace ruk
