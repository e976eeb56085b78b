/*
 * Each switch flips its flag first and then picks the message from the new value, so the status
 * row names the state now in force. Neither touches the text or a composition.
 */
#include "app/modes.h"

#include "app/editor.h"
#include "app/status_row.h"
#include "app_texts.h"

namespace ruk {

void toggle_kana_mode(Editor& editor) {
    editor.flags.kana_mode = !editor.flags.kana_mode;
    show_status(editor, editor.flags.kana_mode ? sjis_text(texts::KanaModeOn)
                                               : sjis_text(texts::KanaModeOff));
}

void toggle_learning_mode(Editor& editor) {
    editor.flags.learning_mode = !editor.flags.learning_mode;
    show_status(editor, editor.flags.learning_mode ? sjis_text(texts::LearningOn)
                                                   : sjis_text(texts::LearningOff));
}

}  // namespace ruk
