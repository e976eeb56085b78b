// The command line as a Linux program reads it: options before the document
// (-h/--help, -V/--version), "--" ending them, anything else that begins
// with "-" refused so that a mistyped option never becomes a new document.
#pragma once

#include <optional>
#include <string>

namespace ruk {

struct CommandLine {
    enum class Action { edit, help, version, refused };
    Action action = Action::edit;
    // The first argument that is not an option; the rest are ignored, as the
    // DOS program ignored them.
    std::optional<std::string> document;
    // For a refusal: the line for the standard error, newline included.
    std::string refusal;
};

// Pure: reads argv[1] to argv[argc - 1]. The first of --help and --version
// met wins; an unknown option is refused wherever it stands before "--".
CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace ruk
