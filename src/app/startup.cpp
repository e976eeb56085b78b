#include "app/startup.h"

#include <string>
#include <string_view>

#include "app/command_line_help.h"
#include "app/command_loop.h"
#include "app/document.h"
#include "app/document_encoding.h"
#include "app/editor.h"
#include "app/recovery_names.h"
#include "input/load_dictionary.h"
#include "platform/printable_text.h"

namespace ruk {

namespace {

constexpr std::string_view EncodingOption = "--encoding=";

}  // namespace

int check_command_line(Editor& editor, int argc, const char* const* argv) {
    Platform& platform = editor.platform;
    // --encoding=NAME may stand before or after the document; the first
    // other argument is the document.
    const char* document = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with(EncodingOption)) {
            if (!document) document = argv[i];
            continue;
        }
        const std::string_view name = argument.substr(EncodingOption.size());
        editor.encoding.chosen = encoding_named(name);
        if (!editor.encoding.chosen) {
            platform.console_print("\nUnknown encoding [");
            platform.console_print(printable_text(name));
            platform.console_print("]: --encoding=utf-8 or --encoding=shift-jis\n");
            return -1;
        }
    }
    if (!document) {
        platform.console_print("\nUSAGE: ruk [filename to open/create]\n");
        return -1;
    }
    std::string argument = document;
    // The DOS program keeps the path in 80 characters; a longer argument
    // cannot name a usable document and is refused like a bad name.
    // A recovery file is opened like its document (app/recovery_names.h).
    const std::string_view name = base_name(argument);
    if (argument.size() > DocumentPathCapacity - 1 ||
        (is_valid_file_name(name) == -1 && !recovered_document_name(name))) {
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
    if (choose_document(editor) == -1)
        new_document(editor);
    else
        load_document(editor);
    run_command_loop(editor);
    editor.font.close();
    editor.screen.restore_display_mode();
    return 0;
}

}  // namespace ruk
