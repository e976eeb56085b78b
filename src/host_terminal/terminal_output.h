// The bytes ruk sends to its terminal, written so that a terminal that stops
// reading never holds the program up: through a descriptor of the terminal's
// own in non-blocking mode, waiting for room together with a descriptor that
// says a signal came (or for a time at most).
#pragma once

#include <string_view>

namespace ruk::term {

class TerminalOutput {
  public:
    // Writes to `fd`. A terminal is opened again for writes of its own that
    // never block; any other file is switched to non-blocking writes only for
    // the length of each write.
    explicit TerminalOutput(int fd);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    enum class Stop {
        done,       // every byte is written
        gone,       // the terminal is gone, or refuses the bytes
        woken,      // wake_fd became readable while waiting for room
        timed_out,  // no room came within the time
    };
    // Writes `bytes` from the front and removes what went. While the
    // terminal takes nothing it waits for room, until `wake_fd` (when not -1)
    // is readable or, with timeout_ms of 0 or more, that long in all.
    Stop write(std::string_view& bytes, int wake_fd, int timeout_ms = -1);

    // The descriptor the writes go to: never blocks when it is not the
    // given one (for a crash's last write).
    int descriptor() const { return own_fd_ >= 0 ? own_fd_ : fd_; }

  private:
    int fd_;
    int own_fd_ = -1;  // the terminal opened again, non-blocking
};

}  // namespace ruk::term
