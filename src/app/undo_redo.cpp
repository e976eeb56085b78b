#include "app/undo_redo.h"

#include "app/editor.h"
#include "text/movement.h"
#include "text/replace_text.h"

namespace ruk {

namespace {

// The step's change made again on the text, with the cursor put on it first;
// then the cursor and view the step recorded, which fit the text it leaves.
// ModifiedFlag follows the history: off only at the text last saved or loaded.
void replay(Editor& editor, std::uint16_t offset, std::size_t removed,
            std::span<const std::uint8_t> inserted, TextPlace place) {
    TextModel& text = editor.text;
    editor.presenter.present(move_cursor_to_offset(text, offset));
    editor.presenter.present(replace_text(text, offset, removed, inserted));
    editor.presenter.present(restore_place(text, place));
    text.modified = !text.history.at_saved();
}

}  // namespace

void undo_step(Editor& editor) {
    const HistoryStep* step = editor.text.history.undo();
    if (!step) return;
    replay(editor, step->offset, step->inserted.size(), step->removed, step->before);
}

void redo_step(Editor& editor) {
    const HistoryStep* step = editor.text.history.redo();
    if (!step) return;
    replay(editor, step->offset, step->removed.size(), step->inserted, step->after);
}

}  // namespace ruk
