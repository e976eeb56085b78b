// The keys the command loop leaves to the text: TAB, Enter, Backspace and the
// printable bytes, or the romaji composition while kana input is on; and
// Delete. Each tells the edit history how its change groups.
#include "app/editor.h"
#include "input/composition.h"
#include "text/editing.h"
#include "text/movement.h"
#include "text/shift_jis.h"

namespace ruk {

void handle_text_key(Editor& editor, std::uint8_t ch) {
    TextModel& text = editor.text;
    if (ch == 0x09) {
        editor.text.history.set_kind(EditKind::typing);
        const std::uint8_t tab[] = {0x09, 0x00};
        insert_at_cursor(editor, tab);
    } else if (ch == 0x0D) {
        const std::uint8_t line_end[] = {0x0D, 0x0A, 0x00};
        insert_at_cursor(editor, line_end);
    } else if (ch == 0x08) {
        if (text.cursor.line == 0 && text.cursor.column == 0) return;
        editor.text.history.set_kind(EditKind::backspace);
        // From column 0 the step back lands on the last character of the line
        // above: its CR LF, joining the lines, or the last character of a
        // wrapped part. The bar stays hidden over the step, so that it is
        // erased where it was drawn.
        editor.screen.hide_cursor_bar();
        char_back(text, editor.screen);
        delete_at_cursor(editor, 1);
        editor.screen.show_cursor_bar();
    } else if (ch < 0x20) {
        return;  // Escape, other control keys, and keys without a character
    } else if (editor.flags.kana_mode && ch >= 0x21 && ch <= 0x7E) {
        compose_input(editor, ch);
    } else if (is_lead_byte(ch)) {
        return;  // one key cannot deliver a two-byte character
    } else {
        editor.text.history.set_kind(EditKind::typing);
        const std::uint8_t one[] = {ch, 0x00};
        insert_at_cursor(editor, one);
    }
}

void delete_char_at_cursor(Editor& editor) {
    editor.text.history.set_kind(EditKind::delete_forward);
    delete_at_cursor(editor, 1);
}

}  // namespace ruk
