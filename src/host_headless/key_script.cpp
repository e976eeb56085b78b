/*
 * Scans the script once from left to right, choosing by the first character of each item between
 * blank, comment, quoted text and word, and gathers the keys in order.
 */
#include "host_headless/key_script.h"

namespace ruk {

std::optional<std::vector<KeyEvent>> parse_key_script(std::string_view script) {
    std::vector<KeyEvent> keys;
    std::size_t i = 0;
    auto type_text = [&](std::string_view text) {
        for (char c : text) keys.push_back(key_for_char(static_cast<std::uint8_t>(c)));
    };
    while (i < script.size()) {
        char c = script[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (c == '#') {
            while (i < script.size() && script[i] != '\n') ++i;
        } else if (c == '"') {
            // Quotes have no escapes: the text runs to the next quote, even across lines, and an
            // empty pair adds no key.
            std::size_t end = script.find('"', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            type_text(script.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // Only blanks end a word, so a # or a quote inside it belongs to it: a#b holds no
            // comment.
            std::size_t end = i;
            while (end < script.size() && script[end] != ' ' && script[end] != '\t' &&
                   script[end] != '\n' && script[end] != '\r')
                ++end;
            std::string_view word = script.substr(i, end - i);
            if (auto key = key_named(word))
                keys.push_back(*key);
            else
                type_text(word);
            i = end;
        }
    }
    return keys;
}

}  // namespace ruk
