#include "app/document.h"

#include <cstdio>
#include <span>
#include <string>

#include "app/editor.h"
#include "app/prompts.h"
#include "app_texts.h"
#include "text/redraw.h"

namespace ruk {

namespace {

[[noreturn]] void fail_with_display_restored(Editor& editor, std::string_view message) {
    editor.screen.restore_display_mode();
    editor.platform.console_print(message);
    editor.platform.exit_program(1);
}

// Shown once, at start; it also says when learning lasts only this session.
void show_name_status(Editor& editor, std::string_view suffix) {
    std::string text(sjis_text(texts::NameOpen));
    text += editor.document.base_name;
    text += suffix;
    if (!editor.dictionary.window.keeps_learning()) text += sjis_text(texts::LearningNotKept);
    show_status(editor, text);
}

void show_first_screen(Editor& editor) {
    editor.text.set_cursor(0, 0);
    redraw_text_rows(editor.text, editor.screen, RedrawMode::all);
}

// A file the user may not write is not replaced. Deleting it first used to
// fail for a read-only file; renaming a new file over it would not, and would
// go round its protection.
bool may_replace(const Editor& editor) {
    const DosFiles& files = editor.platform.files();
    const std::string& path = editor.document.save_path;
    if (!files.exists(path)) return true;
    std::FILE* file = files.open(path, "r+b");  // opens for writing, changes nothing
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

int can_open_for_reading(const Editor& editor, std::string_view path) {
    return editor.platform.files().can_open_for_reading(path) ? 1 : 0;
}

int choose_document(Editor& editor) {
    const std::string& path = editor.document.document_path;
    // A new document is saved where its path names it: on Linux a path is
    // how a user names a file.
    if (!editor.platform.files().exists(path)) {
        editor.document.save_path = path;
        return -1;
    }
    if (can_open_for_reading(editor, path) == 0)
        fail_with_display_restored(editor, "\nIllegal filename [" + path + "]\n\n");
    editor.document.save_path = path;
    return 0;
}

void new_document(Editor& editor) {
    editor.text.reset_text();
    editor.text.history.reset();
    show_first_screen(editor);
    editor.flags.modified = false;
    show_name_status(editor, sjis_text(texts::NewFileSuffix));
}

void load_document(Editor& editor) {
    std::FILE* file = editor.platform.files().open(editor.document.save_path, "rb");
    if (!file) fail_with_display_restored(editor, "File Open Error !\n");
    // One byte more than fits tells a file that is too long from one that
    // fills the text exactly; the block has room for it.
    static_assert(TextCapacity + 1 <= TextBlockSize);
    std::size_t count = std::fread(editor.text.bytes(), 1, TextCapacity + 1, file);
    const bool read_failed = std::ferror(file) != 0;
    std::fclose(file);
    // An empty file is an empty document (ruk writes one itself when all the
    // text is deleted and saved); only a failed read is an error.
    if (read_failed) fail_with_display_restored(editor, "File Read Error !\n");
    // Loading only the first 16,000 bytes would make the next save cut the
    // file short, so a longer file is not opened at all.
    if (count > static_cast<std::size_t>(TextCapacity))
        fail_with_display_restored(editor, "File " + editor.document.document_path + " is longer than " +
                                               std::to_string(TextCapacity) + " bytes; ruk cannot open it.\n");
    editor.text.set_text_length(static_cast<std::uint16_t>(count));
    editor.text.history.reset();
    show_first_screen(editor);
    show_name_status(editor, sjis_text(texts::OpenedSuffix));
    editor.flags.modified = false;
}

bool save_document(Editor& editor) {
    std::span<const std::uint8_t> bytes(editor.text.bytes(),
                                        static_cast<std::size_t>(editor.text.document_length()));
    ReplaceResult result = may_replace(editor) ? editor.platform.files().replace_file(editor.document.save_path, bytes)
                                               : ReplaceResult::open_failed;
    if (result == ReplaceResult::ok) {
        editor.flags.modified = false;
        editor.text.history.mark_saved();
        return true;
    }
    // The old file is untouched; the text stays so that the user can make
    // room and save again, or quit without saving.
    show_status(editor, result == ReplaceResult::open_failed ? "File Open Error !" : "File Write Error !");
    read_answer(editor);
    return false;
}

}  // namespace ruk
