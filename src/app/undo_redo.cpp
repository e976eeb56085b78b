#include "app/undo_redo.h"

#include "app/editor.h"
#include "text/redraw.h"
#include "text/replace_text.h"

namespace ruk {

namespace {

// The text is the one the place was taken on, so its view and cursor fit it
// again; a view other than the change left is drawn whole. ModifiedFlag
// follows the history: off only at the text last saved or loaded.
void restore(Editor& editor, TextPlace place) {
    TextModel& text = editor.text;
    editor.screen.hide_cursor_bar();
    text.cursor.line = place.line;
    text.cursor.column = place.column;
    if (text.view.top_line != place.top_line) {
        text.view.top_line = place.top_line;
        redraw_text_rows(text, editor.screen, RedrawMode::all);
    }
    editor.screen.show_cursor_bar();
    editor.text.modified = !editor.text.history.at_saved();
}

}  // namespace

void undo_step(Editor& editor) {
    const HistoryStep* step = editor.text.history.undo();
    if (!step) return;
    replace_text(editor.text, editor.screen, step->offset, step->inserted.size(), step->removed);
    restore(editor, step->before);
}

void redo_step(Editor& editor) {
    const HistoryStep* step = editor.text.history.redo();
    if (!step) return;
    replace_text(editor.text, editor.screen, step->offset, step->removed.size(), step->inserted);
    restore(editor, step->after);
}

}  // namespace ruk
