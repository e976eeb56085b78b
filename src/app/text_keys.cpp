// The keys the command loop leaves to the text: TAB, Enter, Backspace and the
// printable bytes, or the romaji composition while kana input is on; and
// Delete. Each tells the edit history how its change groups.
#include "app/text_keys.h"

#include <utility>

#include "app/editor.h"
#include "app/prompts.h"
#include "app_texts.h"
#include "input/composition.h"
#include "input/conversion.h"
#include "input/input_context.h"
#include "input_texts.h"
#include "sjis/shift_jis.h"
#include "text/editing.h"
#include "text/movement.h"

namespace ruk {

namespace {

EditOutcome report(Editor& editor, EditOutcome outcome) {
    if (outcome == EditOutcome::refused_at_capacity ||
        outcome == EditOutcome::refused_at_line_limit)
        show_limit_message(editor);
    return outcome;
}

// The composition's and the conversion's commits go into the text as typed
// text does.
class EditorInsertion final : public TextInsertion {
  public:
    explicit EditorInsertion(Editor& editor) : editor_(editor) {}
    void insert(const std::uint8_t* text) override { insert_at_cursor(editor_, text); }
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument.
    void insert_pasted_text() override { ruk::insert_pasted_text(editor_); }

  private:
    Editor& editor_;
};

InputContext input_context(Editor& editor, TextInsertion& insertion) {
    InputContext context{editor.platform,   editor.screen,     editor.composition,
                         editor.dictionary, editor.candidates, editor.flags.learning_mode,
                         insertion};
    context.kana_mode = &editor.flags.kana_mode;
    return context;
}

}  // namespace

void show_limit_message(Editor& editor) {
    editor.screen.draw_row(texts::LimitMessage, static_cast<int>(texts::LimitMessage_size),
                           StatusRow, DrawMode::whole_row);
    read_answer(editor);
    editor.screen.clear_row(StatusRow);
}

// Shows what an edit changed and says what it came to.
EditOutcome present(Editor& editor, const EditResult& result) {
    editor.presenter.present(result.change);
    return result.outcome;
}

void insert_at_cursor(Editor& editor, const std::uint8_t* s) {
    report(editor, present(editor, insert_at_cursor(editor.text, s)));
}

EditOutcome insert_bytes_at_cursor(Editor& editor, const std::uint8_t* bytes, int count) {
    return report(editor, present(editor, insert_bytes_at_cursor(editor.text, bytes, count)));
}

void clip_line(Editor& editor, bool copy_only) {
    const LineCopy copy = copy_line(editor.text, editor.clipboard);
    for (const TextChange& move : copy.moves) editor.presenter.present(move);
    EditOutcome outcome = copy.outcome;
    if (!copy_only && outcome == EditOutcome::copied)
        outcome = present(editor, cut_copied_line(editor.text, editor.clipboard));
    if (outcome == EditOutcome::copied || outcome == EditOutcome::done)
        editor.platform.offer_clipboard_line(editor.clipboard.clip_text,
                                             editor.clipboard.clip_length);
}

void paste_line(Editor& editor) {
    if (editor.clipboard.clip_length == 0) return;
    editor.presenter.present(line_home(editor.text));
    report(editor, present(editor, paste_line(editor.text, editor.clipboard)));
}

void compose_input(Editor& editor, std::uint8_t first) {
    EditorInsertion insertion(editor);
    InputContext context = input_context(editor, insertion);
    compose_input(context, first);
    // The composition has left the status row blank: the place to say that a
    // word it committed was not learned.
    if (std::exchange(editor.dictionary.learning_given_up, false))
        editor.screen.draw_row(texts::LearningGivenUp,
                               static_cast<int>(texts::LearningGivenUp_size), StatusRow,
                               DrawMode::whole_row);
}

std::uint8_t convert_reading(Editor& editor, const std::uint8_t* trailing) {
    EditorInsertion insertion(editor);
    InputContext context = input_context(editor, insertion);
    return convert_reading(context, trailing);
}

void handle_text_key(Editor& editor, std::uint8_t ch) {
    if (ch == 0x09) {
        editor.text.history.set_kind(EditKind::typing);
        const std::uint8_t tab[] = {0x09};
        insert_bytes_at_cursor(editor, tab, 1);
    } else if (ch == 0x0D) {
        const std::uint8_t line_end[] = {0x0D, 0x0A};
        insert_bytes_at_cursor(editor, line_end, 2);
    } else if (ch == 0x08) {
        if (editor.text.cursor.line == 0 && editor.text.cursor.column == 0) return;
        editor.text.history.set_kind(EditKind::backspace);
        present(editor, delete_before_cursor(editor.text));
    } else if (ch < 0x20) {
        return;  // Escape, other control keys, and keys without a character
    } else if (editor.flags.kana_mode && ch >= 0x21 && ch <= 0x7E) {
        compose_input(editor, ch);
    } else if (is_lead_byte(ch)) {
        return;  // one key cannot deliver a two-byte character
    } else {
        editor.text.history.set_kind(EditKind::typing);
        const std::uint8_t one[] = {ch};
        insert_bytes_at_cursor(editor, one, 1);
    }
}

void delete_char_at_cursor(Editor& editor) {
    editor.text.history.set_kind(EditKind::delete_forward);
    present(editor, delete_at_cursor(editor.text, 1));
}

}  // namespace ruk
