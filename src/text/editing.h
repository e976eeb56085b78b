// Editing at the cursor: insertion and deletion of bytes and the one-line
// clipboard. Each is the same path: TextModel::change_bytes changes the
// bytes, apply_edit brings the layout up to date and says which rows changed,
// and the cursor moves onto its new place; the result says what changed, for
// the presenter to draw.
#pragma once

#include <cstdint>

#include "text/text_change.h"

namespace ruk {

class TextModel;

inline constexpr int ClipboardSize = 80;

// One display line, byte for byte (with its CR LF when it ends a logical
// line), and a NUL after it.
struct LineClipboard {
    std::uint8_t clip_text[ClipboardSize] = {};
    std::uint16_t clip_length = 0;
};

enum class EditOutcome : int {
    done = 0,                   // the text changed
    unchanged = 1,              // nothing to do (nothing to insert, delete or cut)
    refused_at_capacity = 2,    // the document would pass TextCapacity bytes
    copied = 3,                 // a line was copied to the clipboard, the text unchanged
    refused_at_line_limit = 4,  // the cursor would go past the display-line table's last line
};

// What an edit did: its outcome, and what it changed for the presenter.
struct EditResult {
    EditOutcome outcome = EditOutcome::unchanged;
    TextChange change;
};

// Inserts `count` bytes (which may hold NUL bytes) at the cursor, or refuses
// them whole when the document would pass 16,000 bytes or the cursor would
// end past display line 1024 (text/table_limit.h). The cursor ends just
// after the inserted bytes.
EditResult insert_bytes_at_cursor(TextModel& text, const std::uint8_t* bytes, int count);
// The same for a NUL-terminated Shift-JIS string.
EditResult insert_at_cursor(TextModel& text, const std::uint8_t* s);
// Deletes k characters at the cursor (a two-byte character and CR LF count
// once); nothing when that would reach into the end marker.
EditResult delete_at_cursor(TextModel& text, int k);
// Backspace: the character before the cursor; nothing at the start of the text.
EditResult delete_before_cursor(TextModel& text);
// Ctrl+C and the first part of Ctrl+D: the cursor goes to the start of its
// display line (by its end and the start of the line below, as the keys
// would take it) and the line goes into the clipboard: copied, or unchanged
// for an empty line. `moves` are the moves' own changes, in order.
struct LineCopy {
    EditOutcome outcome = EditOutcome::unchanged;
    TextChange moves[4];
};
LineCopy copy_line(TextModel& text, LineClipboard& clipboard);
// The rest of Ctrl+D: the clipboard's line, just copied from the start of
// the cursor's display line, out of the text (done).
EditResult cut_copied_line(TextModel& text, const LineClipboard& clipboard);
// Ctrl+V, after line_home: the clipboard inserted at the start of the
// cursor's display line.
EditResult paste_line(TextModel& text, const LineClipboard& clipboard);

}  // namespace ruk
