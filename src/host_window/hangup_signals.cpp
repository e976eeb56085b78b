#include "host_window/hangup_signals.h"

#include <csignal>
#include <initializer_list>

namespace ruk {

namespace {

// The one piece of mutable program-wide state of this host: a signal handler
// has nowhere else to put what it saw.
volatile std::sig_atomic_t received_signal = 0;

extern "C" void note_signal(int signal_number) {
    received_signal = signal_number;
}

}  // namespace

void catch_hangup_signals() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGHUP, SIGTERM, SIGINT, SIGQUIT})
        sigaction(signal_number, &action, nullptr);
}

int hangup_signal() {
    return received_signal;
}

}  // namespace ruk
