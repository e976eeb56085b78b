#include "platform/drawn_cells.h"

#include <algorithm>

namespace ruk {

namespace {
constexpr int BottomYPx = TopYPx + ScreenRows * RowHeightPx;  // one below the last text row
}

DrawnCells::Rows DrawnCells::rows_reached(int y0, int y1) {
    const int top = std::max(y0, TopYPx);
    const int bottom = std::min(y1, BottomYPx - 1);
    if (top > bottom) return {};
    return {(top - TopYPx) / RowHeightPx, (bottom - TopYPx) / RowHeightPx + 1};
}

int DrawnCells::row_at_top(int y) {
    if (y < TopYPx || y >= BottomYPx || (y - TopYPx) % RowHeightPx != 0) return -1;
    return (y - TopYPx) / RowHeightPx;
}

void DrawnCells::set_all(DrawnCell::Kind kind) {
    for (DrawnRow& row : rows_) row.fill(DrawnCell{kind, 0});
}

void DrawnCells::cleared(int x0, int y0, int x1, int y1) {
    const Rows reached = rows_reached(y0, y1);
    for (int r = reached.first; r < reached.end; ++r) {
        const bool all_scanlines = y0 <= row_top_px(r) && y1 >= row_top_px(r) + RowHeightPx - 1;
        DrawnRow& row = rows_[static_cast<std::size_t>(r)];
        for (int k = x0 / CellWidthPx; k <= x1 / CellWidthPx; ++k) {
            DrawnCell& cell = row[static_cast<std::size_t>(k)];
            const bool whole =
                all_scanlines && x0 <= k * CellWidthPx && x1 >= (k + 1) * CellWidthPx - 1;
            if (whole)
                cell = DrawnCell{};
            else if (cell.kind != DrawnCell::Kind::blank)
                cell = {DrawnCell::Kind::unknown, 0};
        }
    }
}

void DrawnCells::overwritten(int y0, int y1, int first_byte, int end_byte) {
    const Rows reached = rows_reached(y0, y1);
    for (int r = reached.first; r < reached.end; ++r) {
        DrawnRow& row = rows_[static_cast<std::size_t>(r)];
        std::fill(row.begin() + first_byte, row.begin() + end_byte,
                  DrawnCell{DrawnCell::Kind::unknown, 0});
    }
}

void DrawnCells::half_width(int y, int byte_x, std::uint8_t code) {
    // Half-width characters stand in scanlines 4 to 11 of their row.
    constexpr int Drop = (RowHeightPx - CellWidthPx) / 2;
    const int row = row_at_top(y - Drop);
    if (row < 0) {
        overwritten(y, y + CellWidthPx - 1, byte_x, byte_x + 1);
        return;
    }
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(byte_x)] = {DrawnCell::Kind::half,
                                                                              code};
}

void DrawnCells::full_width(int y, int byte_x, std::uint16_t sjis) {
    const int row = row_at_top(y);
    if (row < 0) {
        overwritten(y, std::min(y + RowHeightPx, ScreenHeightPx) - 1, byte_x, byte_x + 2);
        return;
    }
    DrawnRow& cells = rows_[static_cast<std::size_t>(row)];
    cells[static_cast<std::size_t>(byte_x)] = {DrawnCell::Kind::full_left, sjis};
    cells[static_cast<std::size_t>(byte_x + 1)] = {DrawnCell::Kind::full_right, sjis};
}

void DrawnCells::moved(int from_y, int to_y, int count) {
    // The text rows wholly inside the destination take the cells of the rows
    // they came from when the move is by whole rows; every other row it
    // reaches holds parts of two rows.
    const Rows reached = rows_reached(to_y, to_y + count - 1);
    const int shift = to_y - from_y;
    Rows whole{};
    if (shift % RowHeightPx == 0) {
        const int first = std::max(reached.first, (to_y - TopYPx + RowHeightPx - 1) / RowHeightPx);
        int end = reached.end;
        while (end > first && row_top_px(end - 1) + RowHeightPx > to_y + count) --end;
        whole = {first, std::max(first, end)};
    }
    const int by = shift / RowHeightPx;
    if (whole.end > whole.first) {
        const auto source = rows_.begin() + (whole.first - by);
        if (by > 0)
            std::copy_backward(source, source + (whole.end - whole.first),
                               rows_.begin() + whole.end);
        else
            std::copy(source, source + (whole.end - whole.first), rows_.begin() + whole.first);
    }
    for (int r = reached.first; r < reached.end; ++r)
        if (r < whole.first || r >= whole.end)
            rows_[static_cast<std::size_t>(r)].fill(DrawnCell{DrawnCell::Kind::unknown, 0});
}

}  // namespace ruk
