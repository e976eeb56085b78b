// The editor in the terminal it was started from. "Mode 6" is the terminal
// in raw mode on its alternate screen, when standard input and output are a
// terminal; each key wait draws what video memory shows, and keys come from
// the decoder. Every way out puts the terminal back as it was.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host_common/screen_reader.h"
#include "host_terminal/cell_text.h"
#include "host_terminal/key_decoder.h"
#include "host_terminal/screen_painter.h"
#include "host_terminal/tty_mode.h"
#include "platform/platform.h"

namespace ruk::term {

class TerminalPlatform final : public Platform {
  public:
    // font_file is the font.16 the editor draws from, for reading the screen
    // back; the terminal is in_fd (keys) and out_fd (frames, console).
    TerminalPlatform(DosFiles files, std::filesystem::path font_file, int in_fd = 0,
                     int out_fd = 1);
    ~TerminalPlatform() override;

    // Called on hang-up, termination, interrupt, quit or a lost terminal,
    // before the terminal is restored, to
    // save what would be lost. It returns a line to show once the terminal is
    // back (empty for none).
    void set_hangup_saver(std::function<std::string()> saver) { hangup_saver_ = std::move(saver); }

    bool set_graphics_mode() override;
    void restore_mode() override;
    KeyEvent read_key() override;
    void flush_keys() override;
    void pause(int ms) override;
    void console_write(const std::uint8_t* bytes, std::size_t count) override;

    // Bytes sent to the terminal for frames so far (for measurements).
    std::size_t frame_bytes_written() const { return frame_bytes_; }

  protected:
    [[noreturn]] void end_program(int status) override;

  private:
    void paint();
    // Bytes for the terminal, however long it takes it to read them.
    void send(std::string_view bytes);
    // Queues decoded keys, each keys::Paste with its text made Shift-JIS.
    void queue_keys(const std::vector<KeyEvent>& decoded);
    void take_signals_now();
    [[noreturn]] void quit_on_signal(int signal_number);
    void suspend();

    int in_fd_;
    int out_fd_;
    std::filesystem::path font_file_;
    TtyMode tty_;
    // Glyph records and the catalog, read from font_file_ only when a cell
    // needs them.
    std::unique_ptr<FontGlyphs> glyphs_;
    std::unique_ptr<ScreenReader> reader_;
    std::unique_ptr<ScreenRereader>
        rereader_;  // reads only the rows that changed since the last frame
    CellTextTable texts_;
    std::unique_ptr<ScreenPainter> painter_;
    KeyDecoder decoder_;
    std::vector<KeyEvent> decoded_;  // a read's keys, its room kept from key to key
    std::deque<KeyEvent> keys_;
    std::deque<PastedText> pastes_;  // one for each keys::Paste in keys_
    std::function<std::string()> hangup_saver_;
    std::size_t frame_bytes_ = 0;
    TerminalSize size_ = NeededSize;  // read on entering and on SIGWINCH
    bool signals_waiting_ = true;     // the wake pipe may hold signals
    std::vector<int> later_signals_;  // taken during a frame, for the key wait
};

// The font.16 that the editor's font loader will open for a program path:
// the derived path when it exists, else the one on c:.
std::filesystem::path font_file_for(const DosFiles& files, std::string_view program_path);

}  // namespace ruk::term
