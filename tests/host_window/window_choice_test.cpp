// When ruk takes the window: a graphical session must be there and SDL's video
// must start on it, and RUK_DISPLAY=terminal keeps the terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "host_window/window_choice.h"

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
bool chosen_in_child(const char* display, const char* wayland, const char* driver, const char* choice) {
    pid_t child = fork();
    if (child == 0) {
        set_or_unset("DISPLAY", display);
        set_or_unset("WAYLAND_DISPLAY", wayland);
        set_or_unset("SDL_VIDEODRIVER", driver);
        set_or_unset("RUK_DISPLAY", choice);
        _exit(window_chosen() ? 1 : 0);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 1;
}

TEST(WindowChoice, SessionAndChoice) {
    struct Case {
        const char* what;
        const char* display;
        const char* wayland;
        const char* driver;
        const char* choice;
        bool window;
    };
    const Case cases[] = {
        {"no graphical session", nullptr, nullptr, nullptr, nullptr, false},
        {"an empty DISPLAY is none", "", nullptr, nullptr, nullptr, false},
        {"an X display that is not there", ":9876", nullptr, nullptr, nullptr, false},
        {"no fallback to an invisible window", ":9876", "wayland-9876", nullptr, nullptr, false},
        {"a driver named outright", nullptr, nullptr, "dummy", nullptr, true},
        {"the terminal asked for", nullptr, nullptr, "dummy", "terminal", false},
        {"any other choice is no choice", nullptr, nullptr, "dummy", "window", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chosen_in_child(c.display, c.wayland, c.driver, c.choice), c.window) << c.what;
}

}  // namespace
}  // namespace ruk
