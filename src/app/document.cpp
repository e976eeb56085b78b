#include "app/document.h"

#include <cstdio>
#include <string>

#include "app/editor.h"
#include "app_texts.h"
#include "text/redraw.h"

namespace ruk {

namespace {

[[noreturn]] void fail_with_display_restored(Editor& editor, std::string_view message) {
    editor.screen.restore_display_mode();
    editor.platform.console_print(message);
    editor.platform.exit_program(0);
}

void show_name_status(Editor& editor, const std::uint8_t* suffix, std::size_t suffix_size) {
    std::string text(reinterpret_cast<const char*>(texts::NameOpen), texts::NameOpen_size);
    text += editor.document.base_name;
    text.append(reinterpret_cast<const char*>(suffix), suffix_size);
    show_status(editor, text);
}

}  // namespace

void show_status(Editor& editor, const std::uint8_t* bytes, int count) {
    editor.screen.draw_row(bytes, count, StatusRow, DrawMode::whole_row);
}

void show_status(Editor& editor, std::string_view bytes) {
    show_status(editor, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                static_cast<int>(bytes.size()));
}

int choose_document(Editor& editor) {
    const DosFiles& files = editor.platform.files();
    const std::string& path = editor.document.document_path;
    if (!files.exists(path)) {
        editor.document.save_path = editor.document.base_name;
        return -1;
    }
    if (!files.can_open_for_reading(path))
        fail_with_display_restored(editor, "\nIllegal filename [" + path + "]\n\n");
    editor.document.save_path = path;
    return 0;
}

void new_document(Editor& editor) {
    editor.text.reset_text();
    editor.text.set_cursor(0, 0);
    redraw_text_rows(editor.text, editor.screen, RedrawMode::all);
    editor.flags.modified = false;
    show_name_status(editor, texts::NewFileSuffix, texts::NewFileSuffix_size);
}

void load_document(Editor& editor) {
    std::FILE* file = editor.platform.files().open(editor.document.save_path, "rb");
    if (!file) fail_with_display_restored(editor, "File Open Error !\n");
    std::size_t count = std::fread(editor.text.bytes(), 1, TextCapacity, file);
    std::fclose(file);
    if (count == 0) fail_with_display_restored(editor, "File Read Error !\n");
    editor.text.set_text_length(static_cast<std::uint16_t>(count));
    editor.text.set_cursor(0, 0);
    redraw_text_rows(editor.text, editor.screen, RedrawMode::all);
    show_name_status(editor, texts::OpenedSuffix, texts::OpenedSuffix_size);
    editor.flags.modified = false;
}

}  // namespace ruk
