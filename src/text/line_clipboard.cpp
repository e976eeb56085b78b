// The one-line clipboard: Ctrl+C copies the cursor's display line, Ctrl+D
// cuts it, Ctrl+V inserts it at the start of the cursor's display line. A
// copied or cut line is offered to the host's desktop clipboard as well.
#include <cstring>

#include "app/editor.h"
#include "text/editing.h"
#include "text/movement.h"
#include "text/redraw.h"
#include "text/relayout.h"

namespace ruk {

void clip_line(Editor& editor, bool copy_only) {
    TextModel& text = editor.text;
    Screen& screen = editor.screen;
    // a: the start of the display line below (the end marker's CR on the last
    // line); b: one character back from a, then to the start of its line.
    line_end(text, screen);
    cursor_right(text, screen);
    const unsigned a = text.column_offset();
    screen.hide_cursor_bar();
    char_back(text, screen);
    screen.show_cursor_bar();
    line_home(text, screen);
    const unsigned b = text.column_offset();
    // [b, a) is one display line, so it always fits with its NUL.
    if (a < b || a - b >= ClipboardSize) return;

    LineClipboard& clip = editor.clipboard;
    clip.clip_length = static_cast<std::uint16_t>(a - b);
    std::memcpy(clip.clip_text, text.bytes() + b, a - b);
    clip.clip_text[a - b] = 0;
    if (a > b) editor.platform.offer_clipboard_line(clip.clip_text, clip.clip_length);
    if (copy_only || a == b) return;

    std::uint8_t* bytes = text.bytes();
    editor.text.history.record(static_cast<std::uint16_t>(b), {bytes + b, a - b}, {}, text.place());
    std::memmove(bytes + b, bytes + a, text.buffer.length - a);
    text.buffer.length = static_cast<std::uint16_t>(text.buffer.length - (a - b));
    editor.flags.modified = true;
    // The text that followed may now fit onto the end of the line above. On
    // the top row that line is off the view, so it is measured too, and when
    // it took characters the view moves back one line to show them.
    const int top = text.view.top_line;
    const bool on_top_row = text.cursor.line == top && top > 0;
    text.table.valid_through = static_cast<std::int16_t>(on_top_row ? top - 1 : top);
    text.extend_layout(top + text_rows + 1);
    const bool above_changed = text.table.line_start[static_cast<std::size_t>(text.cursor.line)] != b;
    if (on_top_row && above_changed) {
        text.view.top_line = static_cast<std::int16_t>(top - 1);
        redraw_text_rows(text, screen, RedrawMode::all);
    } else {
        redraw_text_rows(text, screen, above_changed ? RedrawMode::from_above : RedrawMode::from_cursor);
    }
    screen.hide_cursor_bar();
    move_cursor_to_offset(text, screen, static_cast<std::uint16_t>(b));
    screen.show_cursor_bar();
}

void paste_line(Editor& editor) {
    LineClipboard& clip = editor.clipboard;
    if (clip.clip_length == 0) return;
    line_home(editor.text, editor.screen);
    // By length, not up to a NUL: a line may hold NUL bytes.
    insert_bytes_at_cursor(editor, clip.clip_text, clip.clip_length);
}

}  // namespace ruk
