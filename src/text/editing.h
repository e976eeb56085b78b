// Editing: the keys that change the text, insertion and deletion at the
// cursor with their incremental re-layout, and the one-line clipboard.
#pragma once

#include <cstdint>

namespace ruk {

class Editor;

inline constexpr int ClipboardSize = 80;

struct LineClipboard {
    std::uint8_t clip_text[ClipboardSize] = {};
    std::uint16_t clip_length = 0;
};

// A key the command loop does not bind: an edit, or the romaji composition.
void handle_text_key(Editor& editor, std::uint8_t ch);
// Inserts a NUL-terminated Shift-JIS string at the cursor; refuses it whole,
// with the limit message, when the document would pass 16,000 bytes.
void insert_at_cursor(Editor& editor, const std::uint8_t* s);
// Deletes k characters at the cursor (a two-byte character and CR LF count once).
void delete_at_cursor(Editor& editor, int k);
void show_limit_message(Editor& editor);
void clip_line(Editor& editor, bool copy_only);
void paste_line(Editor& editor);

}  // namespace ruk
