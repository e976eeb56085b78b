// The incremental re-layout shared by insertion and deletion: re-measure the
// display lines from the cursor's until they meet the old layout, bring the
// table up to date around the view, redraw what an edit at a line start can
// change, and put the cursor on a byte offset.
#pragma once

#include <cstdint>

#include "screen/screen.h"

namespace ruk {

class TextModel;

struct Remeasured {
    int next_line;     // the index after the last display line measured
    bool reached_end;  // the loop stopped at the end of the text
    bool met_layout;   // it stopped on a current entry of the old layout
};

// The text has just changed at the cursor by `shift` bytes (positive for an
// insertion, negative for a deletion). Measures the display lines from the
// cursor's line until a line starts where it started before, moved by
// `shift`; with `draw` each measured visible line is drawn, the cursor's row
// only from the cursor on (`cursor_row_mode` from_cursor) or whole. Writes no
// entry past the table.
Remeasured remeasure_from_cursor(TextModel& text, Screen& screen, int shift, bool draw, DrawMode cursor_row_mode);

// Blanks the text rows under the last of `line_count` display lines, which
// an edit that ended the text with fewer lines left showing old lines.
void clear_rows_below(const TextModel& text, Screen& screen, int line_count);

// Whether an edit at the cursor leaves the rows to redraw_after_line_start_edit
// instead of drawing them as it measures: at column 0 of the top row below
// the text's first line, where the whole view is drawn again.
bool edit_redraws_whole_view(const TextModel& text);

// Brings the table up to date after the re-measure. When that reached the
// end of the text, the sentinel follows its last line; when it met the old
// layout, the lines below are the old ones moved by `shift` and their starts
// are moved. Otherwise, and when the edit was at a line start (which may
// change the line above), the table is marked stale from the line above the
// view and laid out again through the line below it.
void settle_layout(TextModel& text, const Remeasured& remeasured, int shift, bool at_line_start);

// The redraw after an edit at column 0, whose text may have moved onto the
// end of the display line above. On the top row the view moves back one line
// and is drawn whole; below it the rows from the one above the cursor's are
// drawn again when the line above changed, or when `from_above` asks for it.
// `edit_offset` is where the cursor's line started before the edit.
void redraw_after_line_start_edit(TextModel& text, Screen& screen, std::uint16_t edit_offset, bool from_above);

// Moves the cursor, by whole display lines and then within its line, onto
// the character at byte offset `target`; the start of a display line is
// preferred to the place after the last character of the line above.
void move_cursor_to_offset(TextModel& text, Screen& screen, std::uint16_t target);

// Characters in `count` bytes, as count_chars counts them.
int count_chars_in(const std::uint8_t* bytes, int count);

}  // namespace ruk
