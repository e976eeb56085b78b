// Redrawing the text rows of the view from the display-line table.
#pragma once

namespace ruk {

class TextModel;
class Screen;

enum class RedrawMode : int {
    all = 0,           // the whole view
    from_cursor = 1,   // the cursor's row and below
    from_above = 2,    // the row above the cursor's and below
};

void redraw_text_rows(TextModel& text, Screen& screen, RedrawMode mode);

// Draws display line k into text row r, whole.
void draw_display_line(TextModel& text, Screen& screen, int k, int row);

}  // namespace ruk
