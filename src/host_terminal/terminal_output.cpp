#include "host_terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include "platform/system_calls.h"

namespace ruk::term {

namespace {

// O_NONBLOCK on a descriptor shared with others (the shell's), for one write.
class NonBlockingWhile {
  public:
    // Flags that cannot be set leave the descriptor blocking, and the write
    // waits as a plain one would; the restore follows a set that succeeded.
    explicit NonBlockingWhile(int fd) : fd_(fd), flags_(::fcntl(fd, F_GETFL)) {
        if (flags_ >= 0 && !(flags_ & O_NONBLOCK)) (void)::fcntl(fd_, F_SETFL, flags_ | O_NONBLOCK);
    }
    ~NonBlockingWhile() {
        if (flags_ >= 0 && !(flags_ & O_NONBLOCK)) (void)::fcntl(fd_, F_SETFL, flags_);
    }
    NonBlockingWhile(const NonBlockingWhile&) = delete;
    NonBlockingWhile& operator=(const NonBlockingWhile&) = delete;

  private:
    int fd_;
    int flags_;
};

}  // namespace

TerminalOutput::TerminalOutput(int fd) : fd_(fd) {
    // The same terminal through a file description of its own: its
    // non-blocking mode is no business of the shell's, nor of a crash's.
    if (::isatty(fd) == 1)
        own_fd_ = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(),
                         O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

TerminalOutput::~TerminalOutput() {
    if (own_fd_ >= 0) ::close(own_fd_);
}

TerminalOutput::Stop TerminalOutput::write(std::string_view& bytes, int wake_fd, int timeout_ms) {
    const int fd = descriptor();
    std::optional<NonBlockingWhile> non_blocking;
    if (own_fd_ < 0) non_blocking.emplace(fd_);
    // The clock is read only for a write that waits a time at most.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = timeout_ms >= 0
                                           ? Clock::now() + std::chrono::milliseconds(timeout_ms)
                                           : Clock::time_point{};
    while (!bytes.empty()) {
        const ssize_t n =
            retry_on_interrupt([&] { return ::write(fd, bytes.data(), bytes.size()); });
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return Stop::gone;
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return Stop::timed_out;
            wait_ms = static_cast<int>(left.count());
        }
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_fd, POLLIN, 0}};
        const int ready = ::poll(fds, wake_fd >= 0 ? 2 : 1, wait_ms);
        if (ready < 0 && errno != EINTR) return Stop::gone;
        if (ready > 0 && wake_fd >= 0 && (fds[1].revents & POLLIN)) return Stop::woken;
    }
    return Stop::done;
}

}  // namespace ruk::term
