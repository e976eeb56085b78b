/*
 * Carries out one step of damage, scroll first, because the row numbers mean places after the
 * scroll.
 */
#include "view/row_painter.h"

#include <bit>

#include "screen/screen.h"
#include "text/edit_layout.h"
#include "text/text_model.h"
#include "view/redraw.h"

namespace ruk {

void paint_rows(const TextModel& text, Screen& screen, const RowDamage& damage, int top_line) {
    if (damage.scroll > 0) screen.scroll_rows(0);
    if (damage.scroll < 0) screen.scroll_rows(1);
    const int top = top_line;
    unsigned rows = damage.rows_drawn | damage.rows_cleared;
    if (damage.row_from_cursor >= 0) rows |= 1u << damage.row_from_cursor;
    // Each pass drops the lowest set bit: binary 1010 paints row 1, then row 3.
    for (; rows != 0; rows &= rows - 1) {
        const int row = std::countr_zero(rows);
        const unsigned bit = 1u << row;
        // For a row named twice, clearing wins, then the whole draw.
        if ((damage.rows_cleared & bit) != 0)
            screen.clear_row(row);
        else if ((damage.rows_drawn & bit) != 0)
            draw_display_line(text, screen, top + row, row);
        else
            draw_display_line(text, screen, top + row, row, DrawMode::from_cursor);
    }
}

}  // namespace ruk
