// The program in a window: what the entry point calls when it has chosen the
// window (see window_chosen).
#pragma once

#include <filesystem>

namespace ruk {

// True when a graphical session is there and RUK_DISPLAY=terminal does not
// ask for the terminal instead.
bool window_chosen();

// Runs ruk in a window on this data root until it ends; never returns.
[[noreturn]] void run_window_program(int argc, char** argv, const std::filesystem::path& data_root);

}  // namespace ruk
