#include "app/command_line.h"

#include <string_view>

#include "platform/printable_text.h"

namespace ruk {

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine line;
    bool options_ended = false;
    bool action_chosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        const bool option = !options_ended && !argument.empty() && argument[0] == '-';
        if (!option) {
            if (!line.document) line.document = std::string(argument);
            continue;
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        if (argument == "-h" || argument == "--help" || argument == "-V" ||
            argument == "--version") {
            if (!action_chosen)
                line.action = argument == "-h" || argument == "--help"
                                  ? CommandLine::Action::help
                                  : CommandLine::Action::version;
            action_chosen = true;
            continue;
        }
        const std::string shown = printable_text(argument);
        line.action = CommandLine::Action::refused;
        line.refusal = "ruk: unknown option " + shown + " (for a document of that name: ruk ./" +
                       shown + ")\n";
        return line;
    }
    return line;
}

}  // namespace ruk
