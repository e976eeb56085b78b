// What the adapter's drawing services last put in each text cell, kept beside
// the pixels. A text cell is one byte column of a text row (the 16 scanlines
// from row_top_px). The 16x16 glyph service records the Shift-JIS code it is
// given with the glyph, the 8x8 character service its byte; a colour-0 fill
// that covers a cell makes it blank, a move of whole text rows moves their
// cells with the scanlines, and any other change of a cell's pixels makes it
// unknown. The record says what was drawn, not what the pixels are: a reader
// checks a cell's pixels against the recorded character's glyph before it
// believes it.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/screen_geometry.h"

namespace ruk {

struct DrawnCell {
    // Two bytes, as the code: a cell has no padding, and rows compare as bytes.
    enum class Kind : std::uint16_t { blank, half, full_left, full_right, unknown };
    Kind kind = Kind::blank;
    // The byte of a half-width cell, the Shift-JIS code in both cells of a
    // full-width one; 0 otherwise.
    std::uint16_t code = 0;
    friend bool operator==(const DrawnCell&, const DrawnCell&) = default;
};
static_assert(std::has_unique_object_representations_v<DrawnCell>);

using DrawnRow = std::array<DrawnCell, ScreenCells>;

class DrawnCells {
  public:
    const DrawnRow& row(int text_row) const { return rows_[static_cast<std::size_t>(text_row)]; }

    // Every cell blank (a cleared screen) or unknown (pixels written directly).
    void set_all(DrawnCell::Kind kind);
    // The pixels x0..x1 of scanlines y0..y1 (both included, on the screen)
    // were set to 0: cells wholly inside become blank, blank cells stay
    // blank, the others touched become unknown.
    void cleared(int x0, int y0, int x1, int y1);
    // Byte columns [first_byte, end_byte) of scanlines y0..y1 (on the
    // screen) were written with something that is no character.
    void overwritten(int y0, int y1, int first_byte, int end_byte);
    // An 8x8 character with its top scanline at y: the byte of the cell at
    // byte column `byte_x` when it lies four scanlines below a text row's top,
    // where half-width characters stand. Inline, as the next: the screen
    // draws a character or two at every key.
    void half_width(int y, int byte_x, std::uint8_t code) {
        const int row = row_at_top(y - HalfWidthDropPx);
        if (row < 0)
            overwritten(y, y + CellWidthPx - 1, byte_x, byte_x + 1);
        else
            rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(byte_x)] = {
                DrawnCell::Kind::half, code};
    }
    // A whole 16x16 glyph (both byte columns on the screen) with its top at y.
    void full_width(int y, int byte_x, std::uint16_t sjis) {
        const int row = row_at_top(y);
        if (row < 0) {
            overwritten(y, y + RowHeightPx - 1, byte_x, byte_x + 2);
            return;
        }
        DrawnRow& cells = rows_[static_cast<std::size_t>(row)];
        cells[static_cast<std::size_t>(byte_x)] = {DrawnCell::Kind::full_left, sjis};
        cells[static_cast<std::size_t>(byte_x) + 1] = {DrawnCell::Kind::full_right, sjis};
    }
    // Scanlines [from_y, from_y + count) moved to start at to_y.
    void moved(int from_y, int to_y, int count);

    // The text row whose top is scanline y, or -1. In unsigned arithmetic,
    // where a scanline above the first row lies past the last: the glyph and
    // character services ask it at every character they draw.
    static constexpr int row_at_top(int y) {
        const auto from_top = static_cast<unsigned>(y - TopYPx);
        if (from_top >= ScreenRows * RowHeightPx || from_top % RowHeightPx != 0) return -1;
        return static_cast<int>(from_top / RowHeightPx);
    }

  private:
    // Half-width characters stand in scanlines 4 to 11 of their row.
    static constexpr int HalfWidthDropPx = (RowHeightPx - CellWidthPx) / 2;

    // The text rows that scanlines y0..y1 reach, [first, end).
    struct Rows {
        int first = 0;
        int end = 0;
    };
    static constexpr Rows rows_reached(int y0, int y1) {
        constexpr int Bottom = TopYPx + ScreenRows * RowHeightPx - 1;  // of the last text row
        const int top = y0 > TopYPx ? y0 : TopYPx;
        const int bottom = y1 < Bottom ? y1 : Bottom;
        if (top > bottom) return {};
        return {(top - TopYPx) / RowHeightPx, (bottom - TopYPx) / RowHeightPx + 1};
    }

    std::array<DrawnRow, ScreenRows> rows_{};
};

}  // namespace ruk
