// Signals while the editor owns the terminal. Crash signals and uncaught
// exceptions restore the terminal on the spot (async-signal-safe), then carry
// on as before. The others (hang-up, termination, interrupt, quit, resize,
// job control) only wake the key wait through a pipe: the host acts on them
// there, between keystrokes, where the editor's records are whole.
#pragma once

#include <termios.h>

#include <string_view>
#include <vector>

namespace ruk::term {

// Installs the handlers; the wake descriptor becomes readable when a signal
// waits to be taken. Safe to call again.
void install_signal_handlers();
// Back to the default actions.
void remove_signal_handlers();
int signal_wake_fd();
// The signals that arrived since the last call, oldest first.
std::vector<int> take_signals();

// What a crash needs to put the terminal back: the descriptors, the saved
// settings and the bytes that leave the editor's modes. Kept in static storage.
void arm_emergency_restore(int in_fd, int out_fd, const termios& saved,
                           std::string_view leave_bytes);
void disarm_emergency_restore();
// Restores the terminal once; async-signal-safe.
void emergency_restore();

// Ends the process through a signal's default action (status as the shell
// shows it, core dump included), once the host has restored the terminal.
[[noreturn]] void die_by_signal(int signal_number);

}  // namespace ruk::term
