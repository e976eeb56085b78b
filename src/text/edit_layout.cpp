#include "text/edit_layout.h"

#include <algorithm>
#include <array>

#include "platform/screen_geometry.h"

namespace ruk {

namespace {

// What one text row shows: the bytes [start, end) of a display line, or
// nothing (start -1). An end of -1 is not known and equals no other.
struct RowBytes {
    int start = -1;
    int end = -1;
};

using ViewRows = std::array<RowBytes, TextRows>;

// The rows of the view from `top` as the table lays them out. Line 1024 of a
// text that goes on beyond it has no entry after it; with `known_end_from`
// its end is measured only when its bytes lie at or after that offset (before
// the edit, where the text is the old text moved by the edit), else unknown.
ViewRows view_rows(const DisplayLineTable& table, const TextBuffer& buffer, int top, int known_end_from, int delta) {
    ViewRows rows;
    for (int row = 0; row < TextRows; ++row) {
        const int line = top + row;
        if (line >= table.line_count) break;
        const auto index = static_cast<std::size_t>(line);
        RowBytes& r = rows[static_cast<std::size_t>(row)];
        r.start = table.line_start[index];
        if (line < LastLineIndex)
            r.end = table.line_start[index + 1];
        else if (r.start >= known_end_from)
            r.end = r.start + measure_line(buffer, static_cast<std::uint16_t>(r.start + delta)).next_start -
                    (r.start + delta);
    }
    return rows;
}

// Whether a row that showed `was` before the edit shows the same bytes as
// `now`: both empty, the same line before the edit, or an old line after the
// edit moved with the bytes.
bool same_bytes(const RowBytes& now, const RowBytes& was, const TextEdit& edit, int delta) {
    if (now.start < 0 || was.start < 0) return now.start < 0 && was.start < 0;
    if (was.end < 0) return false;
    if (now.end <= edit.offset && now.start == was.start && now.end == was.end) return true;
    return was.start >= edit.offset + edit.removed && now.start == was.start + delta && now.end == was.end + delta;
}

// Relative costs of the painter's steps, for choosing whether to scroll.
constexpr int DrawCost = 8;
constexpr int ClearCost = 2;
constexpr int ScrollCost = 3;

}  // namespace

bool follows_lone_lead_byte(const TextBuffer& buffer, unsigned line_start, const TextEdit& edit) {
    const int delta = edit.added - edit.removed;
    const unsigned o = edit.offset;
    if (o == 0 || static_cast<int>(o) + 2 != buffer.length - delta || !is_lead_byte(buffer.bytes[o - 1])) return false;
    unsigned p = line_start;
    while (p < o - 1) p += buffer.glyph_bytes_at(p);
    return p == o - 1;
}

RowDamage apply_edit(DisplayLineTable& table, TextView& view, const TextBuffer& buffer, const TextEdit& edit) {
    const int delta = edit.added - edit.removed;
    const int edit_end = edit.offset + edit.removed;  // old lines from here on move by delta
    const int top = view.top_line;
    const ViewRows was = view_rows(table, buffer, top, edit_end, delta);
    const auto line_index = static_cast<std::size_t>(edit.line);
    const unsigned old_line_start = table.line_start[line_index];
    const int old_last = table.valid_through;

    // The lines from the edit's line (or the one above it, which may take
    // the first characters of a line that changed at its start) until one
    // starts where an old line started, moved by delta: from there on the
    // old lines follow as before. Measured into a scratch table, so that the
    // old starts stay readable while the new lines are found.
    const int first = edit.at_line_start && edit.line > 0 ? edit.line - 1 : edit.line;
    std::array<std::uint16_t, LineTableEntries> starts;
    std::array<std::uint8_t, LineTableEntries> chars;
    int measured = 0;
    int i = first;
    unsigned p = table.line_start[static_cast<std::size_t>(first)];
    int old_line = first + 1;
    int met = -1;
    bool reached_end = false;
    for (;;) {
        if (p >= buffer.length) {
            reached_end = true;
            break;
        }
        if (i > LastLineIndex) break;
        if (i > first) {
            while (old_line <= old_last &&
                   (table.line_start[static_cast<std::size_t>(old_line)] < edit_end ||
                    table.line_start[static_cast<std::size_t>(old_line)] + delta < static_cast<int>(p)))
                ++old_line;
            if (old_line <= old_last && table.line_start[static_cast<std::size_t>(old_line)] + delta == static_cast<int>(p)) {
                met = old_line;
                break;
            }
            // Past the old layout: enough once the view and the line below it are laid out.
            if (old_line > old_last && i > top + TextRows + 1) break;
        }
        const MeasuredLine line = measure_line(buffer, static_cast<std::uint16_t>(p));
        starts[static_cast<std::size_t>(measured)] = static_cast<std::uint16_t>(p);
        chars[static_cast<std::size_t>(measured)] = static_cast<std::uint8_t>(line.chars);
        ++measured;
        ++i;
        p = line.next_start;
    }

    int last = i - 1;
    if (met >= 0) {
        // The old lines from `met` on (and the entry after the old layout,
        // which is its sentinel when it reached the end of the text and
        // harmless otherwise) move by `lines` indexes; those pushed past the
        // table drop out.
        const int lines = i - met;
        const int through = std::min(old_last + 1, LineTableEntries - 1 - std::max(lines, 0));
        const auto move = [&](int k) {
            const auto source = static_cast<std::size_t>(k);
            const auto target = static_cast<std::size_t>(k + lines);
            table.line_start[target] = static_cast<std::uint16_t>(table.line_start[source] + delta);
            table.line_chars[target] = table.line_chars[source];
        };
        if (lines > 0)
            for (int k = through; k >= met; --k) move(k);
        else
            for (int k = met; k <= through; ++k) move(k);
        last = std::min(old_last + lines, LastLineIndex);
    }
    for (int m = 0; m < measured; ++m) {
        const auto index = static_cast<std::size_t>(first + m);
        table.line_start[index] = starts[static_cast<std::size_t>(m)];
        table.line_chars[index] = chars[static_cast<std::size_t>(m)];
    }
    if (reached_end) {
        // The last line counts the end marker, and the sentinel follows it.
        const auto index = static_cast<std::size_t>(last);
        table.line_chars[index] = static_cast<std::uint8_t>(table.line_chars[index] + 1);
        table.line_start[index + 1] = buffer.length;
        table.line_chars[index + 1] = 0;
    }
    table.valid_through = static_cast<std::int16_t>(last);
    table.line_count = static_cast<std::int16_t>(last + 1);
    if (met >= 0 && i != met) {
        // Lines come up from beyond a full table, and a join can leave the
        // layout short of the line below the view.
        if (i < met && old_last == LastLineIndex) extend_layout(table, buffer, LastLineIndex);
        extend_layout(table, buffer, top + TextRows + 1);
    }

    RowDamage damage;
    if (edit.at_line_start && edit.line == top && top > 0 &&
        (edit.show_line_above_always || table.line_start[line_index] != old_line_start)) {
        view.top_line = static_cast<std::int16_t>(top - 1);
        damage.top_line_change = -1;
    }

    // The rows to draw and clear, without a scroll and with one either way;
    // the cheapest wins.
    const ViewRows now = view_rows(table, buffer, view.top_line, 0, 0);
    const RowDamage unscrolled = damage;
    int best_cost = -1;
    for (int scroll : {0, 1, -1}) {
        RowDamage option = unscrolled;
        option.scroll = scroll;
        int cost = scroll != 0 ? ScrollCost : 0;
        for (int row = 0; row < TextRows; ++row) {
            int shown = row;
            if (scroll > 0 && row > 0) shown = row - 1;
            if (scroll < 0 && row < TextRows - 1) shown = row + 1;
            const RowBytes& wanted = now[static_cast<std::size_t>(row)];
            if (same_bytes(wanted, was[static_cast<std::size_t>(shown)], edit, delta)) continue;
            const auto bit = static_cast<std::uint16_t>(1u << row);
            if (wanted.start < 0) {
                option.rows_cleared = static_cast<std::uint16_t>(option.rows_cleared | bit);
                cost += ClearCost;
            } else {
                option.rows_drawn = static_cast<std::uint16_t>(option.rows_drawn | bit);
                cost += DrawCost;
            }
        }
        if (best_cost < 0 || cost < best_cost) {
            best_cost = cost;
            damage = option;
        }
    }

    // The edit's row, in place and starting where it did, changed only from
    // the edit on: it is drawn from the cursor.
    const int edit_row = edit.line - view.top_line;
    const auto edit_bit = static_cast<std::uint16_t>(1u << edit_row);
    if (damage.scroll == 0 && damage.top_line_change == 0 && !edit.at_line_start && (damage.rows_drawn & edit_bit) != 0 &&
        table.line_start[line_index] == old_line_start &&
        !follows_lone_lead_byte(buffer, old_line_start, edit)) {
        damage.rows_drawn = static_cast<std::uint16_t>(damage.rows_drawn & ~edit_bit);
        damage.row_from_cursor = edit_row;
    }
    return damage;
}

}  // namespace ruk
