/*
 * Redraws rows from the model's present view. The cursor bar is hidden before a row changes and
 * shown after the last one, so it is never painted over.
 */
#include "view/redraw.h"

#include "screen/screen.h"
#include "text/text_model.h"

namespace ruk {

void draw_display_line(const TextModel& text, Screen& screen, int k, int row, DrawMode mode) {
    std::uint16_t start = text.table.line_start[static_cast<std::size_t>(k)];
    screen.draw_row(text.bytes() + start, text.line_byte_count(k), row, mode);
}

void redraw_text_rows(TextModel& text, Screen& screen, RedrawMode mode) {
    int top = text.view.top_line;
    int end = top + TextRows;
    text.extend_layout(end + 1);
    if (text.table.line_count < end) end = text.table.line_count;
    screen.hide_cursor_bar();
    int line = text.cursor.line;
    for (int i = top; i < end; ++i) {
        bool draw = mode == RedrawMode::all || (mode == RedrawMode::from_cursor && i >= line) ||
                    (mode == RedrawMode::from_above && i >= line - 1);
        if (draw) draw_display_line(text, screen, i, i - top);
    }
    // Done in every mode: with the top at 0 and 4 lines, row 4 and those below are cleared even
    // for from_cursor.
    for (int row = end - top; row < TextRows; ++row) screen.clear_row(row);
    screen.show_cursor_bar();
}

}  // namespace ruk
