// What the environment says about the display, read before anything is
// loaded: the program loads the window module (and SDL with it) only when a
// window is both wanted and possible.
#pragma once

namespace ruk {

// RUK_DISPLAY=terminal: the terminal although a window could be opened.
bool terminal_requested();
// DISPLAY (X11), WAYLAND_DISPLAY or SDL_VIDEODRIVER is set and not empty.
// Whether SDL's video really starts there is the window module's to find out.
bool graphical_session_named();

}  // namespace ruk
