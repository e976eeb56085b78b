/*
 * Splits the view's rows into two bit sets, so that a row is either drawn or cleared.
 */
#include "text/text_change.h"

namespace ruk {

RowDamage whole_view(TextModel& text) {
    const int top = text.view.top_line;
    int end = top + TextRows;
    text.extend_layout(end + 1);
    if (text.table.line_count < end) end = text.table.line_count;
    RowDamage damage;
    for (int row = 0; row < TextRows; ++row) {
        const auto bit = static_cast<std::uint16_t>(1u << row);
        // With the top at 5 and 8 lines laid out, rows 0 to 2 are drawn, the rest cleared.
        if (top + row < end)
            damage.rows_drawn = static_cast<std::uint16_t>(damage.rows_drawn | bit);
        else
            damage.rows_cleared = static_cast<std::uint16_t>(damage.rows_cleared | bit);
    }
    return damage;
}

}  // namespace ruk
