#include "platform/adapter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/font8x8.h"

namespace ruk {

namespace {
constexpr bool on_screen(int x, int y) {
    return x >= 0 && x < ScreenWidthPx && y >= 0 && y < ScreenHeightPx;
}
}  // namespace

void Adapter::clear() {
    memory_.fill(0);
    changes_.mark_all();
    drawn_.set_all(DrawnCell::Kind::blank);
    bar_.reset();
}

void Adapter::fill_rect(int x0, int y0, int x1, int y1) {
    int left = std::max(0, std::min(x0, x1));
    int right = std::min(ScreenWidthPx - 1, std::max(x0, x1));
    int top = std::max(0, std::min(y0, y1));
    int bottom = std::min(ScreenHeightPx - 1, std::max(y0, y1));
    if (left > right || top > bottom) return;
    // Whole bytes at a time: a row clear is 16 scanlines of 79 bytes, done on
    // every edit and redraw.
    const auto first_byte = static_cast<std::size_t>(left / 8);
    const auto last_byte = static_cast<std::size_t>(right / 8);
    auto head = static_cast<std::uint8_t>(0xFFu >> (left % 8));
    const auto tail = static_cast<std::uint8_t>(0xFFu << (7 - right % 8));
    if (first_byte == last_byte) head = static_cast<std::uint8_t>(head & tail);
    const std::size_t middle = last_byte > first_byte ? last_byte - first_byte - 1 : 0;
    const std::uint8_t ink = colour_ ? 0xFF : 0x00;
    // Even and odd scanlines apart: each bank's scanlines are 80 bytes apart.
    for (int first = top; first <= bottom && first <= top + 1; ++first) {
        std::uint8_t* line = memory_.data() + scanline_offset(first);
        for (int y = first; y <= bottom; y += 2, line += BytesPerScanline) {
            // The partial bytes at the ends keep the pixels outside the rectangle.
            line[first_byte] = static_cast<std::uint8_t>((line[first_byte] & ~head) | (ink & head));
            if (last_byte == first_byte) continue;
            std::memset(line + first_byte + 1, ink, middle);
            line[last_byte] = static_cast<std::uint8_t>((line[last_byte] & ~tail) | (ink & tail));
        }
    }
    changes_.mark(top, bottom, static_cast<int>(first_byte), static_cast<int>(last_byte) + 1);
    if (colour_)
        drawn_.overwritten(top, bottom, static_cast<int>(first_byte),
                           static_cast<int>(last_byte) + 1);
    else
        drawn_.cleared(left, top, right, bottom);
    if (bar_ && !colour_ && bar_->x_px >= left && bar_->x_px <= right && bar_->y_px <= bottom &&
        bar_->y_px + 15 >= top)
        bar_.reset();
}

void Adapter::draw_line(int x0, int y0, int x1, int y1) {
    if (x0 == x1) {
        draw_vertical_line(x0, y0, y1);
        return;
    }
    // Bresenham for the rest; the editor only draws vertical lines, but the service is general.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    for (;;) {
        if (on_screen(x, y)) {
            set_pixel(memory_, x, y, colour_);
            changes_.mark(y, y, x / 8, x / 8 + 1);
            if (colour_)
                drawn_.overwritten(y, y, x / 8, x / 8 + 1);
            else
                drawn_.cleared(x, y, x, y);
        }
        if (x == x1 && y == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Adapter::draw_vertical_line(int x, int y0, int y1) {
    // The cursor bar, drawn and hidden at every key: one bit in each
    // scanline, set or cleared without the general line's stepping.
    const int top = std::max(0, std::min(y0, y1));
    const int bottom = std::min(ScreenHeightPx - 1, std::max(y0, y1));
    if (x >= 0 && x < ScreenWidthPx) {
        const auto mask = static_cast<std::uint8_t>(0x80u >> (x % 8));
        const auto keep = static_cast<std::uint8_t>(colour_ ? 0xFF : ~mask);
        const auto ink = static_cast<std::uint8_t>(colour_ ? mask : 0);
        std::uint8_t* column = memory_.data() + x / 8;
        // Even and odd scanlines apart: each bank's scanlines are 80 bytes apart.
        for (int first = top; first <= bottom && first <= top + 1; ++first) {
            std::uint8_t* byte = column + scanline_offset(first);
            for (int y = first; y <= bottom; y += 2, byte += BytesPerScanline)
                *byte = static_cast<std::uint8_t>((*byte & keep) | ink);
        }
        if (top <= bottom) changes_.mark(top, bottom, x / 8, x / 8 + 1);
        // The cursor bar, in the last pixel column of a text cell from its
        // row's top, leaves the record as it is: a reader of the cells leaves
        // that column out where the bar stands and allows for the gap that
        // hiding it leaves.
        const bool bar_place = bottom - top == RowHeightPx - 1 && x % CellWidthPx == 7 &&
                               DrawnCells::row_at_top(top) >= 0;
        if (top <= bottom && !bar_place) {
            if (colour_)
                drawn_.overwritten(top, bottom, x / 8, x / 8 + 1);
            else
                drawn_.cleared(x, top, x, bottom);
        }
    }
    if (std::abs(y1 - y0) == 15) {
        BarPlace place{x, std::min(y0, y1)};
        if (colour_)
            bar_ = place;
        else if (bar_ && bar_->x_px == place.x_px && bar_->y_px == place.y_px)
            bar_.reset();
    }
}

void Adapter::write_char(int row, int column, std::uint8_t code) {
    int x = (column - 1) * 8;
    int y = (row - 1) * 8;
    if (x < 0 || y < 0 || x + 8 > ScreenWidthPx || y + 8 > ScreenHeightPx) return;
    // A copy, which the stores below cannot reach. y is a multiple of 8: the
    // even rows of the glyph go to the first bank, the odd ones to the
    // second, each 80 bytes below the one before.
    const Glyph8x8 glyph = Font8x8[code];
    std::uint8_t* even = memory_.data() + scanline_offset(y) + x / 8;
    std::uint8_t* odd = memory_.data() + scanline_offset(y + 1) + x / 8;
    for (std::size_t pair = 0; pair < 4; ++pair) {
        even[pair * BytesPerScanline] = glyph[2 * pair];
        odd[pair * BytesPerScanline] = glyph[2 * pair + 1];
    }
    changes_.mark(y, y + 7, x / 8, x / 8 + 1);
    drawn_.half_width(y, x / 8, code);
}

void Adapter::put_glyph16(int byte_x, int y, const std::uint8_t* record, std::uint16_t sjis) {
    if (byte_x < 0 || y < 0 || byte_x >= static_cast<int>(BytesPerScanline) || y >= ScreenHeightPx)
        return;
    // What lies past the right or bottom edge is left out.
    const int bottom = std::min(y + 15, ScreenHeightPx - 1);
    const bool both = byte_x + 1 < static_cast<int>(BytesPerScanline);
    if (both && bottom == y + 15) {
        // The whole glyph: two bytes in each of eight scanlines of each bank,
        // from a copy of the record (it cannot lie in video memory then, and
        // the stores need no check against it).
        std::array<std::uint8_t, 32> bits;
        std::memcpy(bits.data(), record, bits.size());
        std::uint8_t* first = memory_.data() + scanline_offset(y) + byte_x;
        std::uint8_t* second = memory_.data() + scanline_offset(y + 1) + byte_x;
        for (std::size_t pair = 0; pair < 8;
             ++pair, first += BytesPerScanline, second += BytesPerScanline) {
            std::memcpy(first, bits.data() + 4 * pair, 2);
            std::memcpy(second, bits.data() + 4 * pair + 2, 2);
        }
    } else {
        for (int line = y; line <= bottom; ++line) {
            std::uint8_t* at = memory_.data() + scanline_offset(line) + byte_x;
            const std::uint8_t* bits = record + 2 * (line - y);
            at[0] = bits[0];
            if (both) at[1] = bits[1];
        }
    }
    changes_.mark(y, bottom, byte_x, both ? byte_x + 2 : byte_x + 1);
    if (both && bottom == y + 15)
        drawn_.full_width(y, byte_x, sjis);
    else
        drawn_.overwritten(y, bottom, byte_x, both ? byte_x + 2 : byte_x + 1);
}

void Adapter::move_scanlines(int from_y, int to_y, int count) {
    if (count <= 0 || from_y == to_y) return;
    if ((from_y - to_y) % 2 == 0) {
        // Each bank's scanlines of one parity lie 80 bytes apart: one move a bank.
        for (int first = from_y; first < from_y + count && first < from_y + 2; ++first) {
            const int lines = (from_y + count - first + 1) / 2;
            std::memmove(memory_.data() + scanline_offset(to_y + (first - from_y)),
                         memory_.data() + scanline_offset(first),
                         static_cast<std::size_t>(lines) * BytesPerScanline);
        }
    } else {
        // Downwards from the last scanline, upwards from the first, so that
        // no scanline is overwritten before it has moved.
        for (int i = 0; i < count; ++i) {
            const int k = to_y > from_y ? count - 1 - i : i;
            std::memmove(memory_.data() + scanline_offset(to_y + k),
                         memory_.data() + scanline_offset(from_y + k), BytesPerScanline);
        }
    }
    changes_.moved(from_y, to_y, count);
    drawn_.moved(from_y, to_y, count);
}

}  // namespace ruk
