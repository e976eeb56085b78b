/*
 * Turns one RowDamage into screen calls, with at most one clear or draw for each row after the
 * scroll.
 */
#include "text/row_painter.h"

#include "screen/screen.h"
#include "text/edit_layout.h"
#include "text/redraw.h"
#include "text/text_model.h"

namespace ruk {

void paint_rows(const TextModel& text, Screen& screen, const RowDamage& damage) {
    // Scrolling goes first because the row bits number the rows as they stand afterwards: scroll 1
    // with bit 0 draws the line that came in on top.
    if (damage.scroll > 0) screen.scroll_rows(0);
    if (damage.scroll < 0) screen.scroll_rows(1);
    const int top = text.view.top_line;
    for (int row = 0; row < TextRows; ++row) {
        const unsigned bit = 1u << row;
        if ((damage.rows_cleared & bit) != 0)
            screen.clear_row(row);
        else if ((damage.rows_drawn & bit) != 0)
            draw_display_line(text, screen, top + row, row);
        else if (row == damage.row_from_cursor)
            draw_display_line(text, screen, top + row, row, DrawMode::from_cursor);
    }
}

}  // namespace ruk
