// The window host: the 640x200 picture in an SDL2 window, scaled by whole
// pixels, and the keyboard as the PC BIOS reported it. Video memory is shown
// each time the program waits for a key: of the bytes written since the last
// wait, those that differ from what the window shows are scaled and sent to
// the display: on X11 as bitmaps in X requests (X11Picture), elsewhere into
// SDL's window surface, of which only those rectangles are sent.
// Closing the window is F3, so a changed text still gets its question.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host_common/picture.h"
#include "host_common/picture_fit.h"
#include "host_window/event_wait.h"
#include "host_window/shown_picture.h"
#include "host_window/x11_picture.h"
#include "host_window/x11_scroll.h"
#include "platform/platform.h"

namespace ruk {

class WindowPlatform : public Platform {
  public:
    explicit WindowPlatform(DosFiles files) : Platform(std::move(files)) {}
    ~WindowPlatform() override;

    // Starts SDL's video and opens the window; false when either fails.
    bool set_graphics_mode() override;
    // Closes the window.
    void restore_mode() override { close_window(); }
    KeyEvent read_key() override;
    void flush_keys() override;
    void pause(int ms) override;
    void console_write(const std::uint8_t* bytes, std::size_t count) override;
    // Puts the line on the desktop's clipboard as UTF-8.
    void offer_clipboard_line(const std::uint8_t* sjis, std::size_t count) override;

    // Called while the program waits for a key and SIGHUP, SIGTERM or SIGINT
    // has come, before the window closes and the program ends by that signal,
    // and when the connection to the X server is lost, before the program
    // ends by SIGHUP: the entry point saves what the user would otherwise
    // lose and returns a line for standard error (empty for none).
    std::function<std::string()> on_hangup;
    // Called each time the program waits for a key, once the picture is
    // drawn and just before it is sent to the display: the moment
    // read_window_pixels sees what the window is about to show.
    std::function<void(WindowPlatform&)> on_wait;

    // The drawn picture with its border, ARGB, row by row: the tests' screenshot.
    std::vector<std::uint32_t> read_window_pixels() const;
    // The window's drawable size in pixels, {0, 0} while no window is open.
    std::pair<int, int> window_size() const;
    void resize_window(int width_px, int height_px);

  protected:
    [[noreturn]] void end_program(int status) override;
    void close_window();
    // SDL's window, nullptr while none is open.
    SDL_Window* sdl_window() const { return window_; }

  private:
    [[noreturn]] void end_by_signal(int signal_number);
    // The end when the connection to the X server is lost: as a hangup, with
    // the text saved first, but without closing a window that cannot be
    // reached any more.
    [[noreturn]] void end_by_lost_display();
    // Saves what the user would lose, closes the window when it still can,
    // writes the saver's line and ends by the signal.
    [[noreturn]] void end_as_hung_up(int signal_number, bool display_reachable);
    // Draws what changed since the last wait (everything when whole_) and
    // notes the rectangles to send.
    void show_picture();
    void draw_part(const PicturePart& part);
    // The scaler for the present scale in these colours.
    const PictureScaler& scaler(std::uint32_t ink, std::uint32_t paper);
    // Whether the whole picture lies inside the window.
    bool picture_fits() const;
    // Moves the window's pixels as video memory was moved, where that leaves
    // less to draw.
    void scroll_picture(ScreenChanges::Move move);
    // Sends the noted rectangles to the display.
    void present();
    std::optional<KeyEvent> key_for_event(const SDL_Event& event);
    // keys::Paste with the text SDL handed over (and freed), or nothing for
    // an empty clipboard.
    std::optional<KeyEvent> paste(char* utf8);

    SDL_Window* window_ = nullptr;
    X11Picture x11_picture_;          // drawing with X requests, where attached
    SDL_Surface* surface_ = nullptr;  // the window's, SDL's to free; unused when x11_picture_ draws
    SDL_Surface* staging_ = nullptr;  // ARGB picture for surfaces of other formats
    PicturePlace place_;
    std::optional<PictureScaler> scaler_;
    ShownPicture shown_;  // what the surface shows, unless whole_
    int window_width_ = 0;
    int window_height_ = 0;
    bool whole_ = true;  // the next show draws everything
    std::vector<SDL_Rect> rects_;
    bool video_started_ = false;
    EventWait events_;
    X11Scroll scroll_;
};

// Whether a window can be had: a graphical session is there (X11 or Wayland,
// or SDL_VIDEODRIVER names a driver) and SDL's video starts on it.
bool window_display_available();

}  // namespace ruk
