// Insertion and deletion at the cursor: the only ways, besides a load, the
// line cut and undo or redo of what these made, that bytes enter or leave the
// TextBuffer. Each change is recorded in the edit history.
#include <algorithm>
#include <cstring>

#include "app/editor.h"
#include "text/editing.h"
#include "text/movement.h"
#include "text/relayout.h"
#include "text/shift_jis.h"
#include "text_texts.h"

namespace ruk {

namespace {

// A document that ends in a lone lead byte: inserted text takes the lead byte
// into its first character, so the cursor's row changes left of the cursor too.
bool follows_lone_lead_byte(const TextModel& text, std::uint16_t offset) {
    if (offset == 0 || offset != text.buffer.length - 2 || !is_lead_byte(text.bytes()[offset - 1])) return false;
    unsigned p = text.table.line_start[static_cast<std::size_t>(text.cursor.line)];
    unsigned last = p;
    while (p < offset) {
        last = p;
        p += text.two_byte_at(p) ? 2u : 1u;
    }
    return last == offset - 1u;
}

// After an insertion inside the cursor's display line, with the line still
// starting where it did, nothing left of the cursor moved: the cursor goes
// over the inserted characters from its old place without walking the line
// from its start. False, with the cursor untouched, when the inserted text
// holds a line end, ends in the middle of a character or reaches the end of
// the display line.
bool step_over_insertion(TextModel& text, std::uint16_t offset, int n, int old_x) {
    const std::uint8_t* b = text.bytes();
    const unsigned end = offset + static_cast<unsigned>(n);
    unsigned p = offset;
    int x = old_x;
    int column = text.cursor.column;
    while (p < end) {
        if (b[p] == 0x0D) return false;
        text.step_over_char(p, x);
        ++column;
    }
    if (p != end || column >= text.table.line_chars[static_cast<std::size_t>(text.cursor.line)]) return false;
    text.cursor.column = static_cast<std::int16_t>(column);
    text.cursor.offset = static_cast<std::uint16_t>(end);
    text.cursor.pixel_x = static_cast<std::int16_t>(x);
    return true;
}

}  // namespace

void show_limit_message(Editor& editor) {
    editor.screen.draw_row(texts::LimitMessage, static_cast<int>(texts::LimitMessage_size), StatusRow,
                           DrawMode::whole_row);
    editor.platform.read_console_char();
    editor.platform.flush_keys();
    editor.screen.clear_row(StatusRow);
}

void insert_at_cursor(Editor& editor, const std::uint8_t* s) {
    insert_bytes_at_cursor(editor, s, static_cast<int>(std::strlen(reinterpret_cast<const char*>(s))));
}

void insert_bytes_at_cursor(Editor& editor, const std::uint8_t* s, int n) {
    TextModel& text = editor.text;
    Screen& screen = editor.screen;
    if (n <= 0) return;
    // The document may reach exactly TextCapacity bytes; a longer result is
    // refused whole.
    if (n + text.document_length() > TextCapacity) {
        show_limit_message(editor);
        return;
    }
    const std::uint16_t offset = text.cursor.offset;
    // The cursor never stands past the end marker's CR; refusing here keeps
    // the block sound if it ever did.
    if (offset > text.buffer.length - 2) return;
    editor.text.history.record(offset, {}, {s, static_cast<std::size_t>(n)}, text.place());

    const DrawMode cursor_row_mode = follows_lone_lead_byte(text, offset) ? DrawMode::whole_row : DrawMode::from_cursor;

    screen.hide_cursor_bar();
    std::uint8_t* b = text.bytes();
    std::memmove(b + offset + n, b + offset, static_cast<std::size_t>(text.buffer.length - offset));
    std::memcpy(b + offset, s, static_cast<std::size_t>(n));
    text.buffer.length = static_cast<std::uint16_t>(text.buffer.length + n);
    editor.flags.modified = true;

    const bool at_line_start = text.cursor.column == 0;
    const bool draw = !edit_redraws_whole_view(text);
    const std::uint16_t line_start = text.table.line_start[static_cast<std::size_t>(text.cursor.line)];
    const int old_x = text.cursor.pixel_x;
    const int old_count = text.table.line_count;
    Remeasured remeasured = remeasure_from_cursor(text, screen, n, draw, cursor_row_mode);
    const bool taken_over = settle_layout(text, remeasured, n, at_line_start);
    if (draw) draw_moved_rows(text, screen, remeasured, taken_over);
    if (at_line_start) redraw_after_line_start_edit(text, screen, offset, false);
    // An insertion can end the text on fewer display lines: a lone lead byte
    // at its end takes the inserted byte, or a CR after it, into one
    // character. The rows under the new last line still show the old ones.
    if (remeasured.reached_end && draw)
        for (int row = remeasured.next_line - text.view.top_line;
             row < std::min(old_count - text.view.top_line, static_cast<int>(text_rows)); ++row)
            if (row >= 0) screen.clear_row(row);

    // The cursor's row changed only from the cursor on (a lone lead byte
    // before it takes the first inserted byte and moves the row).
    if (!at_line_start && cursor_row_mode == DrawMode::from_cursor &&
        text.table.line_start[static_cast<std::size_t>(text.cursor.line)] == line_start &&
        step_over_insertion(text, offset, n, old_x)) {
        text.cursor_already_located = true;
        screen.show_cursor_bar();
        text.cursor_already_located = false;
        return;
    }

    // One wrap at most, as the rows were drawn; then onto the byte after the
    // inserted text, which the column count misses when the text went onto
    // the line above or over more than one further line.
    text.cursor.column = static_cast<std::int16_t>(text.cursor.column + count_chars_in(s, n));
    int chars = text.table.line_chars[static_cast<std::size_t>(text.cursor.line)];
    if (text.cursor.column >= chars) {
        text.cursor.column = static_cast<std::int16_t>(text.cursor.column - chars);
        line_down(text, screen);
    }
    move_cursor_to_offset(text, screen, static_cast<std::uint16_t>(offset + n));
    screen.show_cursor_bar();
}

void delete_at_cursor(Editor& editor, int k) {
    TextModel& text = editor.text;
    Screen& screen = editor.screen;
    std::uint8_t* b = text.bytes();
    const unsigned length = text.buffer.length;
    const unsigned o = text.cursor.offset;
    if (o > length - 2) return;
    unsigned d = 0;
    bool tab = false;
    while (k > 0) {
        std::uint8_t c = b[o + d];
        if (text.two_byte_at(o + d) || (c == 0x0D && b[o + d + 1] == 0x0A)) d += 1;
        if (o + d >= length) break;
        d += 1;
        if (c == 0x09) tab = true;
        k -= 1;
    }
    // The end marker is never deleted.
    if (d == 0 || o + d > length - 2) return;
    editor.text.history.record(static_cast<std::uint16_t>(o), {b + o, d}, {}, text.place());

    screen.hide_cursor_bar();
    std::memmove(b + o, b + o + d, length - o - d);
    text.buffer.length = static_cast<std::uint16_t>(length - d);
    editor.flags.modified = true;

    const bool at_line_start = text.cursor.column == 0;
    const bool draw = !edit_redraws_whole_view(text);
    Remeasured remeasured = remeasure_from_cursor(text, screen, -static_cast<int>(d), draw, DrawMode::from_cursor);
    const bool taken_over = settle_layout(text, remeasured, -static_cast<int>(d), at_line_start);
    if (draw) draw_moved_rows(text, screen, remeasured, taken_over);
    if (at_line_start) redraw_after_line_start_edit(text, screen, static_cast<std::uint16_t>(o), tab);
    // Rows under the new last line still show the lines the deletion removed.
    if (remeasured.reached_end)
        for (int row = remeasured.next_line - text.view.top_line; row < text_rows; ++row)
            if (row >= 0) screen.clear_row(row);
    move_cursor_to_offset(text, screen, static_cast<std::uint16_t>(o));
    screen.show_cursor_bar();
}

}  // namespace ruk
