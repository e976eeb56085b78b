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
    // Display lines the edit added (negative: removed) above the meeting:
    // the line at next_line is the old line at next_line - line_shift.
    int line_shift = 0;
    // For a meeting further down (line_shift 1 or 2), the old entries of the
    // lines next_line - line_shift onward that the re-measure overwrote.
    std::uint16_t overwritten_start[2] = {0, 0};
    std::uint8_t overwritten_chars[2] = {0, 0};
};

// The text has just changed at the cursor by `shift` bytes (positive for an
// insertion, negative for a deletion). Measures the display lines from the
// cursor's line until a line starts where it started before, moved by
// `shift`, at the same index or, after a split or a join, up to two indexes
// further on or back; with `draw` each measured visible line is drawn, the
// cursor's row only from the cursor on (`cursor_row_mode` from_cursor) or
// whole. Writes no entry past the table.
Remeasured remeasure_from_cursor(TextModel& text, Screen& screen, int shift, bool draw, DrawMode cursor_row_mode);

// Whether an edit at the cursor leaves the rows to redraw_after_line_start_edit
// instead of drawing them as it measures: at column 0 of the top row below
// the text's first line, where the whole view is drawn again.
bool edit_redraws_whole_view(const TextModel& text);

// Brings the table up to date after the re-measure. When that reached the
// end of the text, the sentinel follows its last line; when it met the old
// layout, the lines below are the old ones moved by `shift` bytes and by the
// lines the edit added or removed. Otherwise, and when an edit at a line start
// changed the line above, the table is marked stale from the line above the
// view and laid out again through the line below it. True when the lines
// below were taken over from the old layout at another index.
bool settle_layout(TextModel& text, const Remeasured& remeasured, int shift, bool at_line_start);

// After a re-measure that met the old layout at another index, the visible
// rows below the meeting show other lines: draws them from the settled table
// and clears the rows under a last line that moved up. When the table took
// the old lines over (`taken_over`, from settle_layout), one line up or down,
// and the meeting is high in the view, the rows below are moved on the
// screen instead, and the rows above them drawn again.
void draw_moved_rows(TextModel& text, Screen& screen, const Remeasured& remeasured, bool taken_over);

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
