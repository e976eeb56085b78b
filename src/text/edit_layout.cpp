#include "text/edit_layout.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/screen_geometry.h"

namespace ruk {

namespace {

// What one text row shows: the bytes [start, end) of a display line, or
// nothing (start -1). An end of -1 is not known and equals no other.
struct RowBytes {
    int start;
    int end;
};

using ViewRows = std::array<RowBytes, TextRows>;

// The rows of the view from `top` as the table lays them out. Line 1024 of a
// text that goes on beyond it has no entry after it; with `known_end_from`
// its end is measured only when its bytes lie at or after that offset (before
// the edit, where the text is the old text moved by the edit), else unknown.
ViewRows view_rows(const DisplayLineTable& table, const TextBuffer& buffer, int top,
                   int known_end_from, int delta) {
    ViewRows rows;
    for (int row = 0; row < TextRows; ++row) {
        const int line = top + row;
        RowBytes& r = rows[static_cast<std::size_t>(row)];
        r = RowBytes{-1, -1};
        if (line >= table.line_count) continue;
        const auto index = static_cast<std::size_t>(line);
        r.start = table.line_start[index];
        if (line < LastLineIndex)
            r.end = table.line_start[index + 1];
        else if (r.start >= known_end_from)
            r.end = r.start +
                    measure_line(buffer, static_cast<std::uint16_t>(r.start + delta)).next_start -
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
    return was.start >= edit.offset + edit.removed && now.start == was.start + delta &&
           now.end == was.end + delta;
}

// Relative costs of the painter's steps, for choosing whether to scroll.
constexpr int DrawCost = 8;
constexpr int ClearCost = 2;
constexpr int ScrollCost = 3;

// The damage of an edit that moved lines by index or moved the view: every
// row compared, without a scroll and with one either way; the cheapest
// wins. A scroll draws at least one row too, so it is weighed only when more
// than one row changed.
RowDamage view_damage(const DisplayLineTable& table, TextView& view, const TextBuffer& buffer,
                      const TextEdit& edit, const ViewRows& was, std::size_t line_index,
                      unsigned old_line_start) {
    const int delta = edit.added - edit.removed;
    const int top = view.top_line;
    RowDamage damage;
    if (edit.at_line_start && edit.line == top && top > 0 &&
        (edit.show_line_above_always || table.line_start[line_index] != old_line_start)) {
        view.top_line = static_cast<std::int16_t>(top - 1);
        damage.top_line_change = -1;
    }
    const ViewRows now = view_rows(table, buffer, view.top_line, 0, 0);
    const RowDamage unscrolled = damage;
    int best_cost = -1;
    for (int scroll : {0, 1, -1}) {
        if (scroll != 0 && best_cost <= DrawCost) break;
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

    return damage;
}

// The old starts of entries from..through moved by the bytes the edit added
// or removed, where no line moved by index. In blocks of 64 entries, loops
// the compiler makes wide; the last block may pass `through` into entries
// that hold no layout (they are measured again before they are read).
void move_starts(DisplayLineTable& table, int from, int through, int delta) {
    constexpr int Block = 64;
    const auto moved = static_cast<std::uint16_t>(delta);
    std::uint16_t* starts = table.line_start.data();
    int k = from;
    for (; k <= through && k + Block <= LineTableEntries; k += Block)
        for (int j = 0; j < Block; ++j)
            starts[k + j] = static_cast<std::uint16_t>(starts[k + j] + moved);
    for (; k <= through; ++k) starts[k] = static_cast<std::uint16_t>(starts[k] + moved);
}

// The edit's row, in place and starting where it did, changed only from the
// edit on: it is drawn from the cursor.
void draw_edit_row_from_cursor(RowDamage& damage, const DisplayLineTable& table,
                               const TextView& view, const TextEdit& edit, unsigned old_line_start,
                               bool after_lone_lead) {
    const int edit_row = edit.line - view.top_line;
    const auto edit_bit = static_cast<std::uint16_t>(1u << edit_row);
    if (damage.scroll == 0 && damage.top_line_change == 0 && !edit.at_line_start &&
        (damage.rows_drawn & edit_bit) != 0 &&
        table.line_start[static_cast<std::size_t>(edit.line)] == old_line_start &&
        !after_lone_lead) {
        damage.rows_drawn = static_cast<std::uint16_t>(damage.rows_drawn & ~edit_bit);
        damage.row_from_cursor = edit_row;
    }
}

}  // namespace

bool lead_byte_begins_character(const TextBuffer& buffer, unsigned line_start, unsigned offset) {
    // A byte outside the lead range always ends a character, so the run of
    // lead-range bytes that ends at offset - 1 pairs up from its first byte:
    // offset - 1 begins a character when the run is odd.
    const unsigned o = offset;
    unsigned run = 0;
    while (o - 1 - run > line_start && is_lead_byte(buffer.bytes[o - 2 - run])) ++run;
    return run % 2 == 0;
}

RowDamage apply_edit(DisplayLineTable& table, TextView& view, const TextBuffer& buffer,
                     const TextEdit& edit) {
    const int delta = edit.added - edit.removed;
    const int edit_end = edit.offset + edit.removed;  // old lines from here on move by delta
    const int top = view.top_line;
    const auto line_index = static_cast<std::size_t>(edit.line);
    const unsigned old_line_start = table.line_start[line_index];
    const int old_last = table.valid_through;

    // The lines from the edit's line (or the one above it, which may take
    // the first characters of a line that changed at its start) until one
    // starts where an old line started, moved by delta: from there on the
    // old lines follow as before.
    const int first = edit.at_line_start && edit.line > 0 ? edit.line - 1 : edit.line;
    const bool view_may_move = edit.at_line_start && edit.line == top && top > 0;
    // Inside the line, where the bytes before the edit stay as they were,
    // the measure of the edit's line takes up from the edit's place.
    const bool after_lone_lead = follows_lone_lead_byte(buffer, old_line_start, edit);
    const bool from_edit_place =
        edit.pixel_x >= 0 && first == edit.line && !edit.at_line_start && !after_lone_lead;
    MeasuredLine first_line{};
    bool first_measured = false;
    const auto measure_first = [&] {
        if (first_measured) return first_line;
        const auto start = table.line_start[static_cast<std::size_t>(first)];
        if (from_edit_place) {
            first_line =
                measure_line_from(buffer, LinePlace{edit.offset, edit.pixel_x, edit.column});
            assert(first_line.next_start == measure_line(buffer, start).next_start &&
                   first_line.chars == measure_line(buffer, start).chars);
        } else {
            first_line = measure_line(buffer, start);
        }
        first_measured = true;
        return first_line;
    };

    // The common edit: its own line, measured again, still ends where the
    // old one ended (moved by the edit) and the view stays, so that only
    // that line changed and every line below keeps its index.
    if (first == edit.line && !view_may_move && edit.line < old_last &&
        table.line_start[line_index + 1] >= edit_end) {
        const MeasuredLine line = measure_first();
        const int old_next = table.line_start[line_index + 1];
        if (line.next_start == old_next + delta) {
            RowDamage damage;
            const int row = edit.line - top;
            if (row >= 0 && row < TextRows &&
                !same_bytes(RowBytes{static_cast<int>(old_line_start), line.next_start},
                            RowBytes{static_cast<int>(old_line_start), old_next}, edit, delta))
                damage.rows_drawn = static_cast<std::uint16_t>(1u << row);
            table.line_chars[line_index] = static_cast<std::uint8_t>(line.chars);
            move_starts(table, edit.line + 1, std::min(old_last + 1, LineTableEntries - 1), delta);
            table.valid_through = static_cast<std::int16_t>(old_last);
            table.line_count = static_cast<std::int16_t>(old_last + 1);
            draw_edit_row_from_cursor(damage, table, view, edit, old_line_start, after_lone_lead);
            return damage;
        }
    }

    // Otherwise measured into a scratch table, so that the old starts stay
    // readable while the new lines are found.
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
                    table.line_start[static_cast<std::size_t>(old_line)] + delta <
                        static_cast<int>(p)))
                ++old_line;
            if (old_line <= old_last &&
                table.line_start[static_cast<std::size_t>(old_line)] + delta ==
                    static_cast<int>(p)) {
                met = old_line;
                break;
            }
            // Past the old layout: enough once the view and the line below it are laid out.
            if (old_line > old_last && i > top + TextRows + 1) break;
        }
        const MeasuredLine line =
            i == first ? measure_first() : measure_line(buffer, static_cast<std::uint16_t>(p));
        starts[static_cast<std::size_t>(measured)] = static_cast<std::uint16_t>(p);
        chars[static_cast<std::size_t>(measured)] = static_cast<std::uint8_t>(line.chars);
        ++measured;
        ++i;
        p = line.next_start;
    }

    // The common edit keeps the view where it is and meets the old layout at
    // the same index, or is measured to the end of the text: only the rows
    // of the lines measured can change (and those below a last line that
    // moved up), and the old table still tells what they showed. Otherwise
    // the whole view is compared once the table is new.
    const bool in_place = !view_may_move && ((met >= 0 && i == met) || reached_end);
    const int old_count = table.line_count;
    RowDamage damage;
    ViewRows was;
    if (in_place) {
        // Each measured line is compared with the old one and written over
        // it; the old start after it is written only in the next step.
        for (int m = 0; m < measured; ++m) {
            const int line = first + m;
            const auto index = static_cast<std::size_t>(line);
            const int row = line - top;
            if (row >= 0 && row < TextRows) {
                const RowBytes now{starts[static_cast<std::size_t>(m)],
                                   m + 1 < measured ? starts[static_cast<std::size_t>(m + 1)]
                                                    : static_cast<int>(p)};
                // Line 1024 has no entry after it when the text went on.
                RowBytes before{-1, -1};
                if (line < old_count)
                    before = RowBytes{table.line_start[index],
                                      line < LastLineIndex ? table.line_start[index + 1] : -1};
                if (!same_bytes(now, before, edit, delta))
                    damage.rows_drawn = static_cast<std::uint16_t>(damage.rows_drawn | 1u << row);
            }
            table.line_start[index] = starts[static_cast<std::size_t>(m)];
            table.line_chars[index] = chars[static_cast<std::size_t>(m)];
        }
        measured = 0;  // written
        // Rows under a last line that moved up showed the lines it left.
        if (reached_end)
            for (int line = std::max(i, top); line < std::min(old_count, top + TextRows); ++line)
                damage.rows_cleared =
                    static_cast<std::uint16_t>(damage.rows_cleared | 1u << (line - top));
    } else {
        was = view_rows(table, buffer, top, edit_end, delta);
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
        if (lines > 0) {
            for (int k = through; k >= met; --k) move(k);
        } else if (lines < 0) {
            for (int k = met; k <= through; ++k) move(k);
        } else {
            move_starts(table, met, through, delta);
        }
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

    if (!in_place) damage = view_damage(table, view, buffer, edit, was, line_index, old_line_start);

    draw_edit_row_from_cursor(damage, table, view, edit, old_line_start, after_lone_lead);
    return damage;
}

}  // namespace ruk
