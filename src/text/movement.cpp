/*
 * Moves the cursor and the view over the display-line table. The functions outside `moves` run
 * their step through `move`, which takes a TextChange before it and finishes it afterwards. Steps
 * set line, column and top_line directly and add row damage when the view shifts; locate_cursor
 * then has to run before cursor.offset is relied on. The table is laid out on demand, so
 * extend_layout comes before any read of line_count or of a line further down.
 */
#include "text/movement.h"

#include <algorithm>

#include "text/text_model.h"

namespace ruk {

namespace {

std::int16_t to16(int value) {
    return static_cast<std::int16_t>(value);
}
// Reads the table as it stands: `line` must already be laid out.
int chars_of(const TextModel& text, int line) {
    return text.table.line_chars[static_cast<std::size_t>(line)];
}

// The rows 0..9 move down into 1..10 and the new top line comes into row 0;
// or rows 1..10 move up and the new bottom line comes into row 10.
constexpr RowDamage ScrolledDown{1, 0, 1u << 0, 0, -1};
constexpr RowDamage ScrolledUp{-1, 0, 1u << (TextRows - 1), 0, -1};

// A move made on its own: begun at the model's cursor, ended with the cursor
// located on its line and column.
template <typename Move>
TextChange move(TextModel& text, Move&& how) {
    TextChange change = TextChange::from(text);
    how(change);
    text.locate_cursor();
    change.finish(text);
    return change;
}

}  // namespace

namespace moves {

void char_forward(TextModel& text, TextChange& change) {
    // Lays out one line beyond the cursor's, so its character count is settled before the column
    // is compared with it.
    text.extend_layout(text.cursor.line + 1);
    text.cursor.column = to16(text.cursor.column + 1);
    // The last line counts one more than its characters, so this never fires
    // there: a step forward at the end of the text stays on the end marker.
    if (text.cursor.column >= chars_of(text, text.cursor.line)) {
        text.cursor.column = 0;
        line_down(text, change);
    }
    text.locate_cursor();
}

void char_back(TextModel& text, TextChange& change) {
    if (text.cursor.offset == 0) return;
    text.cursor.column = to16(text.cursor.column - 1);
    if (text.cursor.column < 0) {
        line_up(text, change);
        text.cursor.column = to16(chars_of(text, text.cursor.line) - 1);
    }
    text.locate_cursor();
}

// Leaves the column and offset alone; the caller locates the cursor afterwards. With top_line and
// cursor both at 5, both become 4 and one row scrolls in.
void line_up(TextModel& text, TextChange& change) {
    if (text.cursor.line == 0) return;
    text.cursor.line = to16(text.cursor.line - 1);
    if (text.cursor.line < text.view.top_line) {
        text.view.top_line = to16(text.view.top_line - 1);
        change.add(text, ScrolledDown);
    }
}

void line_down(TextModel& text, TextChange& change) {
    // Must precede the line_count test, or the end of the layout so far would pass for the end of
    // the text.
    text.extend_layout(text.view.top_line + TextRows + 1);
    if (text.cursor.line >= text.table.line_count - 1) return;
    text.cursor.line = to16(text.cursor.line + 1);
    if (text.cursor.line >= text.view.top_line + TextRows) {
        text.view.top_line = to16(text.view.top_line + 1);
        change.add(text, ScrolledUp);
    }
}

void to_offset(TextModel& text, TextChange& change, std::uint16_t target) {
    // The offset may be out of date after an edit, and the early return below compares it.
    text.locate_cursor();
    if (text.cursor.offset == target) return;
    const auto start_of = [&](int line) {
        return text.table.line_start[static_cast<std::size_t>(line)];
    };
    while (text.cursor.line > 0 && target < start_of(text.cursor.line)) line_up(text, change);
    for (;;) {
        int line = text.cursor.line;
        text.extend_layout(line + 1);
        if (line >= text.table.line_count - 1 || target < start_of(line + 1)) break;
        line_down(text, change);
        if (text.cursor.line == line) break;  // the view cannot go further
    }
    unsigned p = start_of(text.cursor.line);
    int chars = text.table.line_chars[static_cast<std::size_t>(text.cursor.line)];
    int column = 0;
    // A target inside a character ends after it: from start 40, target 41 in a two-byte character
    // gives column 1.
    while (p < target && column < chars) {
        p += text.char_bytes_at(p);
        ++column;
    }
    text.cursor.column = static_cast<std::int16_t>(column);
    text.locate_cursor();
}

}  // namespace moves

TextChange cursor_right(TextModel& text) {
    return move(text, [&](TextChange& change) { moves::char_forward(text, change); });
}

TextChange cursor_left(TextModel& text) {
    return move(text, [&](TextChange& change) { moves::char_back(text, change); });
}

TextChange line_up(TextModel& text) {
    return move(text, [&](TextChange& change) { moves::line_up(text, change); });
}

TextChange line_down(TextModel& text) {
    return move(text, [&](TextChange& change) { moves::line_down(text, change); });
}

TextChange page_up(TextModel& text) {
    return move(text, [&](TextChange& change) {
        const int row = text.cursor.line - text.view.top_line;
        if (text.view.top_line == 0) return;
        text.view.top_line = to16(std::max(0, text.view.top_line - TextRows));
        text.cursor.line = to16(text.view.top_line + row);
        change.add(text, whole_view(text));
    });
}

TextChange page_down(TextModel& text) {
    return move(text, [&](TextChange& change) {
        const int row = text.cursor.line - text.view.top_line;
        // Reaches beyond the next page, so that last_top holds the view back only near the end of
        // the text.
        text.extend_layout(text.view.top_line + 3 * TextRows);
        const int last_top = text.table.line_count - TextRows;
        if (text.view.top_line >= last_top) return;
        // With 30 lines last_top is 19, so a view at 15 moves only 4 lines. A text that fits the
        // view has last_top at 0 or below and has already returned.
        text.view.top_line = to16(std::min(last_top, text.view.top_line + TextRows));
        text.cursor.line = to16(text.view.top_line + row);
        change.add(text, whole_view(text));
    });
}

TextChange line_home(TextModel& text) {
    return move(text, [&](TextChange&) { text.cursor.column = 0; });
}

TextChange line_end(TextModel& text) {
    return move(text,
                [&](TextChange&) { text.cursor.column = to16(chars_of(text, text.cursor.line)); });
}

TextChange text_top(TextModel& text) {
    return move(text, [&](TextChange& change) {
        text.cursor.line = 0;
        text.cursor.column = 0;
        text.view.top_line = 0;
        change.add(text, whole_view(text));
    });
}

TextChange text_end(TextModel& text) {
    return move(text, [&](TextChange& change) {
        // Lays out the whole table, since line_count must be final to name the last line.
        text.extend_layout(LastLineIndex);
        text.cursor.column = 0;
        text.cursor.line = to16(text.table.line_count - 1);
        text.view.top_line = to16(std::max(0, text.cursor.line - TextRows + 1));
        change.add(text, whole_view(text));
        text.cursor.column = to16(chars_of(text, text.cursor.line));
    });
}

TextChange move_cursor_to_offset(TextModel& text, std::uint16_t target) {
    return move(text, [&](TextChange& change) { moves::to_offset(text, change, target); });
}

TextChange restore_place(TextModel& text, TextPlace place) {
    return move(text, [&](TextChange& change) {
        // Set ahead of the view test, so the cursor is put back even when the view stays and no
        // row is drawn.
        text.cursor.line = place.line;
        text.cursor.column = place.column;
        if (text.view.top_line == place.top_line) return;
        text.view.top_line = place.top_line;
        change.add(text, whole_view(text));
    });
}

}  // namespace ruk
