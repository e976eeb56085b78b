/*
 * Keeps the document's bytes, their CR LF end marker and the cursor's derived place. A byte move
 * leaves the display-line table as it was, so the layout has to be brought up to date before the
 * cursor is located from it.
 */
#include "text/text_model.h"

#include <cstring>
#include <new>

#include "platform/screen_geometry.h"

namespace ruk {

bool TextModel::reserve() {
    if (!buffer.bytes) buffer.bytes.reset(new (std::nothrow) std::uint8_t[TextBlockSize]());
    return buffer.bytes != nullptr;
}

void TextModel::set_text_length(std::uint16_t n) {
    std::uint8_t* b = bytes();
    // The stored length counts the end marker: n = 0 gives 2.
    buffer.length = static_cast<std::uint16_t>(n + 2);
    b[n] = 0x0D;
    b[n + 1] = 0x0A;
    table.line_start[0] = 0;
    table.valid_through = 0;
    view.top_line = 0;
    extend_layout(LastLineIndex);
}

void TextModel::move_bytes(std::uint16_t offset, std::size_t removed,
                           std::span<const std::uint8_t> inserted) {
    std::uint8_t* b = bytes();
    const std::size_t length = buffer.length;
    assert(offset + removed <= length - 2 &&
           length - removed + inserted.size() - 2 <= static_cast<std::size_t>(TextCapacity));
    // The tail moves before the gap is filled, or the new bytes would overwrite it. With length
    // 12, offset 3, 2 removed and 4 inserted, 7 bytes go from 5 to 7 and the length becomes 14.
    std::memmove(b + offset + inserted.size(), b + offset + removed, length - offset - removed);
    if (!inserted.empty()) std::memcpy(b + offset, inserted.data(), inserted.size());
    buffer.length = static_cast<std::uint16_t>(length - removed + inserted.size());
}

void TextModel::locate_cursor() {
    const std::uint8_t* b = bytes();
    auto line = static_cast<std::size_t>(cursor.line);
    cursor.pixel_y = static_cast<std::int16_t>((cursor.line - view.top_line) * RowHeightPx);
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
    // A wrapped line has no CR to stop the loop, so a column past its end is cut here.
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
    for (int i = 0; i < cursor.column; ++i) p += glyph_bytes_at(p);
    return static_cast<std::uint16_t>(p);
}

}  // namespace ruk
