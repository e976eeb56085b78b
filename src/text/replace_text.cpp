#include "text/replace_text.h"

#include <cassert>

#include "text/edit_layout.h"
#include "text/movement.h"
#include "text/text_model.h"

namespace ruk {

TextChange replace_text(TextModel& text, std::uint16_t offset, std::size_t removed_bytes,
                        std::span<const std::uint8_t> inserted) {
    const std::size_t length = text.buffer.length;
    const std::size_t new_length = length - removed_bytes + inserted.size();
    assert(offset + removed_bytes <= length - 2 &&
           new_length - 2 <= static_cast<std::size_t>(TextCapacity));
    if (offset + removed_bytes > length - 2 ||
        new_length - 2 > static_cast<std::size_t>(TextCapacity))
        return TextChange::nothing(text);

    TextChange change = TextChange::from(text);
    const int line = text.cursor.line;
    text.change_bytes(offset, removed_bytes, inserted, HistoryUse::replay);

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
    change.add(text, damage);
    moves::to_offset(text, change, offset);
    change.finish(text);
    return change;
}

}  // namespace ruk
