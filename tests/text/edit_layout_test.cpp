// apply_edit without a screen: after each edit the table must equal a fresh
// layout of the new text, and painting its damage over what the rows showed
// before must leave every row showing what the new layout puts there.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "painted_rows.h"
#include "platform/screen_geometry.h"
#include "text/edit_layout.h"
#include "text_buffers.h"

namespace ruk {

// Damage in test messages.
void PrintTo(const RowDamage& d, std::ostream* os) {
    *os << "{scroll " << d.scroll << ", top " << d.top_line_change << ", drawn 0x" << std::hex
        << d.rows_drawn << ", cleared 0x" << d.rows_cleared << std::dec << ", from cursor "
        << d.row_from_cursor << "}";
}

namespace {

using test::buffer_of;

// Starts from an empty table, so the result owes nothing to earlier layouts; table_fault relies on
// that when it uses this as its reference. A `through` below LastLineIndex can give a partial
// table.
DisplayLineTable layout_of(const TextBuffer& buffer, int through) {
    DisplayLineTable table;
    extend_layout(table, buffer, through);
    return table;
}

using test::painted;
using test::Rows;

// The leading "|" keeps an empty display line, "|", apart from a row with no line under it, which
// keeps its default value. Without it, a row that should have been cleared could pass for an empty
// line.
Rows rows_of(const DisplayLineTable& table, const TextBuffer& buffer, int top) {
    Rows rows;
    for (int row = 0; row < TextRows && top + row < table.line_count; ++row) {
        const int line = top + row;
        const char* start = reinterpret_cast<const char*>(buffer.bytes.get()) +
                            table.line_start[static_cast<std::size_t>(line)];
        rows[static_cast<std::size_t>(row)] =
            "|" +
            std::string(start, static_cast<std::size_t>(line_byte_count(table, buffer, line)));
    }
    return rows;
}

// An edit of `document` as the editor makes it, with the table laid out
// through `laid_through` (a load lays out everything; movement less).
struct Edited {
    // After edit_document returns, the buffer, table and view are those after the edit, while
    // `before` and old_line_start still describe the old layout. damage_fault needs both sides.
    TextBuffer buffer;
    DisplayLineTable table;
    TextView view;
    RowDamage damage;
    Rows before;
    TextEdit edit;
    unsigned old_line_start = 0;  // of the edit's line
};

// Sets up the old state, records what the checks will need from it, then hands apply_edit the old
// table together with the new text. The `added` of `where` is ignored: it is set here from the
// size of `inserted`, so callers leave it out.
Edited edit_document(const std::string& document, int top, int laid_through,
                     const std::string& inserted, const TextEdit& where) {
    Edited e{buffer_of(document), {}, {}, {}, {}, where, 0};
    e.table = layout_of(e.buffer, laid_through);
    // This and `before` must be read ahead of apply_edit, which updates the table in place and may
    // move the view.
    e.old_line_start = e.table.line_start[static_cast<std::size_t>(where.line)];
    e.view.top_line = static_cast<std::int16_t>(top);
    e.before = rows_of(e.table, e.buffer, top);
    TextEdit edit = where;
    edit.added = static_cast<std::uint16_t>(inserted.size());
    std::string text = document;
    // std::string::replace throws if the offset lies past the end of the document, so a case must
    // keep its offset within the text.
    text.replace(edit.offset, edit.removed, inserted);
    TextBuffer changed = buffer_of(text);
    e.buffer = std::move(changed);
    e.damage = apply_edit(e.table, e.view, e.buffer, edit);
    e.edit = edit;
    return e;
}

// The first way the edited table differs from a fresh layout of the new
// text, or from what the view needs; empty when it does not.
std::string table_fault(const Edited& e) {
    // The reference is laid out as far as the table goes even when the edited one was partial. The
    // edited table may therefore end earlier than this one, but not later.
    const DisplayLineTable fresh = layout_of(e.buffer, LastLineIndex);
    const DisplayLineTable& table = e.table;
    std::ostringstream out;
    const int last = table.valid_through;
    // Checked first because the loop below indexes both tables through `last`; a table longer than
    // the fresh one would be compared with entries that layout never made.
    if (table.line_count != last + 1 || last > fresh.valid_through) {
        out << "valid_through " << last << ", line_count " << table.line_count
            << "; fresh layout ends at " << fresh.valid_through;
        return out.str();
    }
    for (int k = 0; k <= last; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (table.line_start[i] != fresh.line_start[i] ||
            table.line_chars[i] != fresh.line_chars[i]) {
            out << "line " << k << ": {" << table.line_start[i] << "," << int(table.line_chars[i])
                << "}, fresh {" << fresh.line_start[i] << "," << int(fresh.line_chars[i]) << "}";
            return out.str();
        }
    }
    // The entry after the last line must hold the buffer length whenever the fresh layout puts it
    // there. If the text goes on past the table, that entry need not be the length, so the fresh
    // table decides whether to check.
    if (last == fresh.valid_through &&
        fresh.line_start[static_cast<std::size_t>(last + 1)] == e.buffer.length &&
        table.line_start[static_cast<std::size_t>(last + 1)] != e.buffer.length)
        return "no sentinel after the last line";
    if (last < fresh.valid_through && last < LastLineIndex && last < e.view.top_line + TextRows) {
        out << "laid out through line " << last << " only, inside the view from "
            << e.view.top_line;
        return out.str();
    }
    return {};
}

// Replays the damage on the old rows and compares the result with the new ones. Too little damage
// is a fault here; unneeded drawing is not, and only the exact comparison in the case table
// catches that.
std::string damage_fault(const Edited& e) {
    const Rows after = rows_of(e.table, e.buffer, e.view.top_line);
    const Rows shown = painted(e.before, after, e.damage);
    if (e.damage.row_from_cursor >= 0) {
        // Drawn from the cursor on: left of the edit the row must show what it showed.
        const auto r = static_cast<std::size_t>(e.damage.row_from_cursor);
        // The extra 1 is for the "|" that rows_of puts in front. For an edit at offset 50 on the
        // line starting at 49, kept is 1 + 50 - 49 = 2, so "|L" must be the same before and after.
        const std::size_t kept = 1 + e.edit.offset - e.old_line_start;
        // Drawing from the cursor is valid only on the edit's own row, with that line still
        // starting at the same offset and its text left of the edit unchanged. A line start that
        // moved would shift the whole row.
        if (e.edit.line - e.view.top_line != e.damage.row_from_cursor ||
            e.table.line_start[static_cast<std::size_t>(e.edit.line)] != e.old_line_start ||
            e.before[r].substr(0, kept) != after[r].substr(0, kept))
            return "row " + std::to_string(r) + " is drawn from the cursor, but changed left of it";
    }
    for (int row = 0; row < TextRows; ++row)
        if (shown[static_cast<std::size_t>(row)] != after[static_cast<std::size_t>(row)])
            return "row " + std::to_string(row) + " shows \"" +
                   shown[static_cast<std::size_t>(row)] + "\", not \"" +
                   after[static_cast<std::size_t>(row)] + "\"";
    return {};
}

// "L0000\r\n" ... : display line k starts at 7k.
std::string numbered(int n, const std::string& last = "") {
    // Each line is "L", four digits and CR LF, 7 bytes in all. Keep n at 10000 or below: with a
    // five-digit number the unsigned 4 - number.size() would wrap round.
    std::string s;
    for (int i = 0; i < n; ++i) {
        std::string number = std::to_string(i);
        s += "L" + std::string(4 - number.size(), '0') + number + "\r\n";
    }
    return s + last;
}

// Bit r stands for view row r, so rows({0, 1, 10}) is 1 + 2 + 1024 = 0x403.
std::uint16_t rows(std::initializer_list<int> list) {
    unsigned bits = 0;
    for (int row : list) bits |= 1u << row;
    return static_cast<std::uint16_t>(bits);
}

// `line` must be the display line that holds `offset` in the old layout, and at_line_start must
// agree with the two; nothing here checks it. The cut cases pass false for show_line_above_always.
TextEdit at(int offset, int removed, int line, bool at_line_start,
            bool show_line_above_always = true) {
    TextEdit edit;
    edit.offset = static_cast<std::uint16_t>(offset);
    edit.removed = static_cast<std::uint16_t>(removed);
    edit.line = static_cast<std::int16_t>(line);
    edit.at_line_start = at_line_start;
    edit.show_line_above_always = show_line_above_always;
    return edit;
}

// A positive scroll moves the rows down and a negative one moves them up. A from_cursor of -1
// means that no row is drawn from the cursor on, since 0 is a real row.
RowDamage damage(int scroll, std::uint16_t drawn, std::uint16_t cleared = 0, int from_cursor = -1,
                 int top_change = 0) {
    RowDamage d;
    d.scroll = scroll;
    d.rows_drawn = drawn;
    d.rows_cleared = cleared;
    d.row_from_cursor = from_cursor;
    d.top_line_change = top_change;
    return d;
}

TEST(ApplyEdit, SplitsJoinsAndRewrapsGiveAFreshLayoutAndTheirDamage) {
    // A display line takes 77 single-byte characters, so this fills one exactly and whatever
    // follows wraps.
    const std::string a77(77, 'a');
    const std::string beyond = numbered(1030);  // goes on past display line 1024
    const std::string filled = numbered(1024, "L1024");
    const std::string forty = numbered(40, "end");
    struct Case {
        const char* what;
        std::string document;
        int top, laid_through;
        std::string inserted;
        TextEdit edit;
        RowDamage expected;
    };
    const Case cases[] = {
        {"a typed character redraws its row from the cursor", "abc\r\ndef", 0, LastLineIndex, "x",
         at(1, 0, 0, false), damage(0, 0, 0, 0)},
        {"Enter high in the view moves the rows below down", forty, 0, LastLineIndex, "\r\n",
         at(2, 0, 0, false), damage(1, rows({0, 1}))},
        {"Enter low in the view draws the rows below", forty, 0, LastLineIndex, "\r\n",
         at(7 * 7 + 1, 0, 7, false), damage(0, rows({8, 9, 10}), 0, 7)},
        {"a join high in the view moves the rows below up", forty, 0, LastLineIndex, "",
         at(12, 2, 1, false), damage(-1, rows({0, 1, 10}))},
        {"a join of the last two lines clears the row under them", "ab\r\ncd", 0, LastLineIndex, "",
         at(2, 2, 0, false), damage(0, 0, rows({1}), 0)},
        {"Backspace pulls a character onto the line above", a77 + "bcd", 0, LastLineIndex, "",
         at(76, 1, 0, false), damage(0, rows({1}), 0, 0)},
        {"typing before a TAB pushes it onto a line of its own", std::string(71, 'a') + "\tb", 0,
         LastLineIndex, "x", at(1, 0, 0, false), damage(0, rows({1}), 0, 0)},
        {"a split at a wrapped line's end takes the CR LF onto the line above",
         a77 + "bcd\r\n" + numbered(30), 0, LastLineIndex, "\r\n", at(77, 0, 1, true),
         damage(0, rows({0}))},
        {"after a lone lead byte the typed byte joins it: the row is drawn whole", "a\x82", 0,
         LastLineIndex, "x", at(2, 0, 0, false), damage(0, rows({0}))},
        {"a lead byte typed before a line end joins the line below", "ab\r\ncd\r\nef", 0,
         LastLineIndex, "\x82", at(2, 0, 0, false), damage(-1, rows({0}))},
        {"an edit at the top row's start shows the line above", numbered(20), 3, LastLineIndex, "x",
         at(21, 0, 3, true), damage(1, rows({0, 1}), 0, -1, -1)},
        {"a cut on the top row keeps the view when the line above stays", numbered(20), 3,
         LastLineIndex, "", at(21, 7, 3, true, false), damage(-1, rows({10}))},
        {"a cut on the top row below a wrapped TAB shows the line it joins",
         std::string(74, 'a') + "\t\r\nb\r\n" + numbered(15), 1, LastLineIndex, "",
         at(74, 3, 1, true, false), damage(-1, rows({0, 10}), 0, -1, -1)},
        {"a split at line 1023 pushes line 1024 out of the table", beyond, 1014, LastLineIndex,
         "\r\n", at(1023 * 7 + 2, 0, 1023, false), damage(0, rows({10}), 0, 9)},
        {"a join at line 1024 brings line 1025 into the table", beyond, 1014, LastLineIndex, "",
         at(1024 * 7 - 2, 2, 1023, false), damage(0, rows({10}), 0, 9)},
        {"a split pushes the last line of the text out of the table", filled, 1014, LastLineIndex,
         "\r\n", at(1023 * 7 + 1, 0, 1023, false), damage(0, rows({10}), 0, 9)},
        {"a join at the end of a full table", filled, 1014, LastLineIndex, "",
         at(1024 * 7 - 2, 2, 1023, false), damage(0, 0, rows({10}), 9)},
        {"a split with the layout laid out only through the view", forty, 5, 17, "\r\n",
         at(5 * 7 + 1, 0, 5, false), damage(1, rows({0, 1}))},
        {"a join with the layout laid out only through the view", forty, 5, 17, "",
         at(6 * 7 - 2, 2, 5, false), damage(-1, rows({0, 10}), 0, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Edited e = edit_document(c.document, c.top, c.laid_through, c.inserted, c.edit);
        EXPECT_EQ(table_fault(e), "");
        EXPECT_EQ(damage_fault(e), "");
        EXPECT_EQ(e.damage, c.expected);
        // The view must have moved by just the amount the damage reports, or a caller that relies
        // on top_line_change would disagree with the view.
        EXPECT_EQ(e.view.top_line, c.top + c.expected.top_line_change);
    }
}

// Random documents of the characters that wrap in different ways, random
// views, partial layouts and edits: every result must be a fresh layout whose
// damage, painted, shows the new rows.
TEST(ApplyEdit, RandomEditsGiveAFreshLayoutAndEnoughDamage) {
    // The fixed seed makes each run go through the same rounds, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 random(20261220);
    // A lone lead byte pairs with a suitable byte that follows it, so joining pieces, or editing
    // between them, can change where characters begin.
    const std::string pieces[] = {"a",  "b",        " ",        "\t",   "\r\n", "\r",
                                  "\n", "\x82\xA0", "\x8A\xBF", "\x82", "\xB1"};
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 3000; ++round) {
        std::string document;
        const int length = pick(6) == 0 ? pick(9000) : pick(1200);
        while (static_cast<int>(document.size()) < length) {
            const std::string& piece = pieces[pick(static_cast<int>(std::size(pieces)))];
            // A run repeats just the first byte of the piece, so "\r\n" gives lone CRs and a
            // two-byte character gives a row of lead bytes. Runs reach 89 bytes, enough to cross a
            // wrap at 77; an empty run merely goes round the loop again.
            document +=
                pick(3) == 0 ? std::string(static_cast<std::size_t>(pick(90)), piece[0]) : piece;
        }
        const TextBuffer old_buffer = buffer_of(document);
        // Used only to choose a valid view and place for the edit; edit_document builds its own
        // table, perhaps a partial one.
        const DisplayLineTable full = layout_of(old_buffer, LastLineIndex);
        // The max keeps pick from dividing by zero on short documents. With 20 lines the top is 0
        // to 16, so the view may run past the end of the text.
        const int top = pick(std::max(1, full.line_count - 3));
        const int line = std::min(top + pick(TextRows), full.line_count - 1);
        // The partial choice starts at one line past the bottom row, the least that table_fault
        // accepts for a view: for top 5 it is 16 to 19.
        const int laid_through = pick(2) == 0 ? LastLineIndex : top + TextRows + pick(4);
        // A place on the line: its start or one of its character boundaries.
        const unsigned start = full.line_start[static_cast<std::size_t>(line)];
        const int end = line_byte_count(full, old_buffer, line);
        // Walks whole characters from the line start, so the edit does not begin inside a two-byte
        // one. A column of 0 leaves the offset on the start, which exercises at_line_start.
        unsigned offset = start;
        int column = pick(full.line_chars[static_cast<std::size_t>(line)] + 1);
        for (int i = 0; i < column && offset < start + static_cast<unsigned>(end) &&
                        offset < old_buffer.length - 2u;
             ++i)
            offset += old_buffer.glyph_bytes_at(offset);
        // The buffer ends in a two-byte end marker that is not part of the document. A two-byte
        // step could carry the offset into it, so it is pulled back to the end of the text.
        if (offset > old_buffer.length - 2u) offset = old_buffer.length - 2u;
        std::string inserted;
        int removed = 0;
        if (pick(2) == 0) {
            for (int n = pick(4) + 1; n > 0; --n)
                inserted += pieces[pick(static_cast<int>(std::size(pieces)))];
        } else {
            // Counts bytes, not characters, so a removal can take half of a two-byte character or
            // of a CR LF and make the rest pair up anew. The bound keeps it out of the end marker.
            removed = std::min(pick(4) + 1, old_buffer.length - 2 - static_cast<int>(offset));
        }
        // A removal at the very end of the text comes out as 0 bytes, which is no edit at all.
        if (inserted.empty() && removed == 0) continue;
        TextEdit edit = at(static_cast<int>(offset), removed, line, offset == start, pick(2) == 0);
        const Edited e = edit_document(document, top, laid_through, inserted, edit);
        std::ostringstream where;
        where << "round " << round << ": " << document.size() << " bytes, top " << top << ", line "
              << line << ", offset " << offset << ", +" << inserted.size() << " -" << removed;
        // The table is checked first because damage_fault reads the new rows through it. ASSERT
        // stops at the first bad round instead of reporting the thousands after it.
        ASSERT_EQ(table_fault(e), "") << where.str();
        ASSERT_EQ(damage_fault(e), "") << where.str();
    }
}

}  // namespace
}  // namespace ruk
