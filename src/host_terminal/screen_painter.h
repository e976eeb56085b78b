// Brings a terminal from what it shows to what the screen reader sees in
// video memory: screen row r is terminal row r, byte column k is terminal
// column k. Pure: it keeps its own picture of the terminal and returns the
// bytes of one frame, holding only the cells that changed; text rows that
// moved by one row are moved on the terminal.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host_common/screen_reader.h"
#include "host_terminal/cell_text.h"
#include "host_terminal/frame_bytes.h"

namespace ruk::term {

struct TerminalSize {
    int rows = 0;
    int columns = 0;
    friend bool operator==(TerminalSize, TerminalSize) = default;
};

inline constexpr TerminalSize NeededSize{ScreenRows, ScreenCells};

class ScreenPainter {
  public:
    explicit ScreenPainter(const CellTextTable& texts) : texts_(texts) {}

    // The bytes of one frame, kept until the next paint. A terminal smaller
    // than NeededSize gets a notice instead, until a paint with a large
    // enough size.
    std::string_view paint(const ScreenSnapshot& screen, TerminalSize size);

    // Forgets what the terminal shows: the next frame clears it and draws
    // everything (after a resize, or when the terminal was used by others).
    void invalidate() { valid_ = false; }

  private:
    struct Cursor {
        int row = 0;
        int column = 0;
        bool known = false;
    };

    void paint_notice(FrameBytes& out, TerminalSize size);
    // When most changed text rows are shown one row up or down, moves them
    // there on the terminal (delete or insert line in the scrolling region
    // of the text rows) and in the picture of it.
    void scroll_to_match(FrameBytes& out, const ScreenSnapshot& screen);
    void paint_row(FrameBytes& out, const ScreenLine& want, int row, TerminalSize size);
    void move_to(FrameBytes& out, int row, int column, const ScreenLine& line);
    void put_cell(FrameBytes& out, const ScreenCell& cell, int column, TerminalSize size);

    const CellTextTable& texts_;
    FrameBytes frame_;  // the last frame; its room is kept for the next
    std::array<ScreenLine, ScreenRows> shown_{};
    bool valid_ = false;
    std::optional<TerminalSize> notice_shown_;
    Cursor cursor_;
    std::optional<bool> cursor_visible_;
};

}  // namespace ruk::term
