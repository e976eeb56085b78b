// Insertion and deletion at the cursor: the only ways, besides a load and
// the line cut, that bytes enter or leave the TextBuffer.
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

    const DrawMode cursor_row_mode = follows_lone_lead_byte(text, offset) ? DrawMode::whole_row : DrawMode::from_cursor;

    screen.hide_cursor_bar();
    std::uint8_t* b = text.bytes();
    std::memmove(b + offset + n, b + offset, static_cast<std::size_t>(text.buffer.length - offset));
    std::memcpy(b + offset, s, static_cast<std::size_t>(n));
    text.buffer.length = static_cast<std::uint16_t>(text.buffer.length + n);
    editor.flags.modified = true;

    const bool at_line_start = text.cursor.column == 0;
    Remeasured remeasured = remeasure_from_cursor(text, screen, n, !edit_redraws_whole_view(text), cursor_row_mode);
    settle_layout(text, remeasured, n, at_line_start);
    if (at_line_start) redraw_after_line_start_edit(text, screen, offset, false);
    // An insertion can leave fewer lines: a lead byte at its end pairs with
    // the CR after it, and the line that CR ended joins the next one. Rows
    // under the new last line still show what was there.
    if (remeasured.reached_end) clear_rows_below(text, screen, remeasured.next_line);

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

    screen.hide_cursor_bar();
    std::memmove(b + o, b + o + d, length - o - d);
    text.buffer.length = static_cast<std::uint16_t>(length - d);
    editor.flags.modified = true;

    const bool at_line_start = text.cursor.column == 0;
    Remeasured remeasured =
        remeasure_from_cursor(text, screen, -static_cast<int>(d), !edit_redraws_whole_view(text), DrawMode::from_cursor);
    settle_layout(text, remeasured, -static_cast<int>(d), at_line_start);
    if (at_line_start) redraw_after_line_start_edit(text, screen, static_cast<std::uint16_t>(o), tab);
    // Rows under the new last line still show the lines the deletion removed.
    if (remeasured.reached_end) clear_rows_below(text, screen, remeasured.next_line);
    move_cursor_to_offset(text, screen, static_cast<std::uint16_t>(o));
    screen.show_cursor_bar();
}

}  // namespace ruk
