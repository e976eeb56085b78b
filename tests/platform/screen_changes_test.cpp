/*
 * Runs one adapter through 400 rounds of random drawing and row moves and checks the change record
 * it gives back against full copies of the screen. Each round takes and drops the old record,
 * copies video memory and drawn cells, draws, then takes the record and compares every scanline
 * and text row with the copies. The check is one-sided: a change outside its span fails, while a
 * span wider than the change passes.
 */
#include "platform/screen_changes.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/adapter.h"

namespace ruk {
namespace {

// Whatever the adapter's services write between two looks, and however
// rows move: a byte that differs from what it held at the last look lies
// inside the record's span of its scanline; and in a scanline the last move
// filled, a byte that differs from what its source scanline held then lies
// inside span_since_moved. So does a text cell whose record of what was
// drawn there changed, in the span of its row's scanlines.
TEST(ScreenChanges, EveryChangedByteAndDrawnCellLiesInsideTheRecord) {
    Adapter adapter;
    // The fixed seed repeats the same run with the same standard library; another library's
    // distribution may give other numbers.
    std::mt19937 random(20261220);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Characters to start with: on a blank screen a move would carry nothing that could differ.
    for (int i = 0; i < 300; ++i)
        adapter.write_char(pick(1, 25), pick(1, 80), static_cast<std::uint8_t>(pick(33, 126)));
    auto byte = [](const VideoMemory& memory, int y, int x) {
        return memory[scanline_offset(y) + static_cast<std::size_t>(x)];
    };
    int moved_frames = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Dropped, so that the record taken below covers this round's operations only; the copies
        // must follow before anything is drawn.
        adapter.take_changes();
        const VideoMemory before = adapter.memory();
        const DrawnCells drawn_before = adapter.drawn_cells();
        const int operations = pick(0, 6);
        for (int op = 0; op < operations; ++op) {
            switch (pick(0, 6)) {
                case 0:
                    adapter.write_char(pick(1, 25), pick(1, 80),
                                       static_cast<std::uint8_t>(pick(33, 126)));
                    break;
                case 1:
                    // The corners come in any order, and colour 1 is set again because the colour
                    // outlasts the call.
                    adapter.set_colour(pick(0, 1));
                    adapter.fill_rect(pick(0, 639), pick(0, 199), pick(0, 639), pick(0, 199));
                    adapter.set_colour(1);
                    break;
                case 2: {
                    std::uint8_t record[32];
                    for (std::uint8_t& b : record) b = static_cast<std::uint8_t>(pick(0, 255));
                    // At a row's top (where the record keeps the code) or anywhere.
                    const int y = pick(0, 1) ? row_top_px(pick(0, 11)) : pick(0, 199);
                    adapter.put_glyph16(pick(0, 79), y, record, pick(0, 1) ? 0x8260 : 0x839F);
                    break;
                }
                case 3: {
                    // The cursor bar, drawn or hidden.
                    const int x = pick(0, 639), y = pick(0, 184);
                    // The start stops at 184 so that the bar's 16 scanlines end at 199 at the
                    // latest.
                    adapter.set_colour(pick(0, 1));
                    adapter.draw_line(x, y, x, y + 15);
                    adapter.set_colour(1);
                    break;
                }
                case 4: {
                    // Both starts leave room for the block: with count 120 they lie in 0 to 80.
                    // Source and target may overlap.
                    const int count = pick(1, 120);
                    adapter.move_scanlines(pick(0, 200 - count), pick(0, 200 - count), count);
                    break;
                }
                case 5: {
                    // Whole text rows, as a scroll moves them.
                    const int rows = pick(1, 10);
                    adapter.move_scanlines(row_top_px(pick(0, 10 - rows)),
                                           row_top_px(pick(0, 10 - rows)), rows * RowHeightPx);
                    break;
                }
                default:
                    // Flipping all eight bits is sure to change the byte. Offsets from 16000 up
                    // lie past the 200 scanlines of 80 bytes.
                    if (pick(0, 9) == 0)
                        adapter.memory_for_writing()[static_cast<std::size_t>(pick(0, 16383))] ^=
                            0xFF;
                    break;
            }
        }
        const ScreenChanges changes = adapter.take_changes();
        const VideoMemory& now = adapter.memory();
        const ScreenChanges::Move move = changes.move();
        moved_frames += move.count > 0;
        for (int y = 0; y < ScreenHeightPx; ++y) {
            const ScreenChanges::Span span = changes.span(y, y);
            const bool filled = move.count > 0 && y >= move.to_y && y < move.to_y + move.count;
            const ScreenChanges::Span since = filled ? changes.span_since_moved(y, y) : span;
            // A block moved from scanline 20 to 52 fills scanline 60 from 28.
            const int source = y - (move.to_y - move.from_y);
            for (int x = 0; x < ScreenCells; ++x) {
                if (byte(now, y, x) != byte(before, y, x)) {
                    ASSERT_TRUE(x >= span.first && x < span.end)
                        << "frame " << frame << ", scanline " << y << ", byte " << x;
                }
                // Outside this span, repeating the move on the old picture already gives the new
                // one.
                if (filled && byte(now, y, x) != byte(before, source, x)) {
                    ASSERT_TRUE(x >= since.first && x < since.end)
                        << "frame " << frame << ", moved scanline " << y << ", byte " << x;
                }
            }
        }
        const DrawnCells& drawn = adapter.drawn_cells();
        for (int row = 0; row < ScreenRows; ++row) {
            const int y0 = row_top_px(row), y1 = y0 + RowHeightPx - 1;
            const ScreenChanges::Span span = changes.span(y0, y1);
            // Used only when the shift is a multiple of the row height: from 4 to 36 gives 2, so
            // row 5 is compared with old row 3. Moves up give a negative number.
            const int by = (move.to_y - move.from_y) / RowHeightPx;
            const bool filled = move.count > 0 && (move.to_y - move.from_y) % RowHeightPx == 0 &&
                                y0 >= move.to_y && y1 < move.to_y + move.count;
            const ScreenChanges::Span since = filled ? changes.span_since_moved(y0, y1) : span;
            for (int k = 0; k < ScreenCells; ++k) {
                const auto at = static_cast<std::size_t>(k);
                // A cell is one byte wide, so the byte span also bounds cell numbers.
                if (drawn.row(row)[at] != drawn_before.row(row)[at]) {
                    ASSERT_TRUE(k >= span.first && k < span.end)
                        << "frame " << frame << ", row " << row << ", cell " << k;
                }
                if (filled && drawn.row(row)[at] != drawn_before.row(row - by)[at]) {
                    ASSERT_TRUE(k >= since.first && k < since.end)
                        << "frame " << frame << ", moved row " << row << ", cell " << k;
                }
            }
        }
    }
    // Without enough moves the checks on moved rows would pass without having run.
    EXPECT_GT(moved_frames, 100);
}

}  // namespace
}  // namespace ruk
