/*
 * Walks the arguments once from left to right and fills a CommandLine, without touching files or
 * the console. Help and version do not stop the walk, so a bad option after them still turns the
 * result into a refusal. A refusal returns at once, and its text is ready to print.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/printable_text.h"

namespace ruk {

namespace {

constexpr std::string_view EncodingOption = "--encoding";

std::optional<TextEncoding> encoding_named(std::string_view name) {
    std::string lower(name);
    // tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    if (lower == "utf-8" || lower == "utf8") return TextEncoding::utf8;
    if (lower == "shift-jis" || lower == "shift_jis" || lower == "sjis" || lower == "cp932")
        return TextEncoding::shift_jis;
    return std::nullopt;
}

CommandLine refused(std::string reason) {
    CommandLine line;
    line.action = CommandLine::Action::refused;
    line.refusal = std::move(reason);
    return line;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine line;
    bool options_ended = false;
    bool action_chosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        // A lone "-" counts as an option too and ends up refused as unknown. An empty or null
        // argument does not, so it can become the document name.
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
        if (argument == EncodingOption || argument.starts_with("--encoding=")) {
            std::string_view name;
            // "--encoding=sjis" is cut after 11 characters to "sjis". "--encoding=" leaves an
            // empty name, which is refused as unknown.
            if (argument.size() > EncodingOption.size()) {
                name = argument.substr(EncodingOption.size() + 1);
            } else if (i + 1 < argc && argv[i + 1]) {
                // The next argument is taken whatever it looks like: "--encoding --help" is
                // refused for the encoding name "--help".
                name = argv[++i];
            } else {
                return refused("ruk: --encoding needs a name: utf-8 or shift-jis\n");
            }
            line.encoding = encoding_named(name);
            if (!line.encoding)
                return refused("ruk: unknown encoding " + printable_text(name) +
                               " (--encoding=utf-8 or --encoding=shift-jis)\n");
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
