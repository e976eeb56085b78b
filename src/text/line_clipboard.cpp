// The one-line clipboard: Ctrl+C copies the cursor's display line, Ctrl+D
// cuts it, Ctrl+V inserts it at the start of the cursor's display line.
#include <cstring>

#include "text/edit_layout.h"
#include "text/editing.h"
#include "text/movement.h"
#include "text/text_model.h"

namespace ruk {

LineCopy copy_line(TextModel& text, LineClipboard& clip) {
    // a: the start of the display line below (the end marker's CR on the last
    // line); b: one character back from a, then to the start of its line.
    LineCopy copy;
    copy.moves[0] = line_end(text);
    copy.moves[1] = cursor_right(text);
    const unsigned a = text.column_offset();
    copy.moves[2] = cursor_left(text);
    copy.moves[3] = line_home(text);
    const unsigned b = text.column_offset();
    // [b, a) is one display line, so it always fits with its NUL.
    if (a < b || a - b >= ClipboardSize) return copy;

    clip.clip_length = static_cast<std::uint16_t>(a - b);
    std::memcpy(clip.clip_text, text.bytes() + b, a - b);
    clip.clip_text[a - b] = 0;
    copy.outcome = a == b ? EditOutcome::unchanged : EditOutcome::copied;
    return copy;
}

EditResult cut_copied_line(TextModel& text, const LineClipboard& clip) {
    EditResult result{EditOutcome::unchanged, TextChange::nothing(text)};
    TextChange& change = result.change;
    const unsigned b = text.column_offset();
    const unsigned a = b + clip.clip_length;
    if (clip.clip_length == 0 || a > text.buffer.length - 2u) return result;
    result.outcome = EditOutcome::done;
    change.happened = true;
    text.change_bytes(static_cast<std::uint16_t>(b), a - b, {});
    // The text that followed may now fit onto the end of the line above; on
    // the top row the view moves back one line to show it only then.
    TextEdit edit;
    edit.offset = static_cast<std::uint16_t>(b);
    edit.removed = static_cast<std::uint16_t>(a - b);
    edit.line = text.cursor.line;
    edit.at_line_start = true;
    edit.show_line_above_always = false;
    change.add(text, apply_edit(text.table, text.view, text.buffer, edit));
    moves::to_offset(text, change, static_cast<std::uint16_t>(b));
    change.finish(text);
    return result;
}

EditResult paste_line(TextModel& text, const LineClipboard& clip) {
    if (clip.clip_length == 0) {
        return EditResult{EditOutcome::unchanged, TextChange::nothing(text)};
    }
    // By length, not up to a NUL: a line may hold NUL bytes.
    return insert_bytes_at_cursor(text, clip.clip_text, clip.clip_length);
}

}  // namespace ruk
