#include "host_window/x11_errors.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace ruk {

namespace {

// Xlib's handler type, with its Display and XErrorEvent left opaque: the
// module is not built against Xlib's headers, SDL loads the library itself.
using XErrorHandler = int (*)(void* display, void* event);
using XSetErrorHandlerFn = XErrorHandler (*)(XErrorHandler);

int ignore_x11_error(void*, void*) {
    return 0;
}

}  // namespace

void keep_running_on_x11_errors() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    // RTLD_NOLOAD: only the copy SDL has already loaded, never a second one.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    if (auto set_handler = reinterpret_cast<XSetErrorHandlerFn>(dlsym(xlib, "XSetErrorHandler")))
        set_handler(ignore_x11_error);
    dlclose(xlib);  // SDL's own reference keeps the library loaded
}

}  // namespace ruk
