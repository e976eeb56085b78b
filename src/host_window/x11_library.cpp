/*
 * Finds libX11's functions at run time in the copy already loaded into the process, and reads the
 * X display and window out of an SDL window. Drawing code needs both: the function table to call,
 * and the handles to pass to it.
 */
#include "host_window/x11_library.h"

#include <dlfcn.h>

namespace ruk {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

template <typename Function>
bool take(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const Xlib* loaded_xlib() {
    // The first call settles the answer for the whole process, nullptr included, so it must come
    // after SDL's x11 driver has started.
    static const Xlib* const xlib = []() -> const Xlib* {
        static Xlib found;
        // Only a copy already loaded: SDL's x11 driver loads libX11 when it starts.
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        // The handle is never closed on success, which keeps the function pointers valid.
        if (!library) return nullptr;
        const bool all = take(library, "XCreateGC", found.create_gc) &&
                         take(library, "XFreeGC", found.free_gc) &&
                         take(library, "XCopyArea", found.copy_area) &&
                         take(library, "XPutImage", found.put_image) &&
                         take(library, "XFillRectangles", found.fill_rectangles) &&
                         take(library, "XFlush", found.flush) &&
                         take(library, "XInitImage", found.init_image) &&
                         take(library, "XGetWindowAttributes", found.get_window_attributes);
        return all ? &found : nullptr;
    }();
    return xlib;
}

bool find_x11_window(SDL_Window* window, X11Window& found) {
    SDL_SysWMinfo info;
    // SDL fills the structure only for a caller that states its version first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    found = X11Window{info.info.x11.display, info.info.x11.window};
    return true;
}
#endif

}  // namespace ruk
