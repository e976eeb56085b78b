#include "host_window/event_wait.h"

#include <poll.h>

#include "host_window/x11_library.h"

namespace ruk {

namespace {

bool take_queued(SDL_Event& event) {
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

void EventWait::attach(SDL_Window* window) {
    x_socket_ = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (X11Window x11; find_x11_window(window, x11)) x_socket_ = ConnectionNumber(x11.display);
#else
    (void)window;
#endif
}

bool EventWait::next(SDL_Event& event, int timeout_ms) {
    if (x_socket_ < 0) return SDL_WaitEventTimeout(&event, timeout_ms) != 0;
    // What the last pump brought and is still queued needs no new pump.
    if (take_queued(event)) return true;
    // Pumping reads every event Xlib holds or the socket has (also those an
    // earlier reply brought along) and sends what is buffered, so once the
    // queue is empty, anything new makes the socket readable.
    SDL_PumpEvents();
    if (take_queued(event)) return true;
    pollfd socket{x_socket_, POLLIN, 0};
    if (poll(&socket, 1, timeout_ms) <= 0) return false;
    SDL_PumpEvents();
    return take_queued(event);
}

}  // namespace ruk
