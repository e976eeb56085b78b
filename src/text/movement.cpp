/*
 * Moves the cursor over display lines by changing its line and column, and moves the view's top
 * line whenever the cursor would leave the view. Character steps change the column and pass to
 * line_up or line_down when it runs off either end of the line. Those two scroll by one row and
 * draw only the row that came into view, while page and text jumps redraw the view. The
 * display-line table must reach the lines a move reads, so moves toward the end extend the layout
 * first.
 */
#include "text/movement.h"

#include <algorithm>

#include "screen/screen.h"
#include "text/redraw.h"
#include "text/text_model.h"

namespace ruk {

namespace {

std::int16_t to16(int value) {
    return static_cast<std::int16_t>(value);
}
int chars_of(const TextModel& text, int line) {
    return text.table.line_chars[static_cast<std::size_t>(line)];
}

}  // namespace

void char_forward(TextModel& text, Screen& screen) {
    text.extend_layout(text.cursor.line + 1);
    text.cursor.column = to16(text.cursor.column + 1);
    // The last line counts one more than its characters, so this never fires
    // there: a step forward at the end of the text stays on the end marker.
    if (text.cursor.column >= chars_of(text, text.cursor.line)) {
        text.cursor.column = 0;
        line_down(text, screen);
    }
    text.locate_cursor();
}

void char_back(TextModel& text, Screen& screen) {
    if (text.cursor.offset == 0) return;
    text.cursor.column = to16(text.cursor.column - 1);
    if (text.cursor.column < 0) {
        line_up(text, screen);
        // The last character of the line above, which is its CR LF when it has one, since that
        // pair counts once.
        text.cursor.column = to16(chars_of(text, text.cursor.line) - 1);
    }
    text.locate_cursor();
}

void cursor_right(TextModel& text, Screen& screen) {
    screen.hide_cursor_bar();
    char_forward(text, screen);
    screen.show_cursor_bar();
}

void cursor_left(TextModel& text, Screen& screen) {
    screen.hide_cursor_bar();
    char_back(text, screen);
    screen.show_cursor_bar();
}

void line_up(TextModel& text, Screen& screen) {
    screen.hide_cursor_bar();
    if (text.cursor.line != 0) {
        text.cursor.line = to16(text.cursor.line - 1);
        if (text.cursor.line < text.view.top_line) {
            screen.scroll_rows(0);
            text.view.top_line = to16(text.view.top_line - 1);
            draw_display_line(text, screen, text.view.top_line, 0);
        }
    }
    screen.show_cursor_bar();
}

void line_down(TextModel& text, Screen& screen) {
    // One line more than a scroll brings into view, because a line's byte count is taken from the
    // start of the line after it.
    text.extend_layout(text.view.top_line + TextRows + 1);
    screen.hide_cursor_bar();
    if (text.cursor.line < text.table.line_count - 1) {
        text.cursor.line = to16(text.cursor.line + 1);
        if (text.cursor.line >= text.view.top_line + TextRows) {
            screen.scroll_rows(1);
            text.view.top_line = to16(text.view.top_line + 1);
            draw_display_line(text, screen, text.view.top_line + TextRows - 1, TextRows - 1);
        }
    }
    screen.show_cursor_bar();
}

void page_up(TextModel& text, Screen& screen) {
    int row = text.cursor.line - text.view.top_line;
    screen.hide_cursor_bar();
    if (text.view.top_line > 0) {
        text.view.top_line = to16(std::max(0, text.view.top_line - TextRows));
        text.cursor.line = to16(text.view.top_line + row);
        redraw_text_rows(text, screen, RedrawMode::all);
    }
    screen.show_cursor_bar();
}

void page_down(TextModel& text, Screen& screen) {
    int row = text.cursor.line - text.view.top_line;
    text.extend_layout(text.view.top_line + 3 * TextRows);
    screen.hide_cursor_bar();
    int last_top = text.table.line_count - TextRows;
    if (text.view.top_line < last_top) {
        text.view.top_line = to16(std::min(last_top, text.view.top_line + TextRows));
        text.cursor.line = to16(text.view.top_line + row);
        redraw_text_rows(text, screen, RedrawMode::all);
    }
    screen.show_cursor_bar();
}

void line_home(TextModel& text, Screen& screen) {
    screen.hide_cursor_bar();
    text.cursor.column = 0;
    screen.show_cursor_bar();
}

void line_end(TextModel& text, Screen& screen) {
    screen.hide_cursor_bar();
    text.cursor.column = to16(chars_of(text, text.cursor.line));
    screen.show_cursor_bar();
}

void text_top(TextModel& text, Screen& screen) {
    screen.hide_cursor_bar();
    text.cursor.line = 0;
    text.cursor.column = 0;
    text.view.top_line = 0;
    redraw_text_rows(text, screen, RedrawMode::all);
    screen.show_cursor_bar();
}

void text_end(TextModel& text, Screen& screen) {
    screen.hide_cursor_bar();
    text.extend_layout(LastLineIndex);
    text.cursor.column = 0;
    text.cursor.line = to16(text.table.line_count - 1);
    text.view.top_line = to16(std::max(0, text.cursor.line - TextRows + 1));
    redraw_text_rows(text, screen, RedrawMode::all);
    text.cursor.column = to16(chars_of(text, text.cursor.line));
    screen.show_cursor_bar();
}

void move_cursor_to_offset(TextModel& text, Screen& screen, std::uint16_t target) {
    // Every change of the cursor's place here is bracketed by a hide and a
    // show of its own: the bar may be standing at the cursor already (a
    // nested show draws it), and it must be erased where it stands.
    screen.hide_cursor_bar();
    text.locate_cursor();
    screen.show_cursor_bar();
    if (text.cursor.offset == target) return;
    const auto start_of = [&](int line) {
        return text.table.line_start[static_cast<std::size_t>(line)];
    };
    while (text.cursor.line > 0 && target < start_of(text.cursor.line)) line_up(text, screen);
    for (;;) {
        int line = text.cursor.line;
        text.extend_layout(line + 1);
        // An offset equal to the next line's start goes on down, which is what prefers a line
        // start to the end of the line above. The last line is tested first.
        if (line >= text.table.line_count - 1 || target < start_of(line + 1)) break;
        line_down(text, screen);
        if (text.cursor.line == line) break;  // the view cannot go further
    }
    unsigned p = start_of(text.cursor.line);
    int chars = text.table.line_chars[static_cast<std::size_t>(text.cursor.line)];
    int column = 0;
    // Steps by whole characters, so a target between the two bytes of a character ends on the
    // character after it.
    while (p < target && column < chars) {
        p += text.char_bytes_at(p);
        ++column;
    }
    screen.hide_cursor_bar();
    text.cursor.column = static_cast<std::int16_t>(column);
    text.locate_cursor();
    screen.show_cursor_bar();
}

}  // namespace ruk
