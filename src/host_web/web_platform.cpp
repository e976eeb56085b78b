#include "host_web/web_platform.h"

#include <emscripten.h>

#include "host_window/picture.h"

// The page's side (page.js keeps these on Module.page).
EM_JS(void, page_show_screen, (), { Module.page.showScreen(); });
EM_JS(void, page_hide_screen, (), { Module.page.hideScreen(); });
EM_JS(void, page_show_picture, (const std::uint32_t* pixels, int width, int height),
      { Module.page.showPicture(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height); });
// The next key as ascii | scan << 8, once the page has one.
EM_ASYNC_JS(int, page_next_key, (), { return await Module.page.nextKey(); });
EM_JS(void, page_flush_keys, (), { Module.page.flushKeys(); });

namespace ruk {

// Ink and paper are white and black, whose ARGB words are also RGBA bytes
// (all four bytes equal, or 0, 0, 0, 0xFF in little-endian memory), so the
// window's drawing serves the canvas as it is.
static_assert(InkArgb == 0xFFFFFFFFu && PaperArgb == 0xFF000000u);

WebPlatform::WebPlatform(DosFiles files)
    : Platform(std::move(files)), pixels_(static_cast<std::size_t>(ScreenWidthPx) * ScreenHeightPx) {}

bool WebPlatform::set_graphics_mode() {
    page_show_screen();
    return true;
}

void WebPlatform::restore_mode() { page_hide_screen(); }

KeyEvent WebPlatform::read_key() {
    draw_picture(adapter().memory(), 1, 1, pixels_.data(), ScreenWidthPx);
    page_show_picture(pixels_.data(), ScreenWidthPx, ScreenHeightPx);
    const int packed = page_next_key();
    return KeyEvent{static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>((packed >> 8) & 0xFF)};
}

void WebPlatform::flush_keys() { page_flush_keys(); }

void WebPlatform::console_write(const std::uint8_t* bytes, std::size_t count) {
    console_.append(reinterpret_cast<const char*>(bytes), count);
}

void WebPlatform::end_program(int status) { throw EditorEnded{status & 0xFF}; }

}  // namespace ruk
