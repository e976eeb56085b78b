// The document in memory and its layout: the TextBuffer of Shift-JIS bytes
// with its CR LF end marker, the table of display lines the text wraps into,
// the view of 11 display lines and the cursor in it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "screen/cursor_source.h"
#include "screen/geometry.h"
#include "text/edit_history.h"
#include "text/shift_jis.h"

namespace ruk {

inline constexpr int TextCapacity = 16000;
inline constexpr int TextBlockSize = 16384;
inline constexpr int LastLineIndex = 1024;
inline constexpr int LineTableEntries = LastLineIndex + 2;  // lines 0..1024 and a sentinel

struct TextBuffer {
    std::unique_ptr<std::uint8_t[]> bytes;  // TextBlockSize bytes once reserved
    std::uint16_t length = 0;               // document bytes + 2 (the end marker)
};

struct DisplayLineTable {
    std::array<std::uint16_t, LineTableEntries> line_start{};
    std::array<std::uint8_t, LineTableEntries> line_chars{};
    std::int16_t line_count = 0;
    std::int16_t valid_through = 0;
};

struct TextView {
    std::int16_t top_line = 0;
};

struct Cursor {
    std::int16_t line = 0;
    std::int16_t column = 0;
    std::uint16_t offset = 0;   // byte offset of the character at the cursor
    std::int16_t pixel_x = 0;   // from left_x
    std::int16_t pixel_y = 0;   // from top_y
};

struct MeasuredLine {
    std::uint16_t next_start;  // where the following display line begins
    int chars;                 // characters of this display line, CR LF once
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

    // Whether the character at p is a two-byte one: a lead byte, unless its
    // second byte would be the end marker's CR (a document that ends in a
    // lone lead byte), which is never taken into a character.
    bool two_byte_at(unsigned p) const {
        return is_lead_byte(buffer.bytes[p]) != 0 && p + 1 < buffer.length - 2u;
    }

    // Steps over the character at p, which is not a line end: p to the next
    // character, x (pixels from the row's left) past it, a TAB to its stop.
    void step_over_char(unsigned& p, int& x) const;

    MeasuredLine measure_line(std::uint16_t start) const;
    void extend_layout(int last);

    void locate_cursor() override;
    void set_cursor(int column, int line);
    std::uint16_t column_offset() const;

    // Bytes of display line k, its line end (and the end marker) included.
    // For line 1024 of a text that goes on beyond it, measured afresh: the
    // table keeps no entry after that line.
    int line_byte_count(int k) const;

    TextPlace place() const { return TextPlace{view.top_line, cursor.line, cursor.column}; }

    int cursor_row() const override { return cursor.line - view.top_line; }
    int cursor_pixel_x() const override { return cursor.pixel_x; }
    int cursor_pixel_y() const override { return cursor.pixel_y; }

    // Set by an edit that has just put the cursor's derived fields right
    // itself, for the one show_cursor_bar that follows: its locate_cursor then
    // keeps them instead of walking the line again. That call clears it.
    bool cursor_already_located = false;

    TextBuffer buffer;
    DisplayLineTable table;
    TextView view;
    Cursor cursor;
    EditHistory history;  // every change since the load, for undo and redo
};

}  // namespace ruk
