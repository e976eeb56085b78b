// Cursor movement over display lines: one character, one line, one page, the
// ends of a line and of the text. Each changes the cursor and the view of the
// model and returns what it changed: a one-row step at the edge of the view
// scrolls it and brings in one row, a jump draws the view again.
#pragma once

#include <cstdint>

#include "text/text_change.h"

namespace ruk {

class TextModel;

TextChange cursor_right(TextModel& text);
TextChange cursor_left(TextModel& text);
TextChange line_up(TextModel& text);
TextChange line_down(TextModel& text);
TextChange page_up(TextModel& text);
TextChange page_down(TextModel& text);
TextChange line_home(TextModel& text);
TextChange line_end(TextModel& text);
TextChange text_top(TextModel& text);
TextChange text_end(TextModel& text);

// Moves the cursor, by whole display lines and then within its line, onto
// the character at byte offset `target`; the start of a display line is
// preferred to the place after the last character of the line above.
TextChange move_cursor_to_offset(TextModel& text, std::uint16_t target);

// The cursor and the view put back where a step of the history found them
// (undo and redo): a view other than the present one is drawn whole.
TextChange restore_place(TextModel& text, TextPlace place);

// The same moves as parts of a larger change, adding their steps to
// `change`: the editing operations use them after their byte change.
namespace moves {
void char_forward(TextModel& text, TextChange& change);
void char_back(TextModel& text, TextChange& change);
void line_up(TextModel& text, TextChange& change);
void line_down(TextModel& text, TextChange& change);
void to_offset(TextModel& text, TextChange& change, std::uint16_t target);
}  // namespace moves

}  // namespace ruk
