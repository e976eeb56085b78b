// The headless host: keys come from a script, console output is captured, the
// exit call becomes an exception the harness catches, and video memory stays
// for inspection. Tests, benchmarks, fuzzers and the picture tool run on it.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace ruk {

// Thrown by exit_program: the program ended with this status (0..255).
struct ProgramExit {
    int status;
};

// Thrown by read_key when the script has no key left while the program waits.
struct ScriptExhausted {};

class HeadlessPlatform final : public Platform {
  public:
    explicit HeadlessPlatform(std::filesystem::path data_root)
        : Platform(DosFiles(std::move(data_root))) {}

    // Each key arrives when the program waits, one a wait: a flush drops
    // none of them.
    void push_keys(const std::vector<KeyEvent>& keys) {
        for (KeyEvent key : keys) keys_.push_back({key, false});
    }
    // Keys typed ahead all at once, as a fast typist or a paste gives them:
    // the first arrives at a wait with the others, and a flush after it has
    // been read drops those that came with it.
    void push_keys_together(const std::vector<KeyEvent>& keys) {
        for (std::size_t i = 0; i < keys.size(); ++i) keys_.push_back({keys[i], i > 0});
    }
    // The text of the next keys::Paste the script gives (an empty text when
    // none is queued).
    void queue_pasted_text(PastedText text) { pastes_.push_back(std::move(text)); }
    std::size_t keys_left() const { return keys_.size(); }

    bool set_graphics_mode() override;
    void restore_mode() override { in_graphics_ = false; }
    KeyEvent read_key() override;
    void flush_keys() override;
    // No time passes: the pause is counted, and on_pause sees it.
    void pause(int ms) override;
    void console_write(const std::uint8_t* bytes, std::size_t count) override;
    void error_write(std::string_view text) override { errors_ += text; }
    void offer_clipboard_line(const std::uint8_t* sjis, std::size_t count) override {
        offered_lines.emplace_back(reinterpret_cast<const char*>(sjis), count);
    }
    [[noreturn]] void end_program(int status) override;
    // As the host that brings the dictionary later says it is (`here`
    // unless a test sets it); a wait ends with `dictionary_comes` after
    // on_dictionary_wait has seen the screen.
    DictionaryArrival dictionary_arrival() override { return dictionary_state; }
    DictionaryArrival wait_for_dictionary() override;

    // Whether mode 6 can be had; a test turns it off to see the adapter message.
    bool graphics_available = true;
    // Called each time the program waits for a key, with video memory complete.
    std::function<void(HeadlessPlatform&)> on_wait;
    // Called at each pause, after it is counted in paused_ms.
    std::function<void(HeadlessPlatform&)> on_pause;
    DictionaryArrival dictionary_state = DictionaryArrival::here;
    DictionaryArrival dictionary_comes = DictionaryArrival::here;
    std::function<void(HeadlessPlatform&)> on_dictionary_wait;
    int dictionary_waits = 0;
    // Every line offered to the desktop clipboard, Shift-JIS.
    std::vector<std::string> offered_lines;

    bool in_graphics() const { return in_graphics_; }
    const std::string& console() const { return console_; }
    const std::string& errors() const { return errors_; }
    int keys_read() const { return keys_read_; }
    int flushes() const { return flushes_; }
    long paused_ms() const { return paused_ms_; }

  private:
    struct QueuedKey {
        KeyEvent key;
        bool with_previous;  // arrived together with the key before it
    };
    std::deque<QueuedKey> keys_;
    std::deque<PastedText> pastes_;
    std::string console_;
    std::string errors_;
    bool in_graphics_ = false;
    int keys_read_ = 0;
    int flushes_ = 0;
    long paused_ms_ = 0;
};

}  // namespace ruk
