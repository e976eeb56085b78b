// Insertion and deletion at the cursor, through TextModel::change_bytes,
// which records each change in the edit history.
#include <algorithm>
#include <cstring>

#include "sjis/shift_jis.h"
#include "text/edit_layout.h"
#include "text/editing.h"
#include "text/movement.h"
#include "text/table_limit.h"
#include "text/text_model.h"

namespace ruk {

namespace {

// After an insertion inside the cursor's display line, with the line still
// starting where it did, nothing left of the cursor moved: the cursor goes
// over the inserted characters from its old place without walking the line
// from its start. False, with the cursor untouched, when the inserted text
// holds a line end, ends in the middle of a character or reaches the end of
// the display line.
bool step_over_insertion(TextModel& text, std::uint16_t offset, int n, int old_x) {
    const std::uint8_t* b = text.bytes();
    const unsigned end = offset + static_cast<unsigned>(n);
    // Inserted text that reaches the next display line (a pasted line, any
    // line end) leaves the cursor on another line: known without the walk.
    const int next = text.cursor.line + 1;
    if (next < text.table.line_count &&
        end >= text.table.line_start[static_cast<std::size_t>(next)])
        return false;
    unsigned p = offset;
    int x = old_x;
    int column = text.cursor.column;
    while (p < end) {
        if (b[p] == 0x0D) return false;
        text.step_over_char(p, x);
        ++column;
    }
    if (p != end || column >= text.table.line_chars[static_cast<std::size_t>(text.cursor.line)])
        return false;
    text.cursor.column = static_cast<std::int16_t>(column);
    text.cursor.offset = static_cast<std::uint16_t>(end);
    text.cursor.pixel_x = static_cast<std::int16_t>(x);
    return true;
}

// The edit at the cursor, as apply_edit takes it.
TextEdit edit_at_cursor(const TextModel& text, int added, int removed) {
    TextEdit edit;
    edit.offset = text.cursor.offset;
    edit.added = static_cast<std::uint16_t>(added);
    edit.removed = static_cast<std::uint16_t>(removed);
    edit.line = text.cursor.line;
    edit.at_line_start = text.cursor.column == 0;
    edit.pixel_x = text.cursor.pixel_x;
    edit.column = text.cursor.column;
    return edit;
}

}  // namespace

EditResult insert_at_cursor(TextModel& text, const std::uint8_t* s) {
    return insert_bytes_at_cursor(text, s,
                                  static_cast<int>(std::strlen(reinterpret_cast<const char*>(s))));
}

EditResult insert_bytes_at_cursor(TextModel& text, const std::uint8_t* s, int n) {
    EditResult result{EditOutcome::unchanged, TextChange::nothing(text)};
    TextChange& change = result.change;
    if (n <= 0) return result;
    // The document may reach exactly TextCapacity bytes; a longer result is
    // refused whole.
    if (n + text.document_length() > TextCapacity) {
        result.outcome = EditOutcome::refused_at_capacity;
        return result;
    }
    const std::uint16_t offset = text.cursor.offset;
    // The cursor never stands past the end marker's CR; refusing here keeps
    // the block sound if it ever did.
    if (offset > text.buffer.length - 2) return result;
    // From the line above the cursor's: text put in at a line start may go
    // onto the end of that line. Past the table's last line the insertion is
    // refused, the text as it was.
    const bool kept = text.change_bytes(
        offset, 0, {s, static_cast<std::size_t>(n)}, HistoryUse::record,
        [&](const TextBuffer& changed) {
            return offset_within_table(changed, text.table, std::max(0, text.cursor.line - 1),
                                       offset + static_cast<unsigned>(n));
        });
    if (!kept) {
        result.outcome = EditOutcome::refused_at_line_limit;
        return result;
    }
    result.outcome = EditOutcome::done;
    change.happened = true;

    const TextEdit edit = edit_at_cursor(text, n, 0);
    const std::uint16_t line_start =
        text.table.line_start[static_cast<std::size_t>(text.cursor.line)];
    const int old_x = text.cursor.pixel_x;
    const RowDamage damage = apply_edit(text.table, text.view, text.buffer, edit);
    change.add(text, damage);

    // Nothing left of the cursor moved (the view stayed, its line starts
    // where it did, and no lone lead byte before it took the first inserted
    // byte; a row drawn from the cursor says so): the cursor steps over what
    // was inserted. At a line start the line above took none of it.
    const bool left_of_cursor_kept =
        damage.row_from_cursor >= 0 ||
        (damage.top_line_change == 0 &&
         text.table.line_start[static_cast<std::size_t>(text.cursor.line)] == line_start &&
         !follows_lone_lead_byte(text.buffer, line_start, edit));
    if (!left_of_cursor_kept || !step_over_insertion(text, offset, n, old_x)) {
        // One wrap at most, as the rows were drawn; then onto the byte after
        // the inserted text, which the column count misses when the text
        // went onto the line above or over more than one further line.
        text.cursor.column = static_cast<std::int16_t>(text.cursor.column + count_chars_in(s, n));
        int chars = text.table.line_chars[static_cast<std::size_t>(text.cursor.line)];
        if (text.cursor.column >= chars) {
            text.cursor.column = static_cast<std::int16_t>(text.cursor.column - chars);
            moves::line_down(text, change);
        }
        moves::to_offset(text, change, static_cast<std::uint16_t>(offset + n));
    }
    change.finish(text);
    return result;
}

EditResult delete_at_cursor(TextModel& text, int k) {
    EditResult result{EditOutcome::unchanged, TextChange::nothing(text)};
    TextChange& change = result.change;
    const unsigned length = text.buffer.length;
    const unsigned o = text.cursor.offset;
    if (o > length - 2) return result;
    unsigned d = 0;
    while (k > 0 && o + d < length) {
        const unsigned step = text.char_bytes_at(o + d);
        if (o + d + step > length) break;
        d += step;
        k -= 1;
    }
    // The end marker is never deleted.
    if (d == 0 || o + d > length - 2) return result;
    result.outcome = EditOutcome::done;
    change.happened = true;
    text.change_bytes(static_cast<std::uint16_t>(o), d, {});

    change.add(text, apply_edit(text.table, text.view, text.buffer,
                                edit_at_cursor(text, 0, static_cast<int>(d))));
    moves::to_offset(text, change, static_cast<std::uint16_t>(o));
    change.finish(text);
    return result;
}

EditResult delete_before_cursor(TextModel& text) {
    if (text.cursor.line == 0 && text.cursor.column == 0) {
        return EditResult{EditOutcome::unchanged, TextChange::nothing(text)};
    }
    // From column 0 the step back lands on the last character of the line
    // above: its CR LF, joining the lines, or the last character of a
    // wrapped part. The step and the deletion are one change, so that the
    // cursor bar is erased where it stood before the key.
    TextChange back = TextChange::from(text);
    moves::char_back(text, back);
    EditResult result = delete_at_cursor(text, 1);
    back.steps.insert(back.steps.end(), result.change.steps.begin(), result.change.steps.end());
    back.finish(text);
    result.change = std::move(back);
    return result;
}

}  // namespace ruk
