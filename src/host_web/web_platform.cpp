#include "host_web/web_platform.h"

#include <emscripten.h>

#include <algorithm>

#include <cstdlib>

#include "host_common/pasted_text.h"
#include "host_common/picture.h"

// The page's side (page.js keeps these on Module.page).
EM_JS(void, page_show_screen, (), { Module.page.showScreen(); });
EM_JS(void, page_hide_screen, (), { Module.page.hideScreen(); });
// The picture's rows first_row .. first_row + rows - 1 have changed (none, when
// rows is 0); the page puts only those on the canvas.
EM_JS(void, page_show_picture,
      (const std::uint32_t* pixels, int width, int height, int first_row, int rows),
      { Module.page.showPicture(HEAPU8.buffer, pixels, width, height, first_row, rows); });
// The next key as ascii | scan << 8, once the page has one; -1 for pasted
// text, which page_take_paste then gives.
EM_ASYNC_JS(int, page_next_key, (), { return await Module.page.nextKey(); });
// The oldest pasted text, UTF-8 in memory from malloc (the caller frees it).
EM_JS(char*, page_take_paste, (), {
    const text = Module.page.takePaste();
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});
EM_JS(void, page_offer_clipboard, (const char* utf8),
      { Module.page.offerClipboard(UTF8ToString(utf8)); });
EM_JS(void, page_flush_keys, (), { Module.page.flushKeys(); });
// Where the dictionary's fetch stands: 0 done, 1 under way, 2 failed; the
// wait returns once it is no longer under way.
EM_JS(int, page_dictionary_arrival, (), { return Module.page.dictionaryArrival(); });
EM_ASYNC_JS(int, page_wait_for_dictionary, (), { return await Module.page.waitForDictionary(); });

namespace ruk {

// Ink and paper are white and black, whose ARGB words are also RGBA bytes
// (all four bytes equal, or 0, 0, 0, 0xFF in little-endian memory), so the
// window's drawing serves the canvas as it is.
static_assert(InkArgb == 0xFFFFFFFFu && PaperArgb == 0xFF000000u);

WebPlatform::WebPlatform(DosFiles files)
    : Platform(std::move(files)),
      pixels_(static_cast<std::size_t>(ScreenWidthPx) * ScreenHeightPx) {}

bool WebPlatform::set_graphics_mode() {
    page_show_screen();
    return true;
}

void WebPlatform::restore_mode() {
    page_hide_screen();
}

void WebPlatform::show_memory() {
    // Putting the whole picture on the canvas costs about a millisecond; a
    // key changes a row or two.
    const VideoMemory& memory = adapter().memory();
    int first = ScreenHeightPx, last = -1;
    for (int y = 0; y < ScreenHeightPx; ++y) {
        const std::size_t at = scanline_offset(y);
        if (shown_once_ &&
            std::equal(memory.begin() + static_cast<std::ptrdiff_t>(at),
                       memory.begin() + static_cast<std::ptrdiff_t>(at + BytesPerScanline),
                       shown_.begin() + static_cast<std::ptrdiff_t>(at)))
            continue;
        first = std::min(first, y);
        last = y;
    }
    if (last >= 0) draw_picture(memory, 1, 1, pixels_.data(), ScreenWidthPx);
    shown_ = memory;
    shown_once_ = true;
    page_show_picture(pixels_.data(), ScreenWidthPx, ScreenHeightPx, last >= 0 ? first : 0,
                      last >= 0 ? last - first + 1 : 0);
}

KeyEvent WebPlatform::read_key() {
    show_memory();
    for (;;) {
        const int packed = page_next_key();
        if (packed >= 0)
            return KeyEvent{static_cast<std::uint8_t>(packed & 0xFF),
                            static_cast<std::uint8_t>((packed >> 8) & 0xFF)};
        char* utf8 = page_take_paste();
        PastedText text = pasted_text_from_utf8(utf8);
        std::free(utf8);
        if (text.sjis.empty()) continue;
        deliver_paste(std::move(text));
        return keys::Paste;
    }
}

namespace {

DictionaryArrival arrival_for(int state) {
    switch (state) {
        case 0: return DictionaryArrival::here;
        case 1: return DictionaryArrival::coming;
        default: return DictionaryArrival::absent;
    }
}

}  // namespace

DictionaryArrival WebPlatform::dictionary_arrival() {
    return arrival_for(page_dictionary_arrival());
}

DictionaryArrival WebPlatform::wait_for_dictionary() {
    // The status row says what the wait is for; keys typed meanwhile wait
    // in the page for the editor.
    show_memory();
    return arrival_for(page_wait_for_dictionary());
}

void WebPlatform::offer_clipboard_line(const std::uint8_t* sjis, std::size_t count) {
    const std::string utf8 =
        clipboard_utf8_from_sjis(std::string_view(reinterpret_cast<const char*>(sjis), count));
    page_offer_clipboard(utf8.c_str());
}

void WebPlatform::flush_keys() {
    // The page runs the program and takes keys in one thread: no key comes
    // in between the drawing of a question and this, so the canvas is left
    // to the next wait.
    page_flush_keys();
}

void WebPlatform::console_write(const std::uint8_t* bytes, std::size_t count) {
    console_.append(reinterpret_cast<const char*>(bytes), count);
}

void WebPlatform::end_program(int status) {
    throw EditorEnded{status & 0xFF};
}

}  // namespace ruk
