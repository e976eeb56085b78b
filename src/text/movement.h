// Cursor movement over display lines: one character, one line, one page, the
// ends of a line and of the text. One-row steps at the edge of the view scroll
// video memory and draw only the new row; jumps redraw the view.
#pragma once

#include <cstdint>

namespace ruk {

class TextModel;
class Screen;

// One character forward or back, without cursor-bar handling (the editing
// operations call these between their own hide and show).
void char_forward(TextModel& text, Screen& screen);
void char_back(TextModel& text, Screen& screen);

void cursor_right(TextModel& text, Screen& screen);
void cursor_left(TextModel& text, Screen& screen);
void line_up(TextModel& text, Screen& screen);
void line_down(TextModel& text, Screen& screen);
void page_up(TextModel& text, Screen& screen);
void page_down(TextModel& text, Screen& screen);
void line_home(TextModel& text, Screen& screen);
void line_end(TextModel& text, Screen& screen);
void text_top(TextModel& text, Screen& screen);
void text_end(TextModel& text, Screen& screen);

// Moves the cursor, by whole display lines and then within its line, onto
// the character at byte offset `target`; the start of a display line is
// preferred to the place after the last character of the line above.
void move_cursor_to_offset(TextModel& text, Screen& screen, std::uint16_t target);

}  // namespace ruk
