#include "app/startup.h"

#include <string>
#include <string_view>

#include "app/command_line_help.h"
#include "app/command_loop.h"
#include "app/document.h"
#include "app/editor.h"
#include "app/recovery_names.h"
#include "input/load_dictionary.h"
#include "platform/printable_text.h"

namespace ruk {

int check_command_line(Editor& editor, int argc, const char* const* argv) {
    Platform& platform = editor.platform;
    if (argc <= 1) {
        platform.console_print("\nUSAGE: ruk [filename to open/create]\n");
        return -1;
    }
    std::string argument = argv[1];
    // The DOS program keeps the path in 80 characters; a longer argument
    // cannot name a usable document and is refused like a bad name.
    // A recovery file is opened like its document (app/recovery_names.h).
    const std::string_view name = base_name(argument);
    if (argument.size() > DocumentPathCapacity - 1 ||
        (!is_valid_file_name(name) && !recovered_document_name(name))) {
        platform.console_print("\nInvalid filename [");
        platform.console_print(printable_text(argument));
        platform.console_print("]\n");
        return -1;
    }
    editor.document.document_path = argument;
    editor.document.base_name = std::string(base_name(argument));
    return 0;
}

int run_editor(Editor& editor, int argc, const char* const* argv) {
    Platform& platform = editor.platform;
    // Asked for before anything else, so that they work without data files
    // and leave the user's folder alone.
    if (argc > 1 && argv[1] == std::string_view("--help")) {
        platform.console_print(help_text());
        return 0;
    }
    if (argc > 1 && argv[1] == std::string_view("--version")) {
        platform.console_print(version_text());
        return 0;
    }
    editor.data_paths = derive_data_paths(argc > 0 && argv[0] ? argv[0] : "");
    editor.font.load_font(platform, editor.data_paths.font_path);
    load_dictionary(platform, editor.data_paths, editor.dictionary);
    editor.text.table.line_count = 0;
    if (!editor.text.reserve()) {
        platform.console_print("ERROR --- cannnot allocate 16KB \n");
        platform.exit_program(1);
    }
    if (check_command_line(editor, argc, argv) == -1) return 1;
    editor.screen.enter_graphics_mode();
    if (choose_document(editor) == DocumentChoice::new_document)
        new_document(editor);
    else
        load_document(editor);
    run_command_loop(editor);
    editor.font.close();
    editor.screen.restore_display_mode();
    return 0;
}

}  // namespace ruk
