// X protocol errors that must not end the editor.
#pragma once

namespace ruk {

// Xlib's own error handler prints the error and exits with status 1, which
// would end the session with its text unsaved. The usual cause is harmless:
// a program that asked for ruk's clipboard and quit before SDL's answer
// reached its window (BadWindow on SendEvent). This puts a handler in place
// that ignores such errors. Only for SDL's x11 driver, whose libX11 is
// already loaded; does nothing anywhere else.
void keep_running_on_x11_errors();

}  // namespace ruk
