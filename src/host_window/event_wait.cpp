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
    detach();
    pumped_ = false;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (X11Window x11; find_x11_window(window, x11)) {
        x_socket_ = ConnectionNumber(x11.display);
        display_ = x11.display;
    }
#else
    (void)window;
#endif
}

void EventWait::pump() {
    SDL_PumpEvents();
    note_read_to_the_end();
}

void EventWait::note_read_to_the_end() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!display_) return;
    next_request_after_pump_ = NextRequest(static_cast<Display*>(display_));
    pumped_ = true;
#endif
}

bool EventWait::read_to_the_end() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    auto* display = static_cast<Display*>(display_);
    return pumped_ && NextRequest(display) == next_request_after_pump_ && QLength(display) == 0;
#else
    return false;
#endif
}

bool EventWait::next(SDL_Event& event, int timeout_ms) {
    if (x_socket_ < 0) return SDL_WaitEventTimeout(&event, timeout_ms) != 0;
    // What the last pump brought and is still queued needs no new pump.
    if (take_queued(event)) return true;
    // Pumping reads every event Xlib holds or the socket has (also those an
    // earlier reply or a request's write brought along) and sends what is
    // buffered, so once the queue is empty, anything new makes the socket
    // readable. A pump that found only events the program passes over (a
    // key's release) has already read to the end; another one would only
    // find the socket empty.
    if (!read_to_the_end()) {
        pump();
        if (take_queued(event)) return true;
    }
    pollfd socket{x_socket_, POLLIN, 0};
    if (poll(&socket, 1, timeout_ms) <= 0) return false;
    pump();
    return take_queued(event);
}

}  // namespace ruk
