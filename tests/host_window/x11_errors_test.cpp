// X protocol errors on the window's own connections to the X server. Xlib
// reports an error whenever it next reads the connection it came on, and its
// own handler prints it and exits with status 1. A request naming a window
// that has gone by the time the server handles it is the everyday case: SDL
// wakes its wait for each key with an event sent to the window on a second
// connection, which the server need not handle before the first connection's
// destruction of the window at F3; that error is only read when SDL closes
// the connection. No such error may end the editor or change its status.
// Losing the connection itself ends the program as a hangup does: what the
// user would lose is saved first.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "host_window/window_platform.h"
#include "inside_x.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

// Xlib's macros (None, Bool, Status) last: they clash with names in gtest.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace ruk {
namespace {

namespace fs = std::filesystem;

// The real window platform, whose end (window closed, SDL quit, exit with
// the status) the test calls itself.
class EndingWindow final : public WindowPlatform {
  public:
    EndingWindow() : WindowPlatform(DosFiles(test::data_root())) {}
    using WindowPlatform::end_program;

    // SDL's connection to the X server and the window's X id.
    std::pair<Display*, Window> x_window() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!sdl_window() || !SDL_GetWindowWMInfo(sdl_window(), &info) ||
            info.subsystem != SDL_SYSWM_X11)
            return {nullptr, None};
        return {info.info.x11.display, info.info.x11.window};
    }
};

// An event sent on SDL's connection to a window destroyed just before; the
// error is read at once.
void error_read_while_running(Display* display, Window) {
    Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 8;
    XSendEvent(display, gone, False, NoEventMask, &event);
    XSync(display, False);
    SDL_PumpEvents();
}

// The window's X window is destroyed behind SDL's back, then events come
// while SDL waits for one: each wakes the wait with an event sent to the
// window on SDL's second connection, and the errors wait there unread until
// SDL closes it.
void wakeups_to_a_window_that_has_gone(Display* display, Window window) {
    XDestroyWindow(display, window);
    XSync(display, False);
    std::thread pushing([] {
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            SDL_Event event{};
            event.type = SDL_USEREVENT;
            SDL_PushEvent(&event);
        }
    });
    SDL_Event event;
    for (int got = 0; got < 5;)
        if (SDL_WaitEventTimeout(&event, 1000) && event.type == SDL_USEREVENT) ++got;
    pushing.join();
}

// The server closes SDL's connection, as it does for a window killed with
// xkill or when the server ends: Xlib finds it gone at the next read.
void connection_lost(Display* display, Window window) {
    XKillClient(display, window);
    XSync(display, False);
    SDL_PumpEvents();
}

TEST(WindowUnderX, ErrorsFromWindowsThatHaveGoneEndNothing) {
    if (!test::have_virtual_x()) GTEST_SKIP() << "needs xvfb-run, Xvfb and xauth";
    test::run_inside_x("DISABLED_XErrorsInsideX", "ASAN_OPTIONS=detect_leaks=0");
}

// Each case in a child of its own that opens the window, provokes the errors
// and then ends as F3 ends the program. Errors about windows that have gone
// leave the exit status 0; a lost connection ends the program as a hangup
// does, once the hangup's saver has run. Leak checks are off for the run (SDL
// and the X libraries keep allocations to the end).
TEST(WindowUnderX, DISABLED_XErrorsInsideX) {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "runs inside xvfb-run";
    struct Case {
        const char* what;
        void (*provoke)(Display*, Window);
        bool hung_up;
    };
    for (Case c : {Case{"an error read while the editor runs", error_read_while_running, false},
                   Case{"wake-ups for a window that has gone, read as SDL quits",
                        wakeups_to_a_window_that_has_gone, false},
                   Case{"the connection to the X server lost", connection_lost, true}}) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path saved = dir.path() / "saved";
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            unsetenv("SDL_VIDEODRIVER");
            EndingWindow window;
            window.on_hangup = [&saved] {
                std::ofstream(saved) << "text";
                return std::string("ruk: the text is in saved\n");
            };
            if (!window.set_graphics_mode()) _exit(100);
            auto [display, x_window] = window.x_window();
            if (!display) _exit(101);
            c.provoke(display, x_window);
            window.end_program(0);
        }
        int raw = 0;
        ASSERT_EQ(waitpid(child, &raw, 0), child);
        if (c.hung_up) {
            ASSERT_TRUE(WIFSIGNALED(raw)) << "exited with status " << WEXITSTATUS(raw);
            EXPECT_EQ(WTERMSIG(raw), SIGHUP);
        } else {
            ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
            EXPECT_EQ(WEXITSTATUS(raw), 0);
        }
        EXPECT_EQ(fs::exists(saved), c.hung_up);
    }
}

}  // namespace
}  // namespace ruk
