#include "host_window/window_platform.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "host_common/pasted_text.h"
#include "host_window/display_request.h"
#include "host_window/hangup_signals.h"
#include "host_window/picture.h"
#include "host_window/sdl_keys.h"

namespace ruk {

namespace {

// How long a wait for a key sleeps before it looks for a signal again.
constexpr int SignalPollMs = 100;
// Room left for the window's title bar when the desktop's usable area
// decides the first size.
constexpr int TitleBarAllowancePx = 30;

void prepare_sdl() {
    // A desktop or nothing: left to itself SDL falls back to a console's DRM
    // device or to an invisible offscreen window. SDL_VIDEODRIVER, when set,
    // still decides (the tests name the dummy driver).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // The host catches the signals itself (SDL would turn SIGINT and SIGTERM
    // into a quit event, which is F3 and would ask a question nobody sees).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A middle click that brings the window forward pastes all the same.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

}  // namespace

bool window_display_available() {
    if (!graphical_session_named()) return false;
    prepare_sdl();
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_Quit();
    return started;
}

WindowPlatform::~WindowPlatform() { close_window(); }

bool WindowPlatform::set_graphics_mode() {
    if (window_) return true;
    prepare_sdl();
    if (!video_started_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        video_started_ = true;
    }
    PictureScale scale{2, 5};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        scale = initial_scale(usable.w, usable.h - TitleBarAllowancePx);
    window_ = SDL_CreateWindow("ruk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidthPx * scale.x,
                               ScreenHeightPx * scale.y, SDL_WINDOW_RESIZABLE);
    if (window_) {
        SDL_SetWindowMinimumSize(window_, MinimumWindowWidth, MinimumWindowHeight);
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        close_window();
        return false;
    }
    // Keys arrive as key events; text input would only repeat them.
    SDL_StopTextInput();
    catch_hangup_signals();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

void WindowPlatform::close_window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    texture_scale_ = {0, 0};
    // All of SDL, not only its video: it also let go of its D-Bus connection.
    if (video_started_) SDL_Quit();
    video_started_ = false;
}

std::pair<int, int> WindowPlatform::window_size() const {
    int width = 0, height = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {width, height};
}

void WindowPlatform::resize_window(int width_px, int height_px) {
    if (window_) SDL_SetWindowSize(window_, width_px, height_px);
}

void WindowPlatform::show_picture() {
    if (!renderer_) return;
    auto [width, height] = window_size();
    PicturePlace place = place_picture(width, height);
    if (!texture_ || texture_scale_ != place.scale) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_scale_ = place.scale;
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     place.width_px, place.height_px);
        if (!texture_) {
            // Too large for the renderer: let it stretch the plain picture,
            // still by whole pixels and with the nearest-pixel rule.
            texture_scale_ = {1, 1};
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         ScreenWidthPx, ScreenHeightPx);
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        draw_picture(adapter().memory(), texture_scale_.x, texture_scale_.y, static_cast<std::uint32_t*>(pixels),
                     static_cast<std::size_t>(pitch) / sizeof(std::uint32_t));
        SDL_UnlockTexture(texture_);
        SDL_Rect target{place.left_px, place.top_px, place.width_px, place.height_px};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
}

std::vector<std::uint32_t> WindowPlatform::read_window_pixels() const {
    auto [width, height] = window_size();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (renderer_ && !pixels.empty())
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

std::optional<KeyEvent> WindowPlatform::key_for_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return keys::F3;
        case SDL_KEYDOWN: {  // repeats included: a held key types on, as on the PC
            const KeyModifiers modifiers = modifiers_from_sdl(event.key.keysym.mod);
            if (pastes_clipboard(event.key.keysym.scancode, modifiers)) return paste(SDL_GetClipboardText());
            return pc_key_for(event.key.keysym.scancode, modifiers);
        }
        case SDL_MOUSEBUTTONDOWN:
            // The middle button pastes the primary selection, as X programs do.
            if (event.button.button == SDL_BUTTON_MIDDLE) return paste(SDL_GetPrimarySelectionText());
            return std::nullopt;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                show_picture();
                SDL_RenderPresent(renderer_);
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<KeyEvent> WindowPlatform::paste(char* utf8) {
    PastedText text = pasted_text_from_utf8(utf8 ? utf8 : "");
    SDL_free(utf8);
    if (text.sjis.empty()) return std::nullopt;
    deliver_paste(std::move(text));
    return keys::Paste;
}

void WindowPlatform::offer_clipboard_line(const std::uint8_t* sjis, std::size_t count) {
    if (!window_) return;
    const std::string utf8 = clipboard_utf8_from_sjis(std::string_view(reinterpret_cast<const char*>(sjis), count));
    SDL_SetClipboardText(utf8.c_str());
}

KeyEvent WindowPlatform::read_key() {
    if (!window_) return keys::F3;
    show_picture();
    // Read back before the present: afterwards the back buffer is undefined.
    if (on_wait) on_wait(*this);
    SDL_RenderPresent(renderer_);
    for (;;) {
        if (int signal_number = hangup_signal()) end_by_signal(signal_number);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, SignalPollMs) == 0) continue;
        if (auto key = key_for_event(event)) return *key;
    }
}

void WindowPlatform::flush_keys() {
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_KEYDOWN);
}

void WindowPlatform::console_write(const std::uint8_t* bytes, std::size_t count) {
    std::fwrite(bytes, 1, count, stdout);
    std::fflush(stdout);
}

void WindowPlatform::end_by_signal(int signal_number) {
    std::string note = on_hangup ? on_hangup() : std::string();
    close_window();
    std::fflush(stdout);
    if (!note.empty()) std::fputs(note.c_str(), stderr);
    // The signal's own end, so that whoever started ruk sees why it ended.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    std::_Exit(128 + signal_number);
}

void WindowPlatform::end_program(int status) {
    close_window();
    std::fflush(stdout);
    std::exit(status & 0xFF);
}

}  // namespace ruk
