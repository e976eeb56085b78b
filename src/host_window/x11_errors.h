// X protocol errors that must not end the editor, and the end it gets when
// its connection to the X server is lost.
#pragma once

namespace ruk {

// Xlib's own error handler prints the error and exits with status 1, which
// would end the session with its text unsaved, or turn a normal end into a
// failure. The usual cause is harmless: a request naming a window that had
// gone by the time the X server handled it, such as SDL's wake-up for a key
// (sent on a second connection) reaching the server after F3 destroyed the
// window, or an answer to a clipboard client that has quit. This puts a
// handler in place that ignores such errors. It must run before SDL's video
// starts: SDL keeps the handler it finds then, calls it from its own, and
// puts it back when its video quits, just before it closes its connections,
// which is when an error still in flight is read. Does nothing without a
// DISPLAY or without libX11.
void keep_running_on_x11_errors();

// What ends the program when its connection to the X server is lost (the
// server ended with the desktop session, or the window was killed) instead
// of Xlib's own end, which exits with status 1 and loses the text. It is
// called inside the X call that found the connection gone, must not return
// and must not use the display again. nullptr puts Xlib's end back. Needs
// keep_running_on_x11_errors to have put the handlers in place.
using LostX11Connection = void (*)(void* context);
void end_on_lost_x11_connection(LostX11Connection end, void* context);

}  // namespace ruk
