// The one-line clipboard: Ctrl+C copies the cursor's display line, Ctrl+D
// cuts it, Ctrl+V inserts it at the start of the cursor's display line.
#include <cstring>

#include "screen/screen.h"
#include "text/edit_layout.h"
#include "text/editing.h"
#include "text/movement.h"
#include "text/row_painter.h"
#include "text/text_model.h"

namespace ruk {

EditOutcome clip_line(TextModel& text, Screen& screen, LineClipboard& clip, bool copy_only) {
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
    if (a < b || a - b >= ClipboardSize) return EditOutcome::unchanged;

    clip.clip_length = static_cast<std::uint16_t>(a - b);
    std::memcpy(clip.clip_text, text.bytes() + b, a - b);
    clip.clip_text[a - b] = 0;
    if (copy_only || a == b) return a == b ? EditOutcome::unchanged : EditOutcome::copied;

    screen.hide_cursor_bar();
    std::uint8_t* bytes = text.bytes();
    text.history.record(static_cast<std::uint16_t>(b), {bytes + b, a - b}, {}, text.place());
    std::memmove(bytes + b, bytes + a, text.buffer.length - a);
    text.buffer.length = static_cast<std::uint16_t>(text.buffer.length - (a - b));
    text.modified = true;
    // The text that followed may now fit onto the end of the line above; on
    // the top row the view moves back one line to show it only then.
    TextEdit edit;
    edit.offset = static_cast<std::uint16_t>(b);
    edit.removed = static_cast<std::uint16_t>(a - b);
    edit.line = text.cursor.line;
    edit.at_line_start = true;
    edit.show_line_above_always = false;
    paint_rows(text, screen, apply_edit(text.table, text.view, text.buffer, edit));
    move_cursor_to_offset(text, screen, static_cast<std::uint16_t>(b));
    screen.show_cursor_bar();
    return EditOutcome::done;
}

EditOutcome paste_line(TextModel& text, Screen& screen, const LineClipboard& clip) {
    if (clip.clip_length == 0) return EditOutcome::unchanged;
    line_home(text, screen);
    // By length, not up to a NUL: a line may hold NUL bytes.
    return insert_bytes_at_cursor(text, screen, clip.clip_text, clip.clip_length);
}

}  // namespace ruk
