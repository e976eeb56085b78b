#include "host_window/window_platform.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host_common/pasted_text.h"
#include "host_common/picture.h"
#include "host_window/display_request.h"
#include "host_window/hangup_signals.h"
#include "host_window/sdl_keys.h"
#include "host_window/x11_errors.h"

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
    // A middle click that brings the window forward pastes all the same.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Before SDL's video starts, so that SDL keeps this handler rather than
    // Xlib's, which exits.
    keep_running_on_x11_errors();
}

}  // namespace

bool window_display_available() {
    if (!graphical_session_named()) return false;
    prepare_sdl();
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_Quit();
    return started;
}

WindowPlatform::~WindowPlatform() {
    close_window();
}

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
    // On X11 the window's surface is shared memory that the X server copies
    // from; left to itself SDL may put an OpenGL renderer (with its thread
    // pool) between the two for what is a 2D copy.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ =
        SDL_CreateWindow("ruk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         ScreenWidthPx * scale.x, ScreenHeightPx * scale.y, SDL_WINDOW_RESIZABLE);
    if (window_) SDL_SetWindowMinimumSize(window_, MinimumWindowWidth, MinimumWindowHeight);
    // On X11 the picture goes to the server one bit a pixel; elsewhere into
    // SDL's window surface (which on X11 would be 5 MB of shared memory and a
    // round trip for every picture sent).
    if (!window_ || (!x11_picture_.attach(window_) && !SDL_GetWindowSurface(window_))) {
        close_window();
        return false;
    }
    // Keys arrive as key events; text input would only repeat them.
    SDL_StopTextInput();
    events_.attach(window_);
    scroll_.attach(window_);
    catch_hangup_signals();
    end_on_lost_x11_connection(
        [](void* self) { static_cast<WindowPlatform*>(self)->end_by_lost_display(); }, this);
    whole_ = true;
    return true;
}

void WindowPlatform::close_window() {
    if (staging_) SDL_FreeSurface(staging_);
    scroll_.detach();
    x11_picture_.detach();
    if (window_) SDL_DestroyWindow(window_);  // with its surface
    staging_ = nullptr;
    surface_ = nullptr;
    events_.detach();
    window_ = nullptr;
    // All of SDL, not only its video: it also let go of its D-Bus connection.
    if (video_started_) SDL_Quit();
    video_started_ = false;
    end_on_lost_x11_connection(nullptr, nullptr);
}

std::pair<int, int> WindowPlatform::window_size() const {
    if (surface_) return {surface_->w, surface_->h};
    int width = 0, height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

void WindowPlatform::resize_window(int width_px, int height_px) {
    if (window_) SDL_SetWindowSize(window_, width_px, height_px);
}

void WindowPlatform::show_picture() {
    const ScreenChanges changes = adapter().take_changes();
    rects_.clear();
    int width = 0, height = 0;
    if (x11_picture_.attached()) {
        SDL_GetWindowSize(window_, &width, &height);
    } else {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after a resize
        if (!surface) return;
        if (surface != surface_) whole_ = true;
        surface_ = surface;
        width = surface->w;
        height = surface->h;
    }
    if (width != window_width_ || height != window_height_) whole_ = true;
    window_width_ = width;
    window_height_ = height;
    if (whole_) {
        place_ = place_picture(width, height);
        if (x11_picture_.attached())
            x11_picture_.draw_border(place_, width, height);
        else
            SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
        draw_part(PicturePart{});
        shown_.show_all(adapter().memory());
        rects_.push_back({0, 0, width, height});
        whole_ = false;
        return;
    }
    if (changes.move().count > 0) scroll_picture(changes.move());
    for (const PicturePart& part : shown_.take_differences(adapter().memory(), changes)) {
        draw_part(part);
        rects_.push_back({place_.left_px + part.first_byte * 8 * place_.scale.x,
                          place_.top_px + part.y0 * place_.scale.y,
                          (part.end_byte - part.first_byte) * 8 * place_.scale.x,
                          (part.y1 - part.y0 + 1) * place_.scale.y});
    }
}

void WindowPlatform::scroll_picture(ScreenChanges::Move move) {
    // The surface keeps its pixels: from here on it is only right where it
    // is drawn, which is all that is sent from it.
    if (!scroll_.attached() || !picture_fits() || !shown_.move_pays(adapter().memory(), move))
        return;
    const int scale_y = place_.scale.y;
    scroll_.copy_rows(place_.left_px, place_.width_px, place_.top_px + move.from_y * scale_y,
                      move.count * scale_y, place_.top_px + move.to_y * scale_y);
    shown_.move(move);
}

bool WindowPlatform::picture_fits() const {
    return place_.left_px >= 0 && place_.top_px >= 0 &&
           place_.left_px + place_.width_px <= window_width_ &&
           place_.top_px + place_.height_px <= window_height_;
}

const PictureScaler& WindowPlatform::scaler(std::uint32_t ink, std::uint32_t paper) {
    const PictureScale scale = place_.scale;
    if (!scaler_ || !scaler_->scales_as(scale.x, scale.y, ink, paper))
        scaler_.emplace(scale.x, scale.y, ink, paper);
    return *scaler_;
}

void WindowPlatform::draw_part(const PicturePart& part) {
    if (x11_picture_.attached()) {
        x11_picture_.draw(adapter().memory(), part, place_);
        return;
    }
    const PictureScale scale = place_.scale;
    if (picture_fits() && surface_->format->BytesPerPixel == 4) {
        // Straight into the window's pixels, in its own format.
        if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
        const std::size_t pitch = static_cast<std::size_t>(surface_->pitch) / sizeof(std::uint32_t);
        auto* origin = static_cast<std::uint32_t*>(surface_->pixels) +
                       static_cast<std::size_t>(place_.top_px) * pitch +
                       static_cast<std::size_t>(place_.left_px);
        scaler(SDL_MapRGB(surface_->format, 255, 255, 255), SDL_MapRGB(surface_->format, 0, 0, 0))
            .draw(adapter().memory(), part, origin, pitch);
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        return;
    }
    // Another pixel format, or a window too small for the picture: drawn in
    // ARGB beside it and copied over, clipped to the window.
    if (!staging_ || staging_->w != place_.width_px || staging_->h != place_.height_px) {
        if (staging_) SDL_FreeSurface(staging_);
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, place_.width_px, place_.height_px, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!staging_) return;
    }
    scaler(InkArgb, PaperArgb)
        .draw(adapter().memory(), part, static_cast<std::uint32_t*>(staging_->pixels),
              static_cast<std::size_t>(staging_->pitch) / sizeof(std::uint32_t));
    SDL_Rect from{part.first_byte * 8 * scale.x, part.y0 * scale.y,
                  (part.end_byte - part.first_byte) * 8 * scale.x,
                  (part.y1 - part.y0 + 1) * scale.y};
    SDL_Rect to{place_.left_px + from.x, place_.top_px + from.y, from.w, from.h};
    SDL_BlitSurface(staging_, &from, surface_, &to);
}

void WindowPlatform::present() {
    if (!window_ || rects_.empty()) return;
    if (x11_picture_.attached()) {
        x11_picture_.flush();
        events_.note_flushed();
        rects_.clear();
        return;
    }
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    rects_.clear();
}

std::vector<std::uint32_t> WindowPlatform::read_window_pixels() const {
    auto [width, height] = window_size();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    if (surface_ && !pixels.empty()) {
        SDL_ConvertPixels(width, height, surface_->format->format, surface_->pixels,
                          surface_->pitch, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    } else if (x11_picture_.attached()) {
        // What was sent to the server: the shown video memory on black.
        std::size_t at = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, ++at) {
                const int px = x - place_.left_px, py = y - place_.top_px;
                const bool inside =
                    px >= 0 && py >= 0 && px < place_.width_px && py < place_.height_px;
                pixels[at] =
                    inside && pixel_at(shown_.memory(), px / place_.scale.x, py / place_.scale.y)
                        ? InkArgb
                        : PaperArgb;
            }
    }
    return pixels;
}

std::optional<KeyEvent> WindowPlatform::key_for_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return keys::F3;
        case SDL_KEYDOWN: {  // repeats included: a held key types on, as on the PC
            const KeyModifiers modifiers = modifiers_from_sdl(event.key.keysym.mod);
            if (pastes_clipboard(event.key.keysym.scancode, modifiers))
                return paste(SDL_GetClipboardText());
            return pc_key_for(event.key.keysym.scancode, modifiers);
        }
        case SDL_MOUSEBUTTONDOWN:
            // The middle button pastes the primary selection, as X programs do.
            if (event.button.button == SDL_BUTTON_MIDDLE)
                return paste(SDL_GetPrimarySelectionText());
            return std::nullopt;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                whole_ = true;
                show_picture();
                present();
            }
            return std::nullopt;
        default: return std::nullopt;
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
    const std::string utf8 =
        clipboard_utf8_from_sjis(std::string_view(reinterpret_cast<const char*>(sjis), count));
    SDL_SetClipboardText(utf8.c_str());
}

KeyEvent WindowPlatform::read_key() {
    if (!window_) return keys::F3;
    show_picture();
    if (on_wait) on_wait(*this);
    present();
    for (;;) {
        if (int signal_number = hangup_signal()) end_by_signal(signal_number);
        SDL_Event event;
        const bool got = events_.next(event, SignalPollMs);
        if (scroll_.take_lost_copy()) {
            // A part of the window the X server could not copy from.
            whole_ = true;
            show_picture();
            present();
        }
        if (!got) continue;
        if (auto key = key_for_event(event)) return *key;
    }
}

void WindowPlatform::pause(int ms) {
    // The keys stay in SDL's queue for the next wait.
    if (window_) {
        show_picture();
        present();
    }
    for (int left = ms;;) {
        if (int signal_number = hangup_signal()) end_by_signal(signal_number);
        if (left <= 0) return;
        const int step = std::min(left, SignalPollMs);
        SDL_Delay(static_cast<Uint32>(step));
        left -= step;
    }
}

void WindowPlatform::flush_keys() {
    // The question goes out before what came until now is dropped: keys,
    // and the middle button's paste.
    if (window_) {
        show_picture();
        present();
    }
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_KEYDOWN);
    SDL_FlushEvent(SDL_MOUSEBUTTONDOWN);
}

void WindowPlatform::console_write(const std::uint8_t* bytes, std::size_t count) {
    std::fwrite(bytes, 1, count, stdout);
    std::fflush(stdout);
}

void WindowPlatform::end_by_signal(int signal_number) {
    end_as_hung_up(signal_number, true);
}

void WindowPlatform::end_by_lost_display() {
    std::fputs("ruk: the connection to the display was lost\n", stderr);
    end_as_hung_up(SIGHUP, false);
}

void WindowPlatform::end_as_hung_up(int signal_number, bool display_reachable) {
    std::string note = on_hangup ? on_hangup() : std::string();
    if (display_reachable) close_window();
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
