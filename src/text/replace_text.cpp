#include "text/replace_text.h"

#include <cassert>
#include <cstring>

#include "screen/screen.h"
#include "text/edit_layout.h"
#include "text/movement.h"
#include "text/row_painter.h"
#include "text/text_model.h"

namespace ruk {

void replace_text(TextModel& text, Screen& screen, std::uint16_t offset, std::size_t removed_bytes,
                  std::span<const std::uint8_t> inserted) {
    const std::size_t length = text.buffer.length;
    const std::size_t new_length = length - removed_bytes + inserted.size();
    assert(offset + removed_bytes <= length - 2 &&
           new_length - 2 <= static_cast<std::size_t>(TextCapacity));
    if (offset + removed_bytes > length - 2 ||
        new_length - 2 > static_cast<std::size_t>(TextCapacity))
        return;

    // The change comes into the view with the cursor on it, as an edit at
    // the cursor is made.
    move_cursor_to_offset(text, screen, offset);
    const int line = text.cursor.line;

    screen.hide_cursor_bar();

    std::uint8_t* b = text.bytes();
    std::memmove(b + offset + inserted.size(), b + offset + removed_bytes,
                 length - offset - removed_bytes);
    if (!inserted.empty()) std::memcpy(b + offset, inserted.data(), inserted.size());
    text.buffer.length = static_cast<std::uint16_t>(new_length);

    TextEdit edit;
    edit.offset = offset;
    edit.added = static_cast<std::uint16_t>(inserted.size());
    edit.removed = static_cast<std::uint16_t>(removed_bytes);
    edit.line = static_cast<std::int16_t>(line);
    edit.at_line_start = offset == text.table.line_start[static_cast<std::size_t>(line)];
    RowDamage damage = apply_edit(text.table, text.view, text.buffer, edit);
    // A change inside a character (a byte typed after a lone lead byte at the
    // end) has the cursor on that character's start or after it: the row is
    // drawn whole rather than from the cursor.
    if (damage.row_from_cursor >= 0 && text.cursor.offset != offset) {
        damage.rows_drawn =
            static_cast<std::uint16_t>(damage.rows_drawn | 1u << damage.row_from_cursor);
        damage.row_from_cursor = -1;
    }
    paint_rows(text, screen, damage);
    move_cursor_to_offset(text, screen, offset);
    screen.show_cursor_bar();
}

}  // namespace ruk
