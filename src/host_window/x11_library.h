// The functions of libX11 that the window host calls itself, on SDL's own
// connection: taken from the copy of libX11 that SDL has loaded, since the
// module does not link libX11 (a desktop without X11 needs none).
#pragma once

#include <SDL_syswm.h>

namespace ruk {

#if defined(SDL_VIDEO_DRIVER_X11)
struct Xlib {
    GC (*create_gc)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
    int (*free_gc)(Display*, GC) = nullptr;
    int (*copy_area)(Display*, Drawable, Drawable, GC, int, int, unsigned, unsigned, int,
                     int) = nullptr;
    int (*put_image)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned,
                     unsigned) = nullptr;
    int (*fill_rectangles)(Display*, Drawable, GC, XRectangle*, int) = nullptr;
    int (*flush)(Display*) = nullptr;
    Status (*init_image)(XImage*) = nullptr;
    Status (*get_window_attributes)(Display*, Window, XWindowAttributes*) = nullptr;
};

// The functions, or nullptr when libX11 is not loaded or lacks one of them.
const Xlib* loaded_xlib();

// The X display and window behind an SDL window, when it is an X window.
struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};
bool find_x11_window(SDL_Window* window, X11Window& found);
#endif

}  // namespace ruk
