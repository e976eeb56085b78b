/*
 * Checks the record an adapter keeps of what each text cell shows: blank, a half-width character,
 * either half of a full-width glyph, or unknown. Every case starts from the same small drawing,
 * applies one change through the adapter's drawing services, and compares six neighbouring cells
 * of one row with a table. Between them the cases fix where the record must fall back to unknown:
 * when drawing covers a cell only in part, or the screen memory is handed out for direct writing.
 */
#include "platform/drawn_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/adapter.h"

namespace ruk {
namespace {

using Kind = DrawnCell::Kind;

// The expected cells hold only the code passed with a glyph, so this one bitmap serves for Alpha
// and 0x8260 alike.
constexpr std::uint8_t Box[32] = {0xFF, 0xFF, 0x80, 0x01, 0x80, 0x01, 0x80, 0x01, 0x80, 0x01, 0x80,
                                  0x01, 0x80, 0x01, 0x80, 0x01, 0x80, 0x01, 0x80, 0x01, 0x80, 0x01,
                                  0x80, 0x01, 0x80, 0x01, 0x80, 0x01, 0x80, 0x01, 0xFF, 0xFF};
constexpr std::uint16_t Alpha = 0x839F;  // Greek capital alpha

// Text row 2 as every case leaves it: its cells 4 to 9 after the same start,
// the half-width "ab" at cells 4 and 5 and alpha at cells 6 and 7 (8x8 row
// 2 * 2 + 2 holds row 2's half-width characters, at 8x8 column k + 1).
struct Case {
    const char* name;
    // Runs once, after start(), on an adapter that no other case has touched.
    std::function<void(Adapter&)> change;
    std::vector<DrawnCell> cells;  // cells 4 to 9 of text row 2
    // Cases that move rows or draw elsewhere name the row to read instead, such as 3 after a move
    // down by one row.
    int row = 2;
};

// The clear has to come first, as it blanks the whole record; cells 8 and 9 stay blank for the
// cases to draw in.
void start(Adapter& adapter) {
    adapter.clear();
    adapter.write_char(6, 5, 'a');
    adapter.write_char(6, 6, 'b');
    // The argument order differs from write_char: here the cell column comes first, then the top
    // scanline.
    adapter.put_glyph16(6, row_top_px(2), Box, Alpha);
}

// Both corners are inclusive: x 40 to 47 is exactly cell 5. Colour 1 is put back so that later
// drawing is lit again.
void fill(Adapter& adapter, int colour, int x0, int y0, int x1, int y1) {
    adapter.set_colour(colour);
    adapter.fill_rect(x0, y0, x1, y1);
    adapter.set_colour(1);
}

// What each service does to the cells it reaches, and leaves in the others.
TEST(DrawnCells, EachServiceRecordsWhatItDrewInTheCellsItReached) {
    const int top = row_top_px(2);
    const DrawnCell a{Kind::half, 'a'}, b{Kind::half, 'b'}, blank{};
    const DrawnCell left{Kind::full_left, Alpha}, right{Kind::full_right, Alpha};
    const DrawnCell unknown{Kind::unknown, 0};
    // Cell k covers pixels 8k to 8k + 7. A clear from x = 36 therefore cuts cell 4 (32 to 39),
    // which becomes unknown, while cells 5 to 9 are covered whole and become blank. Clearing only
    // the lower scanlines makes drawn cells unknown but leaves blank ones blank. Moves by whole
    // rows carry the record along; a move by 8 scanlines leaves row 3 unknown.
    const std::vector<Case> cases = {
        {"as drawn", [](Adapter&) {}, {a, b, left, right, blank, blank}},
        {"a glyph over the half-width pair",
         [&](Adapter& ad) { ad.put_glyph16(4, top, Box, 0x8260); },
         {{Kind::full_left, 0x8260}, {Kind::full_right, 0x8260}, left, right, blank, blank}},
        {"a glyph four scanlines down",
         [&](Adapter& ad) { ad.put_glyph16(8, top + 4, Box, 0x8260); },
         {a, b, left, right, unknown, unknown}},
        {"a glyph whose last scanlines are off the screen",
         [&](Adapter& ad) { ad.put_glyph16(8, 190, Box, 0x8260); },
         {blank, blank, blank, blank, unknown, unknown},
         11},
        {"an 8x8 character where no half-width character stands",
         [](Adapter& ad) { ad.write_char(5, 9, 'x'); },
         {a, b, left, right, unknown, blank}},
        {"the row cleared",
         [&](Adapter& ad) { fill(ad, 0, 8, top, 638, top + 15); },
         {blank, blank, blank, blank, blank, blank}},
        {"a clear of part of the scanlines",
         [&](Adapter& ad) { fill(ad, 0, 8, top + 8, 638, top + 15); },
         {unknown, unknown, unknown, unknown, blank, blank}},
        {"a clear of part of a cell's pixels",
         [&](Adapter& ad) { fill(ad, 0, 36, top, 638, top + 15); },
         {unknown, blank, blank, blank, blank, blank}},
        {"a lit fill",
         [&](Adapter& ad) { fill(ad, 1, 40, top, 47, top); },
         {a, unknown, left, right, blank, blank}},
        {"the bar drawn and hidden beside alpha",
         [&](Adapter& ad) {
             // x = 63 is the last pixel column of cell 7, the right half of alpha. A line of all
             // 16 scanlines, drawn and then hidden, must leave that cell's record intact; the next
             // case stops one scanline short and loses it.
             ad.draw_line(63, top, 63, top + 15);
             ad.set_colour(0);
             ad.draw_line(63, top, 63, top + 15);
             ad.set_colour(1);
         },
         {a, b, left, right, blank, blank}},
        {"a line of another length",
         [&](Adapter& ad) { ad.draw_line(63, top, 63, top + 14); },
         {a, b, left, unknown, blank, blank}},
        {"a slanted line",
         [&](Adapter& ad) { ad.draw_line(32, top, 40, top + 1); },
         {unknown, unknown, left, right, blank, blank}},
        {"a line hidden in blank cells",
         [&](Adapter& ad) {
             // x = 72 lies in cell 9, which is blank, so drawing there in colour 0 changes nothing
             // whatever the line's length.
             ad.set_colour(0);
             ad.draw_line(72, top, 72, top + 3);
             ad.set_colour(1);
         },
         {a, b, left, right, blank, blank}},
        {"written directly",
         [](Adapter& ad) { ad.memory_for_writing(); },
         {unknown, unknown, unknown, unknown, unknown, unknown}},
        {"the screen cleared",
         [](Adapter& ad) { ad.clear(); },
         {blank, blank, blank, blank, blank, blank}},
        {"moved down a row",
         [](Adapter& ad) { ad.move_scanlines(row_top_px(2), row_top_px(3), 8 * RowHeightPx); },
         {a, b, left, right, blank, blank},
         3},
        {"moved up two rows",
         [](Adapter& ad) { ad.move_scanlines(row_top_px(2), row_top_px(0), 9 * RowHeightPx); },
         {a, b, left, right, blank, blank},
         0},
        {"a row left where it was",
         [](Adapter& ad) { ad.move_scanlines(row_top_px(2), row_top_px(3), 8 * RowHeightPx); },
         {a, b, left, right, blank, blank}},
        {"moved by half a row",
         [](Adapter& ad) { ad.move_scanlines(row_top_px(2), row_top_px(2) + 8, RowHeightPx); },
         {unknown, unknown, unknown, unknown, unknown, unknown},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new adapter for each case keeps cells and colour from carrying over.
        Adapter adapter;
        start(adapter);
        c.change(adapter);
        const DrawnRow& row = adapter.drawn_cells().row(c.row);
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            // The table's first entry stands for cell 4, hence the offset.
            const DrawnCell& cell = row[4 + i];
            EXPECT_EQ(cell, c.cells[i]) << "cell " << 4 + i << ": kind "
                                        << static_cast<int>(cell.kind) << ", code " << cell.code;
        }
    }
}

}  // namespace
}  // namespace ruk
