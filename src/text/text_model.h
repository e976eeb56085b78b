// The document in memory: its bytes and layout (text/layout.h), the view of
// 11 display lines, the cursor in it, and whether the text was changed.
#pragma once

#include <cstdint>

#include "platform/screen_geometry.h"
#include "screen/cursor_source.h"
#include "text/edit_history.h"
#include "text/layout.h"

namespace ruk {

struct Cursor {
    std::int16_t line = 0;
    std::int16_t column = 0;
    std::uint16_t offset = 0;  // byte offset of the character at the cursor
    std::int16_t pixel_x = 0;  // from LeftXPx
    std::int16_t pixel_y = 0;  // from TopYPx
};

class TextModel final : public CursorSource {
  public:
    // Reserves the TextBlockSize block; false when the memory cannot be had.
    bool reserve();
    bool reserved() const { return buffer.bytes != nullptr; }

    std::uint8_t* bytes() { return buffer.bytes.get(); }
    const std::uint8_t* bytes() const { return buffer.bytes.get(); }
    // Document bytes, the end marker not counted.
    int document_length() const { return buffer.length - 2; }

    // The caller has put n document bytes at the start of the buffer.
    void set_text_length(std::uint16_t n);
    void reset_text() { set_text_length(0); }

    // The character steps of TextBuffer at byte offset p.
    bool two_byte_at(unsigned p) const { return buffer.two_byte_at(p); }
    unsigned glyph_bytes_at(unsigned p) const { return buffer.glyph_bytes_at(p); }
    unsigned char_bytes_at(unsigned p) const { return buffer.char_bytes_at(p); }

    // Steps over the character at p, which is not a line end: p to the next
    // character, x (pixels from the row's left) past it, a TAB to its stop.
    void step_over_char(unsigned& p, int& x) const {
        if (two_byte_at(p)) {
            x += FullWidthAdvancePx;
            p += 2;
        } else if (buffer.bytes[p] == 0x09) {
            x = next_tab_stop_px(x);
            p += 1;
        } else {
            x += HalfWidthAdvancePx;
            p += 1;
        }
    }

    MeasuredLine measure_line(std::uint16_t start) const {
        return ruk::measure_line(buffer, start);
    }
    void extend_layout(int last) { ruk::extend_layout(table, buffer, last); }

    void locate_cursor() override;
    void set_cursor(int column, int line);
    std::uint16_t column_offset() const;

    // Bytes of display line k (see ruk::line_byte_count).
    int line_byte_count(int k) const { return ruk::line_byte_count(table, buffer, k); }

    TextPlace place() const { return TextPlace{view.top_line, cursor.line, cursor.column}; }

    int cursor_row() const override { return cursor.line - view.top_line; }
    int cursor_pixel_x() const override { return cursor.pixel_x; }
    int cursor_pixel_y() const override { return cursor.pixel_y; }

    // Set by an edit that has just put the cursor's derived fields right
    // itself, for the one show_cursor_bar that follows: its locate_cursor then
    // keeps them instead of walking the line again. That call clears it.
    bool cursor_already_located = false;

    // Set by every change of the text's bytes, cleared when the text is
    // saved or loaded: the ModifiedFlag.
    bool modified = false;

    TextBuffer buffer;
    DisplayLineTable table;
    TextView view;
    Cursor cursor;
    EditHistory history;  // every change since the load, for undo and redo
};

}  // namespace ruk
