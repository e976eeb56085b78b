#include "host_window/x11_picture.h"

#include <algorithm>

#include "host_window/x11_library.h"

namespace ruk {

bool X11Picture::attach(SDL_Window* window) {
    detach();
#if defined(SDL_VIDEO_DRIVER_X11)
    const Xlib* xlib = loaded_xlib();
    X11Window x11;
    if (!xlib || !find_x11_window(window, x11)) return false;
    // White is every bit of the three channels in a TrueColor visual, and in
    // a DirectColor one (SDL's choice where the server has one, for gamma)
    // while its colour map is the straight ramp SDL gives it, as SDL's own
    // surface assumes. A visual of colour indices is left to SDL.
    XWindowAttributes attributes{};
    if (!xlib->get_window_attributes(x11.display, x11.window, &attributes) || !attributes.visual ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
        return false;
    const Visual& visual = *attributes.visual;
    const unsigned long white = visual.red_mask | visual.green_mask | visual.blue_mask;
    const unsigned long black = 0;

    XGCValues values{};
    values.foreground = white;
    values.background = black;
    values.graphics_exposures = False;
    GC picture = xlib->create_gc(x11.display, x11.window,
                                 GCForeground | GCBackground | GCGraphicsExposures, &values);
    values.foreground = black;
    GC border =
        xlib->create_gc(x11.display, x11.window, GCForeground | GCGraphicsExposures, &values);
    if (!picture || !border) {
        if (picture) xlib->free_gc(x11.display, picture);
        if (border) xlib->free_gc(x11.display, border);
        return false;
    }
    display_ = x11.display;
    window_ = x11.window;
    picture_gc_ = picture;
    border_gc_ = border;

    // Bitmaps go in the server's own format where it is a plain stream of
    // bytes (a unit's byte order the same as its bit order), so that Xlib
    // sends them as they are; otherwise in bytes of the leftmost pixel
    // first, which Xlib converts.
    line_pad_bytes_ = std::max(1, BitmapPad(x11.display) / 8);
    if (BitmapUnit(x11.display) == 8 ||
        BitmapBitOrder(x11.display) == ImageByteOrder(x11.display)) {
        bitmap_unit_ = BitmapUnit(x11.display);
        bit_order_ = BitmapBitOrder(x11.display);
        byte_order_ = ImageByteOrder(x11.display);
    } else {
        bitmap_unit_ = 8;
        bit_order_ = MSBFirst;
        byte_order_ = MSBFirst;
    }
    bits_.reset();
    return true;
#else
    (void)window;
    return false;
#endif
}

void X11Picture::detach() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!picture_gc_) return;
    if (const Xlib* xlib = loaded_xlib()) {
        auto* display = static_cast<Display*>(display_);
        xlib->free_gc(display, static_cast<GC>(picture_gc_));
        xlib->free_gc(display, static_cast<GC>(border_gc_));
    }
#endif
    picture_gc_ = nullptr;
    border_gc_ = nullptr;
    display_ = nullptr;
    window_ = 0;
}

void X11Picture::draw(const VideoMemory& memory, const PicturePart& part,
                      const PicturePlace& place) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const Xlib* xlib = loaded_xlib();
    if (!picture_gc_ || !xlib) return;
    const BitOrder order = bit_order_ == LSBFirst ? BitOrder::LowFirst : BitOrder::HighFirst;
    if (!bits_ || !bits_->scales_as(place.scale.x, place.scale.y, order, line_pad_bytes_))
        bits_.emplace(place.scale.x, place.scale.y, order, line_pad_bytes_);
    const PartBits bits = bits_->draw(memory, part);
    if (bits.width_px <= 0 || bits.height_px <= 0) return;

    XImage image{};
    image.width = bits.width_px;
    image.height = bits.height_px;
    image.xoffset = 0;
    image.format = XYBitmap;
    // Xlib only reads the bits of an image it sends.
    image.data = const_cast<char*>(reinterpret_cast<const char*>(bits.data));
    image.byte_order = byte_order_;
    image.bitmap_unit = bitmap_unit_;
    image.bitmap_bit_order = bit_order_;
    image.bitmap_pad = line_pad_bytes_ * 8;
    image.depth = 1;
    image.bytes_per_line = bits.bytes_per_line;
    image.bits_per_pixel = 1;
    if (!xlib->init_image(&image)) return;
    xlib->put_image(static_cast<Display*>(display_), window_, static_cast<GC>(picture_gc_), &image,
                    0, 0, place.left_px + part.first_byte * 8 * place.scale.x,
                    place.top_px + part.y0 * place.scale.y, static_cast<unsigned>(bits.width_px),
                    static_cast<unsigned>(bits.height_px));
#else
    (void)memory, (void)part, (void)place;
#endif
}

void X11Picture::draw_border(const PicturePlace& place, int window_width_px, int window_height_px) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const Xlib* xlib = loaded_xlib();
    if (!border_gc_ || !xlib) return;
    // Above, below, left and right of the picture, each empty where the
    // picture reaches the window's edge.
    const int top = std::max(0, place.top_px);
    const int bottom = std::min(window_height_px, place.top_px + place.height_px);
    const int left = std::max(0, place.left_px);
    const int right = std::min(window_width_px, place.left_px + place.width_px);
    XRectangle strips[4];
    int count = 0;
    auto add = [&](int x, int y, int width, int height) {
        if (width <= 0 || height <= 0) return;
        strips[count++] =
            XRectangle{static_cast<short>(x), static_cast<short>(y),
                       static_cast<unsigned short>(width), static_cast<unsigned short>(height)};
    };
    add(0, 0, window_width_px, top);
    add(0, bottom, window_width_px, window_height_px - bottom);
    add(0, top, left, bottom - top);
    add(right, top, window_width_px - right, bottom - top);
    if (count > 0)
        xlib->fill_rectangles(static_cast<Display*>(display_), window_, static_cast<GC>(border_gc_),
                              strips, count);
#else
    (void)place, (void)window_width_px, (void)window_height_px;
#endif
}

void X11Picture::flush() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (const Xlib* xlib = loaded_xlib(); picture_gc_ && xlib)
        xlib->flush(static_cast<Display*>(display_));
#endif
}

}  // namespace ruk
