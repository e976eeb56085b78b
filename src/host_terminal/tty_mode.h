// The terminal's modes while the editor runs: raw input, the alternate
// screen, autowrap off, a bar cursor and the keyboard protocols that tell
// Ctrl+I from Tab; and the way back to what the terminal was before.
#pragma once

#include <termios.h>

#include <string_view>

#include "host_terminal/screen_painter.h"
#include "host_terminal/terminal_output.h"

namespace ruk::term {

// Sent on entering: alternate screen, autowrap off, bar cursor, bracketed
// paste (pasted text arrives between `CSI 200 ~` and `CSI 201 ~`), then the
// kitty keyboard protocol is asked about (`CSI ? u`) and pushed with
// "disambiguate" (`CSI > 1 u`), and xterm's modifyOtherKeys set to 2. A
// terminal that knows neither ignores them; the SGR reset undoes the one
// that would read `CSI > 4;2 m` as underline and faint.
inline constexpr std::string_view EnterSequence =
    "\x1b[?1049h\x1b[?7l\x1b[6 q\x1b[?2004h\x1b[?u\x1b[>1u\x1b[>4;2m\x1b[m";
// Sent on leaving, in the reverse order: the kitty stack belongs to the
// alternate screen, so it is popped before that screen is left. The
// scrolling region that the painter sets (the text rows) goes back to the
// whole screen.
inline constexpr std::string_view LeaveSequence =
    "\x1b[<u\x1b[>4m\x1b[?2004l\x1b[0 q\x1b[?25h\x1b[?7h\x1b[r\x1b[?1049l";

class TtyMode {
  public:
    TtyMode(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd), output_(out_fd) {}
    ~TtyMode() { leave(); }
    TtyMode(const TtyMode&) = delete;
    TtyMode& operator=(const TtyMode&) = delete;

    // Both descriptors are terminals.
    bool is_terminal() const;
    // Saves the terminal's settings, switches to raw mode and sends
    // EnterSequence; also arms the emergency restore for signals and crashes.
    // False when the descriptors are no terminals or refuse raw mode.
    bool enter();
    // Sends LeaveSequence and puts the saved settings back. Does nothing
    // when not entered. With wait_ms of 0 or more, a terminal that does not
    // read is waited for that long at most, and the settings go back without
    // waiting for its output to drain.
    void leave(int wait_ms = -1);
    // Enters again after the terminal was handed back (job control), keeping
    // the settings saved first.
    void reenter();
    bool active() const { return active_; }

    TerminalSize size() const;
    // Where the frames go (terminal_output.h).
    TerminalOutput& output() { return output_; }

  private:
    // Raw mode on the saved settings; false when the terminal refuses it.
    bool apply_raw();
    void send_enter_sequence();

    int in_fd_;
    int out_fd_;
    TerminalOutput output_;
    termios saved_{};
    bool saved_valid_ = false;
    bool active_ = false;
};

}  // namespace ruk::term
