// Redrawing the text rows of the view from the display-line table.
#pragma once

#include "screen/screen.h"

namespace ruk {

class TextModel;

enum class RedrawMode : int {
    all = 0,          // the whole view
    from_cursor = 1,  // the cursor's row and below
    from_above = 2,   // the row above the cursor's and below
};

void redraw_text_rows(TextModel& text, Screen& screen, RedrawMode mode);

// Draws display line k into text row `row`, whole or from the cursor on.
void draw_display_line(const TextModel& text, Screen& screen, int k, int row,
                       DrawMode mode = DrawMode::whole_row);

}  // namespace ruk
