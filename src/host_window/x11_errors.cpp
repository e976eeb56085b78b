#include "host_window/x11_errors.h"

#include <dlfcn.h>

#include <cstdlib>

namespace ruk {

namespace {

// Xlib's handler type, with its Display and XErrorEvent left opaque: the
// module is not built against Xlib's headers, SDL loads the library itself.
using XErrorHandler = int (*)(void* display, void* event);
using XSetErrorHandlerFn = XErrorHandler (*)(XErrorHandler);
using XIOErrorHandler = int (*)(void* display);
using XSetIOErrorHandlerFn = XIOErrorHandler (*)(XIOErrorHandler);

// The mutable state of this file. Xlib's handlers are process-wide and its
// handler for a lost connection is given the display only, so whether they
// are in place and the end to run are kept here.
bool handlers_in_place = false;
struct LostConnectionEnd {
    LostX11Connection end = nullptr;
    void* context = nullptr;
};
LostConnectionEnd lost_connection_end;

int ignore_x11_error(void*, void*) {
    return 0;
}

// Returning lets Xlib end the program as it would have (status 1).
int end_on_lost_connection(void*) {
    if (lost_connection_end.end) lost_connection_end.end(lost_connection_end.context);
    return 0;
}

}  // namespace

void keep_running_on_x11_errors() {
    if (handlers_in_place) return;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    // The libX11 SDL uses (its own dependency, or the one it loads by the
    // same name), held for the rest of the process so that the handler set
    // here stays set however often SDL's video starts and quits.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!xlib) return;
    auto set_handler = reinterpret_cast<XSetErrorHandlerFn>(dlsym(xlib, "XSetErrorHandler"));
    auto set_io_handler = reinterpret_cast<XSetIOErrorHandlerFn>(dlsym(xlib, "XSetIOErrorHandler"));
    if (!set_handler || !set_io_handler) {
        dlclose(xlib);
        return;
    }
    set_handler(ignore_x11_error);
    set_io_handler(end_on_lost_connection);
    handlers_in_place = true;
}

void end_on_lost_x11_connection(LostX11Connection end, void* context) {
    lost_connection_end = {end, context};
}

}  // namespace ruk
