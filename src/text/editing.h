// Editing at the cursor: insertion and deletion of bytes and the one-line
// clipboard. Each is the same path: the bytes change, apply_edit brings the
// layout up to date and returns the rows it changed, paint_rows draws them,
// and the cursor moves onto its new place.
#pragma once

#include <cstdint>

namespace ruk {

class TextModel;
class Screen;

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

// Inserts `count` bytes (which may hold NUL bytes) at the cursor, or refuses
// them whole when the document would pass 16,000 bytes or the cursor would
// end past display line 1024 (text/table_limit.h). The cursor ends just
// after the inserted bytes.
EditOutcome insert_bytes_at_cursor(TextModel& text, Screen& screen, const std::uint8_t* bytes,
                                   int count);
// The same for a NUL-terminated Shift-JIS string.
EditOutcome insert_at_cursor(TextModel& text, Screen& screen, const std::uint8_t* s);
// Deletes k characters at the cursor (a two-byte character and CR LF count
// once); nothing when that would reach into the end marker.
EditOutcome delete_at_cursor(TextModel& text, Screen& screen, int k);
// Backspace: the character before the cursor; nothing at the start of the text.
EditOutcome delete_before_cursor(TextModel& text, Screen& screen);
// Ctrl+C (copy_only) and Ctrl+D: the cursor's display line into the clipboard,
// and for Ctrl+D out of the text (done; copied for Ctrl+C, unchanged for an
// empty line).
EditOutcome clip_line(TextModel& text, Screen& screen, LineClipboard& clipboard, bool copy_only);
// Ctrl+V: the clipboard inserted at the start of the cursor's display line.
EditOutcome paste_line(TextModel& text, Screen& screen, const LineClipboard& clipboard);

}  // namespace ruk
