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
    // An old start at or after the edited bytes begins the same text as the
    // new start it moves to; one before them does not, so a meeting at
    // another index is taken only there.
    const int edit_end = text.cursor.offset + std::max(0, -shift);
    const auto moves_to = [&](int old_start, unsigned p) {
        return old_start >= edit_end && old_start + shift == static_cast<int>(p);
    };
    // The old entries of the two lines measured last, which the loop has
    // overwritten: after a split the new line meets an old one further up.
    int old_back1 = -1;
    int old_back2 = -1;
    std::uint8_t chars_back1 = 0;
    std::uint8_t chars_back2 = 0;
    const auto met_further_down = [&](int at, int lines) {
        Remeasured met{at, false, true, lines};
        met.overwritten_start[0] = static_cast<std::uint16_t>(lines == 1 ? old_back1 : old_back2);
        met.overwritten_chars[0] = lines == 1 ? chars_back1 : chars_back2;
        met.overwritten_start[1] = static_cast<std::uint16_t>(old_back1);
        met.overwritten_chars[1] = chars_back1;
        return met;
    };
    int i = first;
    unsigned p = table.line_start[static_cast<std::size_t>(i)];
    while (p < text.buffer.length && i <= LastLineIndex) {
        auto index = static_cast<std::size_t>(i);
        if (i != first) {
            if ((i <= known || i >= view_end) && static_cast<int>(table.line_start[index]) + shift == static_cast<int>(p))
                return {i, false, i <= known, 0};
            if (i - 1 <= known && moves_to(old_back1, p)) return met_further_down(i, 1);
            if (i - 2 <= known && moves_to(old_back2, p)) return met_further_down(i, 2);
            // After a join the new line meets an old one further down.
            for (int back = 1; back <= 2; ++back)
                if (i + back <= known && moves_to(table.line_start[index + static_cast<std::size_t>(back)], p))
                    return {i, false, true, -back};
        }
        old_back2 = old_back1;
        old_back1 = table.line_start[index];
        chars_back2 = chars_back1;
        chars_back1 = table.line_chars[index];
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
    return {i, p >= text.buffer.length, false, 0};
}

namespace {

// Whether an edit at the start of the cursor's line left the line above as
// it was: it still ends where the cursor's line starts (a line ending in CR
// LF always does; a wrapped one may now take the first characters).
bool line_above_unchanged(const TextModel& text) {
    const int line = text.cursor.line;
    if (line == 0) return true;
    const auto& starts = text.table.line_start;
    auto above = static_cast<std::size_t>(line - 1);
    return text.measure_line(starts[above]).next_start == starts[above + 1];
}

// The re-measure met the old layout at another index: the old lines from the
// meeting on move by `lines` indexes and `shift` bytes. Lines pushed past
// LastLineIndex drop out of the table; when lines come up from beyond it,
// the end of the table is measured again.
void move_old_lines(TextModel& text, const Remeasured& remeasured, int shift) {
    DisplayLineTable& table = text.table;
    const int lines = remeasured.line_shift;
    const int old_last = table.valid_through;
    const int from = remeasured.next_line - lines;
    // Through the entry after valid_through (the sentinel when the layout had
    // reached the end of the text), as far as the table holds the moved ones.
    const int through = std::min(old_last + 1, LineTableEntries - 1 - std::max(lines, 0));
    const auto move = [&](int k) {
        auto source = static_cast<std::size_t>(k);
        auto target = static_cast<std::size_t>(k + lines);
        table.line_start[target] = static_cast<std::uint16_t>(table.line_start[source] + shift);
        table.line_chars[target] = table.line_chars[source];
    };
    if (lines > 0) {
        for (int k = through; k >= remeasured.next_line; --k) move(k);
        // The lines the re-measure wrote over come from its copies.
        for (int m = 0; m < lines; ++m) {
            auto target = static_cast<std::size_t>(from + m + lines);
            if (target >= LineTableEntries) break;
            table.line_start[target] = static_cast<std::uint16_t>(remeasured.overwritten_start[m] + shift);
            table.line_chars[target] = remeasured.overwritten_chars[m];
        }
    } else
        for (int k = from; k <= through; ++k) move(k);
    const int new_last = std::min(old_last + lines, LastLineIndex);
    table.valid_through = static_cast<std::int16_t>(new_last);
    table.line_count = static_cast<std::int16_t>(new_last + 1);
    if (lines < 0 && old_last == LastLineIndex) text.extend_layout(LastLineIndex);
    text.extend_layout(text.view.top_line + text_rows + 1);
}

}  // namespace

bool settle_layout(TextModel& text, const Remeasured& remeasured, int shift, bool at_line_start) {
    DisplayLineTable& table = text.table;
    const bool line_above_kept = !at_line_start || line_above_unchanged(text);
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
        return false;
    }
    if (remeasured.met_layout && line_above_kept && remeasured.line_shift != 0) {
        move_old_lines(text, remeasured, shift);
        return true;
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
        return false;
    }
    table.valid_through = static_cast<std::int16_t>(std::max(0, text.view.top_line - 1));
    text.extend_layout(text.view.top_line + text_rows + 1);
    return false;
}

void draw_moved_rows(TextModel& text, Screen& screen, const Remeasured& remeasured, bool taken_over) {
    const int lines = remeasured.line_shift;
    if (!remeasured.met_layout || lines == 0) return;
    const DisplayLineTable& table = text.table;
    const int top = text.view.top_line;
    const int first_moved = remeasured.next_line - top;
    if (first_moved >= text_rows) return;
    const auto draw_line = [&](int row) {
        int i = top + row;
        if (i < table.line_count)
            screen.draw_row(text.bytes() + table.line_start[static_cast<std::size_t>(i)], text.line_byte_count(i), row,
                            DrawMode::whole_row);
        else
            screen.clear_row(row);
    };
    // The rows from first_moved down still show the old lines there, which
    // are the new lines one row further down (or up). Moving all rows by one
    // brings them into place; the rows above them, which the re-measure drew
    // or which moved off their place, and the row that comes in are drawn.
    // That is fewer rows when the meeting is in the upper half of the view.
    if (taken_over && (lines == 1 || lines == -1) && 2 * first_moved < text_rows - 1) {
        screen.scroll_rows(lines > 0 ? 0 : 1);
        const int drawn_through = lines > 0 ? first_moved : first_moved - 1;
        for (int row = 0; row <= drawn_through; ++row) draw_line(row);
        if (lines < 0) draw_line(text_rows - 1);
        return;
    }
    for (int row = first_moved; row < text_rows; ++row)
        if (top + row < table.line_count || lines < 0) draw_line(row);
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
