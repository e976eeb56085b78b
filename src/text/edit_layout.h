// One edit of the text as a value, and what it does to the layout: the
// display-line table brought up to date, the view moved when the edit needs
// it, and the text rows of the screen that no longer show what they should.
// Pure: it reads the buffer and changes only the table and the view; the row
// presenter (view/text_presenter.h) applies the damage to the screen.
#pragma once

#include <cstdint>

#include "text/layout.h"

namespace ruk {

// The bytes at `offset` changed: `removed` bytes that were there are gone and
// `added` bytes now stand there. The buffer already holds the new text.
struct TextEdit {
    std::uint16_t offset = 0;
    std::uint16_t added = 0;
    std::uint16_t removed = 0;
    // The display line the edit was made on (the cursor's) and whether it was
    // made at that line's start, where the line above may take characters.
    std::int16_t line = 0;
    bool at_line_start = false;
    // An edit at the start of the view's top line moves the view back one
    // line, to show the line above: always (typing and deleting), or only
    // when that line took characters (the line cut).
    bool show_line_above_always = true;
    // Where the offset stood in the edit's line before the edit, when the
    // caller knows it (the cursor's x and column): an edit inside the line
    // then measures the line on from there instead of from its start.
    // -1: not known.
    std::int16_t pixel_x = -1;
    std::int16_t column = 0;
};

// The rows of the view an edit changed, in the order the painter applies
// them: first the scroll, then each row drawn or cleared.
struct RowDamage {
    // +1: text rows 0..9 move down into 1..10; -1: rows 1..10 move up into
    // 0..9; 0: no row moves.
    int scroll = 0;
    // How far the view's top_line moved (0 or -1).
    int top_line_change = 0;
    // Bit r: text row r is drawn whole from the table, or cleared.
    std::uint16_t rows_drawn = 0;
    std::uint16_t rows_cleared = 0;
    // A row drawn only from the cursor on (the cursor's own, where nothing
    // left of the cursor changed); -1 for none.
    int row_from_cursor = -1;

    bool operator==(const RowDamage&) const = default;
};

// Brings the table up to date after `edit`: re-measures the display lines
// from the edit's line (from the line above it at a line start) until they
// meet the old layout, at the same index or at another one after a split or
// a join, and moves the old lines below by the bytes and lines the edit added
// or removed. Keeps the table laid out through the line below the view.
// Returns the rows of the view that now show something else.
RowDamage apply_edit(DisplayLineTable& table, TextView& view, const TextBuffer& buffer,
                     const TextEdit& edit);

// Whether the lead byte just before byte offset `offset` begins a character
// of the line that starts at `line_start` (rather than ending one).
bool lead_byte_begins_character(const TextBuffer& buffer, unsigned line_start, unsigned offset);

// Whether the old text ended in a lone lead byte just before the edit, on the
// line that starts at `line_start`: the added bytes take it into their first
// character, so that line changes left of the edit too. Answered at once for
// every other edit.
inline bool follows_lone_lead_byte(const TextBuffer& buffer, unsigned line_start,
                                   const TextEdit& edit) {
    const int old_length = buffer.length - (edit.added - edit.removed);
    return edit.offset != 0 && edit.offset + 2 == old_length &&
           is_lead_byte(buffer.bytes[edit.offset - 1u]) &&
           lead_byte_begins_character(buffer, line_start, edit.offset);
}

}  // namespace ruk
