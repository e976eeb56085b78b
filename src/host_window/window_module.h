// The window module's whole interface. The window host and SDL live in a
// shared module of their own (lib/ruk/libruk_window.so) that the program
// loads only when it opens a window, so that a run in the terminal never maps
// SDL and the desktop libraries it pulls in. Both sides are built from this
// tree by one compiler, so C++ types may cross; the names are C so that
// dlsym finds them.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace ruk {

// Called when the session goes away while the program waits for a key: saves
// what would be lost and returns a line for standard error (empty for none).
using HangupSaver = std::function<std::string()>;

}  // namespace ruk

extern "C" {

// Whether SDL's video starts on the graphical session (window_display_available).
using RukWindowAvailable = bool();
// A new window host over the files (moved from), its hangup saver set; the
// caller owns it. The window opens when the program sets the graphics mode.
using RukWindowCreate = ruk::Platform*(ruk::DosFiles* files, const ruk::HangupSaver* on_hangup);
}

namespace ruk {

// The names the module exports, for dlsym.
inline constexpr const char* WindowAvailableSymbol = "ruk_window_available";
inline constexpr const char* WindowCreateSymbol = "ruk_window_create";

}  // namespace ruk
