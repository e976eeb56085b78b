// The document in memory: its bytes and layout (text/layout.h), the view of
// 11 display lines, the cursor in it, and whether the text was changed.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/screen_geometry.h"
#include "text/edit_history.h"
#include "text/layout.h"

namespace ruk {

struct Cursor {
    std::int16_t line = 0;
    std::int16_t column = 0;
    std::uint16_t offset = 0;  // byte offset of the character at the cursor
    std::int16_t pixel_x = 0;  // from LeftXPx
    std::int16_t pixel_y = 0;  // from TopYPx
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

// Whether a change of the bytes goes into the edit history: every edit does;
// undo and redo replay a step the history already holds.
enum class HistoryUse : bool { record, replay };

class TextModel final {
  public:
    // Reserves the TextBlockSize block; false when the memory cannot be had.
    bool reserve();
    bool reserved() const { return buffer.bytes != nullptr; }

    std::uint8_t* bytes() { return buffer.bytes.get(); }
    const std::uint8_t* bytes() const { return buffer.bytes.get(); }
    // Document bytes, the end marker not counted.
    int document_length() const { return buffer.length - 2; }

    // change_bytes' `keep` that takes every change.
    struct KeepEveryChange {
        bool operator()(const TextBuffer&) const { return true; }
    };

    // The one way an edit changes the bytes: `removed` bytes at `offset` give
    // way to `inserted`. The bytes after them move, the length follows, the
    // ModifiedFlag is set, and the history records the change at the
    // cursor's place (unless `use` replays a step of it). The caller has seen
    // that the result fits TextCapacity and keeps the end marker. The layout
    // is the caller's to bring up to date (apply_edit).
    //
    // An insertion may ask `keep` about the buffer with its bytes in place
    // first: when it says no, the bytes go back and nothing else changes
    // (false). Removals are never refused so.
    template <typename Keep = KeepEveryChange>
    bool change_bytes(std::uint16_t offset, std::size_t removed,
                      std::span<const std::uint8_t> inserted, HistoryUse use = HistoryUse::record,
                      Keep keep = {}) {
        // The removed bytes are recorded before the move overwrites them.
        if (use == HistoryUse::record && removed > 0)
            history.record(offset, {bytes() + offset, removed}, inserted, place());
        move_bytes(offset, removed, inserted);
        if (!keep(static_cast<const TextBuffer&>(buffer))) {
            assert(removed == 0);
            move_bytes(offset, inserted.size(), {});
            return false;
        }
        if (use == HistoryUse::record && removed == 0)
            history.record(offset, {}, inserted, place());
        modified = true;
        return true;
    }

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

    // Puts the cursor's derived fields (offset, pixel place) right for its
    // line and column, the column kept within the line.
    void locate_cursor();
    void set_cursor(int column, int line);
    std::uint16_t column_offset() const;

    // Bytes of display line k (see ruk::line_byte_count).
    int line_byte_count(int k) const { return ruk::line_byte_count(table, buffer, k); }

    TextPlace place() const { return TextPlace{view.top_line, cursor.line, cursor.column}; }

    // line - top_line: the text row the cursor stands in.
    int cursor_row() const { return cursor.line - view.top_line; }

    // Set by every change of the text's bytes, cleared when the text is
    // saved or loaded: the ModifiedFlag.
    bool modified = false;

    TextBuffer buffer;
    DisplayLineTable table;
    TextView view;
    Cursor cursor;
    EditHistory history;  // every change since the load, for undo and redo

  private:
    // change_bytes' move: the bytes from offset + removed on go to offset +
    // inserted.size(), `inserted` fills the gap, the length follows.
    void move_bytes(std::uint16_t offset, std::size_t removed,
                    std::span<const std::uint8_t> inserted);
};

}  // namespace ruk
