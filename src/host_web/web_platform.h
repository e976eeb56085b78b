// The web host: the 640x200 picture on the page's canvas, the keys from the
// page's keydown events and text from the browser's paste (keys::Paste). The key wait yields to the
// browser (Asyncify): read_key draws video memory, then sleeps until the page has a key, so the
// browser goes on running the page meanwhile. The exit call unwinds to the
// page's main loop as an exception, because the page outlives the editor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/video_memory.h"

namespace ruk {

// Thrown by exit_program: the editor ended with this status (0..255).
struct EditorEnded {
    int status;
};

class WebPlatform final : public Platform {
  public:
    explicit WebPlatform(DosFiles files);

    // Shows the canvas instead of the start page.
    bool set_graphics_mode() override;
    // Hides the canvas again.
    void restore_mode() override;
    KeyEvent read_key() override;
    void flush_keys() override;
    void console_write(const std::uint8_t* bytes, std::size_t count) override;
    // The page fetches the dictionary after its first screen (page.js).
    DictionaryArrival dictionary_arrival() override;
    DictionaryArrival wait_for_dictionary() override;
    // Ctrl+C and Ctrl+D also put the line on the browser's clipboard.
    void offer_clipboard_line(const std::uint8_t* sjis, std::size_t count) override;

    // What the program printed (Shift-JIS): the page shows it after the run.
    const std::string& console() const { return console_; }

  protected:
    [[noreturn]] void end_program(int status) override;

  private:
    // Puts the rows of video memory that changed on the canvas.
    void show_memory();

    std::vector<std::uint32_t> pixels_;  // 640x200, RGBA bytes in memory order
    VideoMemory shown_{};                // what the canvas shows
    bool shown_once_ = false;
    std::string console_;
};

}  // namespace ruk
