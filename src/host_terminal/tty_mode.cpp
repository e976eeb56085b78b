#include "host_terminal/tty_mode.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "host_terminal/signals.h"

namespace ruk::term {

void TtyMode::send_enter_sequence() {
    // A signal that comes meanwhile is taken at the first key wait.
    std::string_view bytes = EnterSequence;
    (void)output_.write(bytes, signal_wake_fd());
}

bool TtyMode::is_terminal() const {
    return ::isatty(in_fd_) == 1 && ::isatty(out_fd_) == 1;
}

bool TtyMode::apply_raw() {
    termios raw = saved_;
    // Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+Z arrive as bytes: they are keys of the editor.
    ::cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return ::tcsetattr(in_fd_, TCSAFLUSH, &raw) == 0;
}

bool TtyMode::enter() {
    if (active_) return true;
    if (!is_terminal() || ::tcgetattr(in_fd_, &saved_) != 0) return false;
    saved_valid_ = true;
    arm_emergency_restore(in_fd_, output_.descriptor(), saved_, LeaveSequence);
    if (!apply_raw()) {
        disarm_emergency_restore();
        return false;
    }
    send_enter_sequence();
    active_ = true;
    return true;
}

void TtyMode::reenter() {
    if (!saved_valid_) return;
    arm_emergency_restore(in_fd_, output_.descriptor(), saved_, LeaveSequence);
    // A terminal that refuses raw mode after job control has gone away; the
    // next read notices that and ends the program with the text saved.
    (void)apply_raw();
    send_enter_sequence();
    active_ = true;
}

void TtyMode::leave(int wait_ms) {
    if (!active_) return;
    active_ = false;
    disarm_emergency_restore();
    std::string_view bytes = LeaveSequence;
    (void)output_.write(bytes, -1, wait_ms);
    // Dropping what came in also drops a late answer to the keyboard
    // protocol query, which the shell would otherwise receive as typed text.
    // Nothing more can be done for a terminal that refuses its old settings.
    if (wait_ms < 0) {
        (void)::tcsetattr(in_fd_, TCSAFLUSH, &saved_);
    } else {
        // A terminal that does not read keeps its modes rather than the program.
        (void)::tcflush(in_fd_, TCIFLUSH);
        (void)::tcsetattr(in_fd_, TCSANOW, &saved_);
    }
}

TerminalSize TtyMode::size() const {
    winsize ws{};
    if (::ioctl(out_fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
        return NeededSize;
    return TerminalSize{ws.ws_row, ws.ws_col};
}

}  // namespace ruk::term
