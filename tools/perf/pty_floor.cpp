// The least a full-screen program can do for a key on a pseudo-terminal: in
// raw mode, it waits for input (poll), reads it and answers each read with
// the same number of bytes, doing nothing else; Ctrl+Q ends it. Its CPU time
// per key under tools/perf/pty_session.cpp is the floor beneath the
// figures of tools/perf/side-by-side.sh: the kernel's cost of waking a
// program, of its three system calls and of its pages and caches.
//
// Usage: ruk_pty_floor [BYTES]   (default 100 bytes an answer)
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const int bytes = argc > 1 ? std::atoi(argv[1]) : 100;
    termios saved{};
    if (::tcgetattr(0, &saved) != 0) return 2;
    termios raw = saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(0, TCSAFLUSH, &raw);
    const std::string answer(static_cast<std::size_t>(bytes > 0 ? bytes : 0), 'x');
    for (;;) {
        pollfd input{0, POLLIN, 0};
        if (::poll(&input, 1, -1) < 0) break;
        char buffer[512];
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n <= 0 || std::memchr(buffer, 0x11, static_cast<std::size_t>(n))) break;
        if (::write(1, answer.data(), answer.size()) < 0) break;
    }
    ::tcsetattr(0, TCSAFLUSH, &saved);
    return 0;
}
