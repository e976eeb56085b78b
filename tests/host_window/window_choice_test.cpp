// When a window can be had: a graphical session must be there and SDL's video
// must start on it; and RUK_DISPLAY=terminal, which keeps the terminal even
// then. (The program's own choice, from both, is tested on the real program
// with the window module missing, real and damaged.)
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "host_window/display_request.h"
#include "host_window/window_platform.h"

namespace ruk {
namespace {

void set_or_unset(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// Each probe runs in a child of its own: its environment stays its own, and
// what SDL and the X libraries keep after a failed connection ends with it.
// Exit status: bit 0 a window display is available, bit 1 the terminal is asked for.
int probe_in_child(const char* display, const char* wayland, const char* driver,
                   const char* choice) {
    pid_t child = fork();
    if (child == 0) {
        set_or_unset("DISPLAY", display);
        set_or_unset("WAYLAND_DISPLAY", wayland);
        set_or_unset("SDL_VIDEODRIVER", driver);
        set_or_unset("RUK_DISPLAY", choice);
        _exit((window_display_available() ? 1 : 0) | (terminal_requested() ? 2 : 0));
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(WindowChoice, SessionAndChoice) {
    struct Case {
        const char* what;
        const char* display;
        const char* wayland;
        const char* driver;
        const char* choice;
        bool window;
        bool terminal;
    };
    const Case cases[] = {
        {"no graphical session", nullptr, nullptr, nullptr, nullptr, false, false},
        {"an empty DISPLAY is none", "", nullptr, nullptr, nullptr, false, false},
        {"an X display that is not there", ":9876", nullptr, nullptr, nullptr, false, false},
        {"no fallback to an invisible window", ":9876", "wayland-9876", nullptr, nullptr, false,
         false},
        {"a driver named outright", nullptr, nullptr, "dummy", nullptr, true, false},
        {"the terminal asked for", nullptr, nullptr, "dummy", "terminal", true, true},
        {"any other choice is no choice", nullptr, nullptr, "dummy", "window", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(probe_in_child(c.display, c.wayland, c.driver, c.choice),
                  (c.window ? 1 : 0) | (c.terminal ? 2 : 0))
            << c.what;
}

}  // namespace
}  // namespace ruk
