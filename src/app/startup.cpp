#include "app/startup.h"

#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/command_line_help.h"
#include "app/command_loop.h"
#include "app/document.h"
#include "app/editor.h"
#include "app/file_names.h"
#include "app/recovery_names.h"
#include "input/load_dictionary.h"
#include "platform/printable_text.h"

namespace ruk {

int check_command_line(Editor& editor, const CommandLine& line) {
    Platform& platform = editor.platform;
    if (!line.document) {
        platform.console_print("\nUSAGE: ruk [filename to open/create]\n");
        return -1;
    }
    const std::string& argument = *line.document;
    // The DOS program keeps the path in 80 characters; a longer argument
    // cannot name a usable document and is refused like a bad name.
    // A recovery file is opened like its document (app/recovery_names.h).
    const std::string_view name = base_name(argument);
    if (argument.size() > DocumentPathCapacity - 1 ||
        (!is_valid_file_name(name) && !recovered_document_name(name))) {
        platform.console_print("\nInvalid filename [");
        platform.console_print(printable_text(argument));
        platform.console_print("]\n");
        const std::string_view reason = argument.size() > DocumentPathCapacity - 1
                                            ? "the path is at most 79 characters"
                                            : file_name_problem(name);
        platform.error_write("ruk: " + printable_text(argument) + ": " + std::string(reason) +
                             "\n");
        return -1;
    }
    editor.document.document_path = argument;
    editor.document.base_name = std::string(base_name(argument));
    editor.encoding.chosen = line.encoding;
    return 0;
}

int run_editor(Editor& editor, int argc, const char* const* argv) {
    Platform& platform = editor.platform;
    // Options are read before anything else, so that --help and --version
    // work without data files and leave the user's folder alone.
    const CommandLine line = parse_command_line(argc, argv);
    switch (line.action) {
        case CommandLine::Action::help: platform.console_print(help_text()); return 0;
        case CommandLine::Action::version: platform.console_print(version_text()); return 0;
        case CommandLine::Action::refused: platform.error_write(line.refusal); return 1;
        case CommandLine::Action::edit: break;
    }
    editor.data_paths = derive_data_paths(argc > 0 && argv[0] ? argv[0] : "");
    if (auto skipped = editor.font.load_font(platform, editor.data_paths.font_path))
        editor.skipped_data_files.push_back(*skipped);
    // Files the host is still bringing are read at the first conversion.
    if (platform.dictionary_arrival() != DictionaryArrival::here)
        editor.dictionary.awaited = editor.data_paths;
    else if (auto skipped = load_dictionary(platform, editor.data_paths, editor.dictionary))
        editor.skipped_data_files.push_back(*skipped);
    editor.text.table.line_count = 0;
    if (!editor.text.reserve()) {
        platform.console_print("ERROR --- cannnot allocate 16KB \n");
        platform.exit_program(1);
    }
    if (check_command_line(editor, line) == -1) return 1;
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
