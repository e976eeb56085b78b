#include "app/prompts.h"

#include "app/document.h"
#include "app/editor.h"
#include "app/status_row.h"
#include "app_texts.h"
#include "input/answer_key.h"

namespace ruk {

namespace {

constexpr std::uint8_t EscChar = 0x1B;

bool is_yes(std::uint8_t c) {
    return c == 'Y' || c == 'y';
}
bool is_no(std::uint8_t c) {
    return c == 'N' || c == 'n';
}

// A file changed on disk since it was loaded or saved is overwritten only
// when the user says so: y overwrites, any other key keeps the session unsaved.
bool may_overwrite(Editor& editor) {
    if (!changed_on_disk(editor)) return true;
    show_status(editor, sjis_text(texts::ChangedOnDiskPrompt));
    return is_yes(read_answer(editor));
}

}  // namespace

std::uint8_t read_answer(Editor& editor) {
    return read_answer_key(editor.platform);
}

void save_prompt(Editor& editor) {
    show_status(editor, sjis_text(texts::SavePrompt));
    for (;;) {
        std::uint8_t c = read_answer(editor);
        if (is_yes(c)) {
            if (may_overwrite(editor)) save_document(editor);
            break;
        }
        if (is_no(c) || c == EscChar) break;
    }
    clear_status(editor);
}

bool quit_prompt(Editor& editor) {
    if (!editor.text.modified) return true;
    show_status(editor, sjis_text(texts::QuitPrompt));
    for (;;) {
        std::uint8_t c = read_answer(editor);
        if (is_yes(c)) {
            if (may_overwrite(editor) && save_document(editor)) return true;
            // The failure has been shown, or the user kept the file on disk;
            // quitting now would lose the text.
            clear_status(editor);
            return false;
        }
        if (is_no(c)) return true;
        if (c == EscChar) {
            clear_status(editor);
            return false;
        }
    }
}

}  // namespace ruk
