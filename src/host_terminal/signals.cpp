#include "host_terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/system_calls.h"

namespace ruk::term {

namespace {

// Process-wide by nature: signal handlers reach only static storage. These
// are the host's only mutable globals.
struct EmergencyRestore {
    std::atomic<bool> armed{false};
    int in_fd = -1;
    int out_fd = -1;
    termios saved{};
    std::array<char, 128> leave{};
    std::size_t leave_length = 0;
};
EmergencyRestore g_restore;
int g_wake_pipe[2] = {-1, -1};
bool g_installed = false;
std::terminate_handler g_previous_terminate = nullptr;

constexpr std::array<int, 7> WakeSignals = {SIGHUP,   SIGTERM, SIGINT, SIGQUIT,
                                            SIGWINCH, SIGTSTP, SIGCONT};
constexpr std::array<int, 6> CrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
// Indexed by signal number, so both lists share it; slot 0 stays empty because signals count from
// 1.
std::array<struct sigaction, 65> g_previous{};

void on_wake_signal(int signal_number) {
    // The write may change errno, and the interrupted code may be about to read its own.
    int saved_errno = errno;
    auto byte = static_cast<unsigned char>(signal_number);
    [[maybe_unused]] ssize_t ignored = ::write(g_wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

// The signal is blocked while its handler runs, so the raise is held until the return and then
// meets the restored action.
void on_crash_signal(int signal_number) {
    emergency_restore();
    // The handler that was there before (the default, or a sanitizer's
    // report) takes the signal once this one returns; sigaction cannot fail
    // for a signal that had a handler installed.
    ::sigaction(signal_number, &g_previous[static_cast<std::size_t>(signal_number)], nullptr);
    ::raise(signal_number);
}

// The abort raises SIGABRT, whose handler calls emergency_restore again; the flag cleared here
// makes that second call return at once.
[[noreturn]] void on_terminate() {
    emergency_restore();
    if (g_previous_terminate) g_previous_terminate();
    std::abort();
}

}  // namespace

void arm_emergency_restore(int in_fd, int out_fd, const termios& saved,
                           std::string_view leave_bytes) {
    // Down before the fields change and up after the last one: a crash in between finds nothing to
    // restore rather than half a record.
    g_restore.armed = false;
    g_restore.in_fd = in_fd;
    g_restore.out_fd = out_fd;
    g_restore.saved = saved;
    g_restore.leave_length =
        leave_bytes.size() < g_restore.leave.size() ? leave_bytes.size() : g_restore.leave.size();
    std::memcpy(g_restore.leave.data(), leave_bytes.data(), g_restore.leave_length);
    g_restore.armed = true;
}

void disarm_emergency_restore() {
    g_restore.armed = false;
}

void emergency_restore() {
    if (!g_restore.armed.exchange(false)) return;
    (void)write_fully(g_restore.out_fd, g_restore.leave.data(), g_restore.leave_length, AtPosition);
    // The program is ending: a terminal that refuses its settings has nothing more to try.
    (void)::tcsetattr(g_restore.in_fd, TCSAFLUSH, &g_restore.saved);
}

void install_signal_handlers() {
    if (g_installed) return;
    if (g_wake_pipe[0] < 0) {
        if (::pipe(g_wake_pipe) != 0) return;
        // Neither fails on a pipe just made; if one did, a blocking pipe
        // still carries every signal (only a flood could fill it).
        for (int fd : g_wake_pipe) {
            (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            (void)::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = on_wake_signal;
    for (int s : WakeSignals) ::sigaction(s, &action, &g_previous[static_cast<std::size_t>(s)]);
    action.sa_handler = on_crash_signal;
    action.sa_flags = 0;
    for (int s : CrashSignals) ::sigaction(s, &action, &g_previous[static_cast<std::size_t>(s)]);
    g_previous_terminate = std::set_terminate(on_terminate);
    g_installed = true;
}

void remove_signal_handlers() {
    if (!g_installed) return;
    for (int s : WakeSignals) ::sigaction(s, &g_previous[static_cast<std::size_t>(s)], nullptr);
    for (int s : CrashSignals) ::sigaction(s, &g_previous[static_cast<std::size_t>(s)], nullptr);
    std::set_terminate(g_previous_terminate);
    g_installed = false;
}

int signal_wake_fd() {
    return g_wake_pipe[0];
}

std::vector<int> take_signals() {
    std::vector<int> taken;
    if (g_wake_pipe[0] < 0) return taken;
    unsigned char buffer[64];
    for (;;) {
        ssize_t n = ::read(g_wake_pipe[0], buffer, sizeof buffer);
        if (n <= 0) break;
        taken.insert(taken.end(), buffer, buffer + n);
    }
    return taken;
}

void die_by_signal(int signal_number) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_DFL;
    // The default action of a signal the program caught cannot be refused.
    ::sigaction(signal_number, &action, nullptr);
    // A blocked signal would stay pending, and raise would return without ending the process.
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(signal_number);
    std::_Exit(128 + signal_number);  // for a signal whose default is to carry on
}

}  // namespace ruk::term
