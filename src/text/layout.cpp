#include "text/layout.h"

#include "platform/screen_geometry.h"

namespace ruk {

namespace {

// The measure's walk from byte offset p at pixel x (from the screen's left)
// with n characters of the line behind it.
MeasuredLine measure_on(const TextBuffer& buffer, unsigned p, int x, int n) {
    const std::uint8_t* b = buffer.bytes.get();
    constexpr int right = TextRightPx;
    while (x < right && p < buffer.length) {
        std::uint8_t c = b[p];
        if (buffer.two_byte_at(p)) {
            x += FullWidthAdvancePx;
            if (x > right) break;  // a two-byte character may end exactly at 632
            p += 2;
            ++n;
        } else if (c == 0x0D) {
            ++n;
            ++p;
            if (p < buffer.length && b[p] == 0x0A) ++p;
            break;
        } else if (c == 0x09) {
            x = LeftXPx + next_tab_stop_px(x - LeftXPx);
            // A TAB stays only when its stop lies below 616, one full-width
            // cell short of the edge.
            if (x >= right - FullWidthAdvancePx) break;
            ++p;
            ++n;
        } else {
            x += HalfWidthAdvancePx;
            if (x >= right) break;  // a single-byte character must end below 632
            ++p;
            ++n;
        }
    }
    return MeasuredLine{static_cast<std::uint16_t>(p), n};
}

}  // namespace

MeasuredLine measure_line(const TextBuffer& buffer, std::uint16_t start) {
    return measure_on(buffer, start, LeftXPx, 0);
}

MeasuredLine measure_line_from(const TextBuffer& buffer, LinePlace place) {
    return measure_on(buffer, place.offset, LeftXPx + place.pixel_x, place.column);
}

void extend_layout(DisplayLineTable& table, const TextBuffer& buffer, int last) {
    if (table.valid_through >= last) return;
    int i = table.valid_through;
    std::uint16_t p = table.line_start[static_cast<std::size_t>(i)];
    for (;;) {
        auto index = static_cast<std::size_t>(i);
        table.line_start[index] = p;
        MeasuredLine measured = measure_line(buffer, p);
        p = measured.next_start;
        table.line_chars[index] = static_cast<std::uint8_t>(measured.chars);
        table.valid_through = static_cast<std::int16_t>(i);
        table.line_count = static_cast<std::int16_t>(i + 1);
        if (p >= buffer.length) {
            table.line_chars[index] = static_cast<std::uint8_t>(measured.chars + 1);
            table.line_start[index + 1] = p;
            table.line_chars[index + 1] = 0;
            return;
        }
        if (i == LastLineIndex) return;
        ++i;
        if (i > last) return;
    }
}

}  // namespace ruk
