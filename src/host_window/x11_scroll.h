// A scroll done by the X server: the band of the window's pixels that stays
// on the screen is copied inside the server (CopyArea), so that the program
// scales and sends only the row it uncovers instead of the ten it moved.
// Only on SDL's x11 driver; elsewhere the moved rows are drawn again.
#pragma once

#include <SDL.h>

namespace ruk {

class X11Scroll {
  public:
    X11Scroll() = default;
    X11Scroll(const X11Scroll&) = delete;
    X11Scroll& operator=(const X11Scroll&) = delete;
    ~X11Scroll() { detach(); }

    // True when the window is an X window and libX11's functions are there.
    bool attach(SDL_Window* window);
    // Before the window is destroyed.
    void detach();
    bool attached() const { return gc_ != nullptr; }

    // Copies the window's pixels in rows [from_y, from_y + height) of columns
    // [x, x + width) to start at row to_y.
    void copy_rows(int x, int width, int from_y, int height, int to_y);
    // Whether the server could not copy some of the pixels (a part of the
    // window was covered or off the screen) since the last call: then what
    // the window shows is not known and all of it must be drawn again.
    bool take_lost_copy();

  private:
    void* display_ = nullptr;
    unsigned long window_ = 0;
    void* gc_ = nullptr;
    bool lost_copy_ = false;
};

}  // namespace ruk
