// Whether ruk takes a window or the terminal: the entry point asks once, at
// start, before any output.
#pragma once

namespace ruk {

// True when a graphical session is there (see window_display_available) and
// RUK_DISPLAY=terminal does not ask for the terminal instead.
bool window_chosen();

}  // namespace ruk
