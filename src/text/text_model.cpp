#include "text/text_model.h"

#include <new>

#include "text/shift_jis.h"

namespace ruk {

int count_chars(const std::uint8_t* s) {
    int n = 0;
    while (*s) {
        if (is_lead_byte(*s) && s[1] != 0)
            s += 2;
        else if (s[0] == 0x0D && s[1] == 0x0A)
            s += 2;
        else
            s += 1;
        ++n;
    }
    return n;
}

bool TextModel::reserve() {
    if (!buffer.bytes) buffer.bytes.reset(new (std::nothrow) std::uint8_t[TextBlockSize]());
    return buffer.bytes != nullptr;
}

void TextModel::set_text_length(std::uint16_t n) {
    std::uint8_t* b = bytes();
    buffer.length = static_cast<std::uint16_t>(n + 2);
    b[n] = 0x0D;
    b[n + 1] = 0x0A;
    table.line_start[0] = 0;
    table.valid_through = 0;
    view.top_line = 0;
    extend_layout(LastLineIndex);
}

void TextModel::step_over_char(unsigned& p, int& x) const {
    if (two_byte_at(p)) {
        x += full_width_advance;
        p += 2;
    } else if (buffer.bytes[p] == 0x09) {
        x = (x / tab_width + 1) * tab_width;
        p += 1;
    } else {
        x += half_width_advance;
        p += 1;
    }
}

MeasuredLine TextModel::measure_line(std::uint16_t start) const {
    const std::uint8_t* b = bytes();
    constexpr int right = left_x + text_width;  // 632
    int x = left_x;
    unsigned p = start;
    int n = 0;
    while (x < right && p < buffer.length) {
        std::uint8_t c = b[p];
        if (two_byte_at(p)) {
            x += full_width_advance;
            if (x > right) break;  // a two-byte character may end exactly at 632
            p += 2;
            ++n;
        } else if (c == 0x0D) {
            ++n;
            ++p;
            if (p < buffer.length && b[p] == 0x0A) ++p;
            break;
        } else if (c == 0x09) {
            x = left_x + (x - left_x) / tab_width * tab_width + tab_width;
            // A TAB stays only when its stop lies below 616, one full-width
            // cell short of the edge.
            if (x >= right - full_width_advance) break;
            ++p;
            ++n;
        } else {
            x += half_width_advance;
            if (x >= right) break;  // a single-byte character must end below 632
            ++p;
            ++n;
        }
    }
    return MeasuredLine{static_cast<std::uint16_t>(p), n};
}

void TextModel::extend_layout(int last) {
    if (table.valid_through >= last) return;
    int i = table.valid_through;
    std::uint16_t p = table.line_start[static_cast<std::size_t>(i)];
    for (;;) {
        auto index = static_cast<std::size_t>(i);
        table.line_start[index] = p;
        MeasuredLine measured = measure_line(p);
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

void TextModel::locate_cursor() {
    if (cursor_already_located) {
        cursor_already_located = false;
        return;
    }
    const std::uint8_t* b = bytes();
    auto line = static_cast<std::size_t>(cursor.line);
    cursor.pixel_y = static_cast<std::int16_t>((cursor.line - view.top_line) * row_height);
    unsigned p = table.line_start[line];
    int x = 0;
    int chars = table.line_chars[line];
    int i = 0;
    for (; i < chars; ++i) {
        if (b[p] == 0x0D) {
            cursor.column = static_cast<std::int16_t>(i);
            break;
        }
        if (i == cursor.column) break;
        step_over_char(p, x);
    }
    if (i == chars) cursor.column = static_cast<std::int16_t>(chars);
    cursor.offset = static_cast<std::uint16_t>(p);
    cursor.pixel_x = static_cast<std::int16_t>(x);
}

void TextModel::set_cursor(int column, int line) {
    cursor.column = static_cast<std::int16_t>(column);
    cursor.line = static_cast<std::int16_t>(line);
    locate_cursor();
}

std::uint16_t TextModel::column_offset() const {
    unsigned p = table.line_start[static_cast<std::size_t>(cursor.line)];
    for (int i = 0; i < cursor.column; ++i) p += two_byte_at(p) ? 2u : 1u;
    return static_cast<std::uint16_t>(p);
}

int TextModel::line_byte_count(int k) const {
    auto index = static_cast<std::size_t>(k);
    // No sentinel follows line 1024 when the text goes on beyond it, so its
    // end is measured again rather than read from a stale entry.
    if (k == LastLineIndex)
        return measure_line(table.line_start[index]).next_start - table.line_start[index];
    return table.line_start[index + 1] - table.line_start[index];
}

}  // namespace ruk
