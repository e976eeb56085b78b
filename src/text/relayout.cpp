#include "text/relayout.h"

#include <algorithm>

#include "screen/screen.h"
#include "text/movement.h"
#include "text/redraw.h"
#include "text/shift_jis.h"
#include "text/text_model.h"

namespace ruk {

Remeasured remeasure_from_cursor(TextModel& text, Screen& screen, int shift, bool draw, DrawMode cursor_row_mode) {
    DisplayLineTable& table = text.table;
    const int first = text.cursor.line;
    const int view_end = text.view.top_line + text_rows;
    // Entries past valid_through hold starts of some earlier layout. Inside
    // the view a stop on such an entry could leave a changed row undrawn, so
    // there only current entries count; below the view a wrong stop is
    // harmless, since those lines are measured again when next needed.
    const int known = table.valid_through;
    int i = first;
    unsigned p = table.line_start[static_cast<std::size_t>(i)];
    while (p < text.buffer.length && i <= LastLineIndex) {
        auto index = static_cast<std::size_t>(i);
        if (i != first && (i <= known || i >= view_end) &&
            static_cast<int>(table.line_start[index]) + shift == static_cast<int>(p))
            return {i, false, i <= known};
        unsigned q = p;
        table.line_start[index] = static_cast<std::uint16_t>(p);
        MeasuredLine measured = text.measure_line(static_cast<std::uint16_t>(p));
        p = measured.next_start;
        table.line_chars[index] = static_cast<std::uint8_t>(measured.chars);
        if (draw && i < view_end)
            screen.draw_row(text.bytes() + q, static_cast<int>(p - q), i - text.view.top_line,
                            i == first ? cursor_row_mode : DrawMode::whole_row);
        ++i;
    }
    return {i, p >= text.buffer.length, false};
}

void settle_layout(TextModel& text, const Remeasured& remeasured, int shift, bool at_line_start) {
    DisplayLineTable& table = text.table;
    const bool line_above_kept = !at_line_start || text.cursor.line == 0;
    if (remeasured.reached_end && line_above_kept) {
        // Measured to the end: finish the last line and the sentinel as
        // extend_layout does.
        int last = remeasured.next_line - 1;
        auto index = static_cast<std::size_t>(last);
        table.line_chars[index] = static_cast<std::uint8_t>(table.line_chars[index] + 1);
        table.line_start[index + 1] = text.buffer.length;
        table.line_chars[index + 1] = 0;
        table.valid_through = static_cast<std::int16_t>(last);
        table.line_count = static_cast<std::int16_t>(last + 1);
        return;
    }
    if (remeasured.met_layout && line_above_kept) {
        // The entry after valid_through is the sentinel when the layout had
        // reached the end of the text, and stale otherwise: moving it is right
        // in the one case and harmless in the other.
        int last = std::min(table.valid_through + 1, LineTableEntries - 1);
        for (int k = remeasured.next_line; k <= last; ++k) {
            auto index = static_cast<std::size_t>(k);
            table.line_start[index] = static_cast<std::uint16_t>(table.line_start[index] + shift);
        }
        return;
    }
    table.valid_through = static_cast<std::int16_t>(std::max(0, text.view.top_line - 1));
    text.extend_layout(text.view.top_line + text_rows + 1);
}

void clear_rows_below(const TextModel& text, Screen& screen, int line_count) {
    for (int row = std::max(0, line_count - text.view.top_line); row < text_rows; ++row) screen.clear_row(row);
}

bool edit_redraws_whole_view(const TextModel& text) {
    return text.cursor.column == 0 && text.cursor.line == text.view.top_line && text.view.top_line > 0;
}

void redraw_after_line_start_edit(TextModel& text, Screen& screen, std::uint16_t edit_offset, bool from_above) {
    if (text.cursor.line == text.view.top_line && text.view.top_line > 0) {
        // The line above the view may now end with the edited text: show it.
        text.view.top_line = static_cast<std::int16_t>(text.view.top_line - 1);
        redraw_text_rows(text, screen, RedrawMode::all);
        return;
    }
    // The re-measure drew the rows it measured. When the cursor's line no
    // longer starts where the edit was, its first characters went onto the
    // line above, and those rows were drawn from a stale start: draw again
    // from the row above.
    bool above_changed = text.table.line_start[static_cast<std::size_t>(text.cursor.line)] != edit_offset;
    if (from_above || above_changed) redraw_text_rows(text, screen, RedrawMode::from_above);
}

void move_cursor_to_offset(TextModel& text, Screen& screen, std::uint16_t target) {
    // Every change of the cursor's place here is bracketed by a hide and a
    // show of its own: the bar may be standing at the cursor already (a
    // nested show draws it), and it must be erased where it stands.
    screen.hide_cursor_bar();
    text.locate_cursor();
    screen.show_cursor_bar();
    if (text.cursor.offset == target) return;
    const auto start_of = [&](int line) { return text.table.line_start[static_cast<std::size_t>(line)]; };
    while (text.cursor.line > 0 && target < start_of(text.cursor.line)) line_up(text, screen);
    for (;;) {
        int line = text.cursor.line;
        text.extend_layout(line + 1);
        if (line >= text.table.line_count - 1 || target < start_of(line + 1)) break;
        line_down(text, screen);
        if (text.cursor.line == line) break;  // the view cannot go further
    }
    const std::uint8_t* b = text.bytes();
    unsigned p = start_of(text.cursor.line);
    int chars = text.table.line_chars[static_cast<std::size_t>(text.cursor.line)];
    int column = 0;
    while (p < target && column < chars) {
        p += text.two_byte_at(p) || (b[p] == 0x0D && b[p + 1] == 0x0A) ? 2u : 1u;
        ++column;
    }
    screen.hide_cursor_bar();
    text.cursor.column = static_cast<std::int16_t>(column);
    text.locate_cursor();
    screen.show_cursor_bar();
}

int count_chars_in(const std::uint8_t* bytes, int count) {
    int chars = 0;
    for (int i = 0; i < count; ++chars) {
        bool pair = i + 1 < count && (is_lead_byte(bytes[i]) || (bytes[i] == 0x0D && bytes[i + 1] == 0x0A));
        i += pair ? 2 : 1;
    }
    return chars;
}

}  // namespace ruk
