// The keys the command loop leaves to the text, and the editing commands as
// the editor carries them out: an edit refused at the capacity shows the
// limit message on the status row until a key is pressed.
#pragma once

#include <cstdint>

#include "text/editing.h"

namespace ruk {

class Editor;

// A key the command loop does not bind: an edit, or the romaji composition.
void handle_text_key(Editor& editor, std::uint8_t ch);
// Delete: the character at the cursor, as Backspace deletes the one before
// it; nothing at the end marker.
void delete_char_at_cursor(Editor& editor);
// Inserts a NUL-terminated Shift-JIS string at the cursor, or `count` bytes
// that may hold NUL bytes; refused whole, with the limit message, when the
// document would pass 16,000 bytes or the cursor would go past display line
// 1024.
void insert_at_cursor(Editor& editor, const std::uint8_t* s);
EditOutcome insert_bytes_at_cursor(Editor& editor, const std::uint8_t* bytes, int count);
// keys::Paste: the platform's pasted text inserted at the cursor in one
// insertion, whatever the kana mode. What the text's bytes cannot take is
// left off (never half a character) with the limit message; a paste that
// would take the cursor past display line 1024 is refused whole with it.
// Characters that had no
// Shift-JIS form are counted on the status row.
void insert_pasted_text(Editor& editor);
// Ctrl+C (copy_only) and Ctrl+D, which offer a copied or cut line to the
// host's desktop clipboard as well; Ctrl+V.
void clip_line(Editor& editor, bool copy_only);
void paste_line(Editor& editor);
// The composition that begins with `first`, and the conversion of the
// editor's composition line, on the editor's keys, screen and dictionary.
void compose_input(Editor& editor, std::uint8_t first);
std::uint8_t convert_reading(Editor& editor, const std::uint8_t* trailing = nullptr);
// The limit message on the status row, until a key is pressed.
void show_limit_message(Editor& editor);

}  // namespace ruk
