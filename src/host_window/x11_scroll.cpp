/*
 * Moves bands of window pixels inside the X server and notes when a copy came out incomplete.
 * Attaching creates the graphics context and installs an SDL event filter that sets a flag in this
 * object. A copy is only a queued request, so its failure shows up later, once SDL has read the
 * server's answer; take_lost_copy then reports and clears the flag.
 */
#include "host_window/x11_scroll.h"

#include "host_window/x11_library.h"

namespace ruk {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The server answers a copy with NoExpose, or with GraphicsExpose for each
// part it could not copy. SDL hands X events over as SDL_SYSWMEVENT; this
// filter looks at them before they are queued and drops them all.
int watch_copies(void* scroll, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message && message->subsystem == SDL_SYSWM_X11 &&
        message->msg.x11.event.type == GraphicsExpose)
        *static_cast<bool*>(scroll) = true;
    return 0;
}
#endif

}  // namespace

bool X11Scroll::attach(SDL_Window* window) {
    detach();
#if defined(SDL_VIDEO_DRIVER_X11)
    const Xlib* xlib = loaded_xlib();
    X11Window x11;
    if (!xlib || !find_x11_window(window, x11)) return false;
    XGCValues values{};
    // With this off the server would send no GraphicsExpose, and a lost copy would go unnoticed.
    values.graphics_exposures = True;
    GC gc = xlib->create_gc(x11.display, x11.window, GCGraphicsExposures, &values);
    if (!gc) return false;
    display_ = x11.display;
    window_ = x11.window;
    gc_ = gc;
    lost_copy_ = false;
    // The filter keeps the address of lost_copy_, so detach has to remove it before this object
    // goes.
    SDL_SetEventFilter(watch_copies, &lost_copy_);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
#else
    (void)window;
    return false;
#endif
}

void X11Scroll::detach() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!gc_) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    SDL_SetEventFilter(nullptr, nullptr);
    if (const Xlib* xlib = loaded_xlib())
        xlib->free_gc(static_cast<Display*>(display_), static_cast<GC>(gc_));
#endif
    gc_ = nullptr;
    display_ = nullptr;
    window_ = 0;
}

// With from_y 32, height 320 and to_y 0, rows 32 to 351 land on 0 to 319; rows 320 to 351 keep
// their old pixels until the caller draws them.
void X11Scroll::copy_rows(int x, int width, int from_y, int height, int to_y) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const Xlib* xlib = loaded_xlib();
    if (!gc_ || !xlib || width <= 0 || height <= 0) return;
    xlib->copy_area(static_cast<Display*>(display_), window_, window_, static_cast<GC>(gc_), x,
                    from_y, static_cast<unsigned>(width), static_cast<unsigned>(height), x, to_y);
#else
    (void)x, (void)width, (void)from_y, (void)height, (void)to_y;
#endif
}

bool X11Scroll::take_lost_copy() {
    bool lost = lost_copy_;
    lost_copy_ = false;
    return lost;
}

}  // namespace ruk
