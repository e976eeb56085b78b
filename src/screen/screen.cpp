/*
 * Draws Shift-JIS text rows, the cursor bar and one-row scrolls through the platform's adapter.
 * draw_row first clears the row, or just its tail from the cursor on, then walks the bytes and
 * places each cell. Cursor positions come from an attached source, which may be null. The show and
 * hide calls for the bar share one depth counter.
 */
#include "screen/screen.h"

#include "platform/font8x8.h"
#include "platform/platform.h"
#include "screen/cursor_source.h"
#include "screen/kanji_font.h"
#include "sjis/char_codes.h"
#include "sjis/shift_jis.h"

namespace ruk {

void Screen::enter_graphics_mode() {
    if (!platform_.set_graphics_mode()) {
        platform_.console_print("This video card does not support CGA B/W mode.\n");
        platform_.exit_program(1);
    }
    platform_.adapter().clear();
}

void Screen::restore_display_mode() {
    clear_screen();
    platform_.restore_mode();
}

void Screen::clear_screen() {
    platform_.adapter().clear();
}

void Screen::clear_row(int row) {
    Adapter& adapter = platform_.adapter();
    adapter.set_colour(0);
    adapter.fill_rect(LeftXPx, row_top_px(row), RowFillRightPx, row_top_px(row) + RowHeightPx - 1);
    adapter.set_colour(1);
}

void Screen::clear_row_tail(int row) {
    Adapter& adapter = platform_.adapter();
    // Without a cursor source the offset is 0, so the whole row is cleared.
    int pixel_x = cursor_ ? cursor_->cursor_pixel_x() : 0;
    adapter.set_colour(0);
    adapter.fill_rect(LeftXPx + pixel_x, row_top_px(row), RowFillRightPx,
                      row_top_px(row) + RowHeightPx - 1);
    adapter.set_colour(1);
}

void Screen::draw_half_width(std::uint8_t byte, int x, int y) {
    // write_char takes character cells, so pixels are divided by 8 and any remainder is dropped.
    platform_.adapter().write_char((y + TopYPx + 12) / 8, (x + LeftXPx) / 8, byte);
}

void Screen::draw_row(const std::uint8_t* bytes, int count, int row, DrawMode mode) {
    if (row < 0 || row > StatusRow) return;
    int cursor_row = cursor_ ? cursor_->cursor_row() : -1;
    // Only the cursor's own row can keep its left part; from_cursor on another row redraws it
    // whole.
    bool tail_only = mode == DrawMode::from_cursor && row == cursor_row;
    if (tail_only)
        clear_row_tail(row);
    else
        clear_row(row);
    int x = LeftXPx;
    const int y = row_top_px(row);
    const int pixel_x = cursor_ ? cursor_->cursor_pixel_x() : 0;
    // cell_x includes LeftXPx and pixel_x does not, so the cell at the cursor passes the strict
    // comparison. Skipped cells still advance x.
    auto drawable = [&](int cell_x) { return !tail_only || pixel_x < cell_x; };
    // The layout keeps display lines within the text area; a status text or a
    // message can be longer, and its cells past the right edge are dropped so
    // that nothing spills into the next scanline.
    while (count > 0) {
        std::uint8_t b = *bytes++;
        if (b == 0x0D) {
            if (drawable(x) && x + HalfWidthAdvancePx <= ScreenWidthPx)
                draw_half_width(LineEndMark, x, y);
            return;
        }
        if (is_lead_byte(b)) {
            --count;
            std::uint8_t t = *bytes++;
            const auto sjis = static_cast<std::uint16_t>(b << 8 | t);
            const auto jis = sjis_to_jis(sjis);
            if (drawable(x) && x + FullWidthAdvancePx <= ScreenWidthPx)
                font_.draw_glyph(platform_.adapter(), jis, x, y, sjis);
            x += FullWidthAdvancePx;
        } else if (b == 0x09) {
            // Tab stops are measured from the text's left edge, so LeftXPx is taken off and put
            // back.
            x = LeftXPx + next_tab_stop_px(x - LeftXPx);
        } else {
            if (drawable(x) && x + HalfWidthAdvancePx <= ScreenWidthPx) draw_half_width(b, x, y);
            x += HalfWidthAdvancePx;
        }
        --count;
    }
}

void Screen::draw_bar(int x, int y, int colour) {
    Adapter& adapter = platform_.adapter();
    adapter.set_colour(colour);
    adapter.draw_line(x, y, x, y + RowHeightPx - 1);
}

void Screen::show_cursor_bar() {
    // After one hide the depth is 0 and c is 1: the bar is drawn and the depth set to 1. A
    // repeated show also ends at 1, so a single hide still erases.
    auto c = static_cast<std::int16_t>(bar_.bar_depth + 1);
    bar_.bar_depth = static_cast<std::int16_t>(c + 1);
    if (c < 1) return;
    bar_.bar_enabled = true;
    bar_.bar_depth = 1;
    if (!cursor_) return;
    cursor_->locate_cursor();
    draw_bar(LeftXPx + cursor_->cursor_pixel_x() - 1, TopYPx + cursor_->cursor_pixel_y(), 1);
}

void Screen::hide_cursor_bar() {
    if (!bar_.bar_enabled) return;
    bar_.bar_depth = static_cast<std::int16_t>(bar_.bar_depth - 1);
    // Only the step from 1 to 0 erases; further hides go below 0 and draw nothing.
    if (bar_.bar_depth != 0) return;
    if (!cursor_) return;
    // Erases at the position the source gives now, so hide must come before the cursor moves.
    draw_bar(LeftXPx + cursor_->cursor_pixel_x() - 1, TopYPx + cursor_->cursor_pixel_y(), 0);
}

// The row left free by the move is not redrawn here, and a direction other than 0 or 1 does
// nothing.
void Screen::scroll_rows(int direction) {
    // The ten text rows that stay on the screen move by one row.
    constexpr int span = (TextRows - 1) * RowHeightPx;
    Adapter& adapter = platform_.adapter();
    if (direction == 0)
        adapter.move_scanlines(row_top_px(0), row_top_px(1), span);
    else if (direction == 1)
        adapter.move_scanlines(row_top_px(1), row_top_px(0), span);
}

}  // namespace ruk
