// The command line as a Linux program reads it: options before the document
// (-h/--help, -V/--version, --encoding=NAME), "--" ending them, anything else that begins
// with "-" refused so that a mistyped option never becomes a new document.
#pragma once

#include <optional>
#include <string>

#include "app/text_encoding.h"

namespace ruk {

struct CommandLine {
    enum class Action { edit, help, version, refused };
    Action action = Action::edit;
    // The first argument that is not an option; the rest are ignored, as the
    // DOS program ignored them.
    std::optional<std::string> document;
    // --encoding=NAME or --encoding NAME (utf-8, shift-jis and their usual
    // spellings, any case): the document's encoding instead of its bytes'.
    std::optional<TextEncoding> encoding;
    // For a refusal: the line for the standard error, newline included.
    std::string refusal;
};

// Pure: reads argv[1] to argv[argc - 1]. The first of --help and --version
// met wins; an unknown option is refused wherever it stands before "--".
CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace ruk
