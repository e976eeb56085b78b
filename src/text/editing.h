// Editing: the keys that change the text, insertion and deletion at the
// cursor with their incremental re-layout, and the one-line clipboard.
#pragma once

#include <cstdint>

namespace ruk {

class Editor;

inline constexpr int ClipboardSize = 80;

// One display line, byte for byte (with its CR LF when it ends a logical
// line), and a NUL after it.
struct LineClipboard {
    std::uint8_t clip_text[ClipboardSize] = {};
    std::uint16_t clip_length = 0;
};

// A key the command loop does not bind: an edit, or the romaji composition.
void handle_text_key(Editor& editor, std::uint8_t ch);
// Delete: the character at the cursor, as Backspace deletes the one before
// it; nothing at the end marker.
void delete_char_at_cursor(Editor& editor);
// Inserts a NUL-terminated Shift-JIS string at the cursor; refuses it whole,
// with the limit message, when the document would pass 16,000 bytes. The
// cursor ends just after the inserted text.
void insert_at_cursor(Editor& editor, const std::uint8_t* s);
// The same for `count` bytes that may hold NUL bytes (a pasted line).
void insert_bytes_at_cursor(Editor& editor, const std::uint8_t* bytes, int count);
// keys::Paste: the platform's pasted text inserted at the cursor in one
// insertion, whatever the kana mode. What the text cannot take is left off
// (never half a character) with the limit message; characters that had no
// Shift-JIS form are counted on the status row.
void insert_pasted_text(Editor& editor);
// Deletes k characters at the cursor (a two-byte character and CR LF count
// once); nothing when that would reach into the end marker.
void delete_at_cursor(Editor& editor, int k);
// The capacity message on the status row, until a key is pressed.
void show_limit_message(Editor& editor);
// Ctrl+C (copy_only) and Ctrl+D: the cursor's display line into the clipboard.
void clip_line(Editor& editor, bool copy_only);
// Ctrl+V: the clipboard inserted at the start of the cursor's display line.
void paste_line(Editor& editor);

}  // namespace ruk
