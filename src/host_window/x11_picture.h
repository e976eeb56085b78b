// The picture drawn with the core X protocol, one bit a pixel: each part is
// scaled into a bitmap (PictureBits) and sent with PutImage, the window's
// white for a set bit and its black for a clear one. No shared memory and no
// round trip: the request goes into Xlib's buffer and leaves at the next
// flush, about 25 KB for a typed key where 32-bit pixels would be 0.8 MB,
// which also keeps a remote display (ssh -X) quick. Only on SDL's x11
// driver, in a window of true or direct colour; elsewhere the host draws
// into SDL's window surface.
#pragma once

#include <SDL.h>

#include <optional>

#include "host_common/picture.h"
#include "host_common/picture_fit.h"
#include "host_window/picture_bits.h"
#include "platform/video_memory.h"

namespace ruk {

class X11Picture {
  public:
    X11Picture() = default;
    X11Picture(const X11Picture&) = delete;
    X11Picture& operator=(const X11Picture&) = delete;
    ~X11Picture() { detach(); }

    // True when the window is an X window this can draw into.
    bool attach(SDL_Window* window);
    // Before the window is destroyed.
    void detach();
    bool attached() const { return picture_gc_ != nullptr; }

    // Draws a part of video memory, the picture's top-left pixel at `place`
    // (the server clips what falls outside the window).
    void draw(const VideoMemory& memory, const PicturePart& part, const PicturePlace& place);
    // Fills the window around the picture black.
    void draw_border(const PicturePlace& place, int window_width_px, int window_height_px);
    // Sends what was drawn to the server.
    void flush();

  private:
    void* display_ = nullptr;
    unsigned long window_ = 0;
    void* picture_gc_ = nullptr;  // foreground white, background black
    void* border_gc_ = nullptr;   // foreground black
    // The server's bitmap format, or the one Xlib converts from.
    int bitmap_unit_ = 8;
    int bit_order_ = 0;   // LSBFirst or MSBFirst
    int byte_order_ = 0;  // LSBFirst or MSBFirst
    int line_pad_bytes_ = 1;
    std::optional<PictureBits> bits_;
};

}  // namespace ruk
