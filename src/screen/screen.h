// The graphics screen: the switch into and out of mode 6, the drawing of rows
// of Shift-JIS bytes, the cursor bar with its show/hide counter and the
// one-row scroll, all on video memory.
#pragma once

#include <cstdint>

#include "platform/screen_geometry.h"

namespace ruk {

class Platform;
class KanjiFont;
class CursorSource;

enum class DrawMode : int { whole_row = 0, from_cursor = 1 };

struct CursorBar {
    std::int16_t bar_depth = 1;
    bool bar_enabled = false;
};

class Screen {
  public:
    Screen(Platform& platform, KanjiFont& font) : platform_(platform), font_(font) {}

    void attach_cursor(CursorSource* cursor) { cursor_ = cursor; }

    // Switches to 640x200 two-colour mode, or prints the adapter message and
    // ends the program with status 0.
    void enter_graphics_mode();
    // clear_screen, then the mode the program started in.
    void restore_display_mode();
    void clear_screen();

    // Draws count bytes as one row (0..11). Stops at a CR (drawn as the line-end
    // mark); a lead byte takes the next byte even past count. Never writes
    // outside its row: cells that would pass the right edge are not drawn.
    void draw_row(const std::uint8_t* bytes, int count, int row, DrawMode mode);
    void clear_row(int row);
    void clear_row_tail(int row);
    void draw_half_width(std::uint8_t byte, int x, int y);

    void show_cursor_bar();
    void hide_cursor_bar();
    void draw_bar(int x, int y, int colour);

    // 0: text rows 0..9 move down into 1..10; 1: rows 1..10 move up into 0..9.
    void scroll_rows(int direction);

    const CursorBar& cursor_bar() const { return bar_; }
    Platform& platform() { return platform_; }

  private:
    Platform& platform_;
    KanjiFont& font_;
    CursorSource* cursor_ = nullptr;
    CursorBar bar_;
};

}  // namespace ruk
