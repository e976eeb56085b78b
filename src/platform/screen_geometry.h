// The geometry of the 640x200 one-bit screen, in the units each name ends in:
// Px pixels, Bytes bytes of video memory, Cells the 8-pixel byte cells of a
// scanline, Rows the rows of 16 scanlines that text is drawn in.
//
// Video memory as the program saw it at segment 0xB800: two banks, even
// scanlines in the first, odd ones in the second, one byte a cell, bit 7 the
// leftmost pixel. Text: 11 rows of 16 pixels from y = 4 and the status row
// below them; characters from x = 8 over 624 pixels.
#pragma once

#include <cstddef>

namespace ruk {

inline constexpr int ScreenWidthPx = 640;
inline constexpr int ScreenHeightPx = 200;
inline constexpr int CellWidthPx = 8;
inline constexpr int ScreenCells = ScreenWidthPx / CellWidthPx;  // 80 cells a scanline
inline constexpr std::size_t BytesPerScanline = ScreenCells;
inline constexpr std::size_t BankOffsetBytes = 0x2000;  // the odd scanlines' bank
inline constexpr std::size_t VideoMemoryBytes = 2 * BankOffsetBytes;

inline constexpr int RowHeightPx = 16;
inline constexpr int TextRows = 11;
inline constexpr int StatusRow = 11;  // row index of the status row
inline constexpr int ScreenRows = TextRows + 1;
inline constexpr int TopYPx = 4;   // y of text row 0
inline constexpr int LeftXPx = 8;  // x of a row's first character
inline constexpr int TextWidthPx = 624;
inline constexpr int TextRightPx = LeftXPx + TextWidthPx;  // 632: characters end at or before it
inline constexpr int RowFillRightPx = ScreenWidthPx - 2;   // 638: the last column a row clear fills
inline constexpr int RightEdgePx = ScreenWidthPx - 1;
inline constexpr int FullWidthAdvancePx = 16;
inline constexpr int HalfWidthAdvancePx = CellWidthPx;
inline constexpr int TabWidthPx = 64;
// The half-width cells of a status text: from LeftXPx to the screen's right
// edge (79; a message may run past TextRightPx).
inline constexpr int StatusRowCells = (ScreenWidthPx - LeftXPx) / CellWidthPx;

// The x a TAB at x moves on to, both counted from LeftXPx: the next multiple
// of TabWidthPx, a whole stop on from a place that is one already.
constexpr int next_tab_stop_px(int x_px) {
    return (x_px / TabWidthPx + 1) * TabWidthPx;
}

constexpr int row_top_px(int row) {
    return TopYPx + row * RowHeightPx;
}

}  // namespace ruk
