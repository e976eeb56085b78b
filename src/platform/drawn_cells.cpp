#include "platform/drawn_cells.h"

#include <algorithm>
#include <cstring>

namespace ruk {

namespace {
// A blank cell is all zero bytes (its kind is 0, its code 0, and it has no
// padding): a run of them is cleared with memset.
static_assert(static_cast<int>(DrawnCell::Kind::blank) == 0 && DrawnCell{}.code == 0);
}  // namespace

void DrawnCells::set_all(DrawnCell::Kind kind) {
    for (DrawnRow& row : rows_) row.fill(DrawnCell{kind, 0});
}

void DrawnCells::cleared(int x0, int y0, int x1, int y1) {
    const Rows reached = rows_reached(y0, y1);
    const int first = x0 / CellWidthPx, last = x1 / CellWidthPx;
    // The cells wholly inside the rectangle's columns: [whole_first, whole_end).
    const int whole_first = x0 % CellWidthPx == 0 ? first : first + 1;
    const int whole_end = x1 % CellWidthPx == CellWidthPx - 1 ? last + 1 : last;
    auto partly = [](DrawnCell& cell) {
        if (cell.kind != DrawnCell::Kind::blank) cell = {DrawnCell::Kind::unknown, 0};
    };
    for (int r = reached.first; r < reached.end; ++r) {
        DrawnRow& row = rows_[static_cast<std::size_t>(r)];
        const bool all_scanlines = y0 <= row_top_px(r) && y1 >= row_top_px(r) + RowHeightPx - 1;
        if (!all_scanlines) {
            for (int k = first; k <= last; ++k) partly(row[static_cast<std::size_t>(k)]);
            continue;
        }
        // A row clear, at every redraw of a row: the whole cells at once.
        if (whole_first > first) partly(row[static_cast<std::size_t>(first)]);
        if (whole_end > whole_first)
            std::memset(static_cast<void*>(row.data() + whole_first), 0,
                        static_cast<std::size_t>(whole_end - whole_first) * sizeof(DrawnCell));
        if (whole_end <= last) partly(row[static_cast<std::size_t>(last)]);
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
