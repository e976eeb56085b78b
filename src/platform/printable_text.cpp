#include "platform/printable_text.h"

#include <cstdint>
#include <optional>

#include "sjis/unicode_codes.h"
#include "sjis/utf8_sequence.h"

namespace ruk {

namespace {

// 〓, for a character that Shift-JIS has no code for.
constexpr std::string_view GetaMark = "\x81\xAC";

void append_escape(std::string& out, std::uint8_t byte) {
    constexpr char Digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += Digits[byte >> 4];
    out += Digits[byte & 0x0F];
}

// The well-formed UTF-8 character from U+00A0 up that starts at `i`; length
// 0 when there is none.
Utf8Character printable_character(std::string_view text, std::size_t i) {
    const Utf8Character read =
        read_utf8({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, i);
    return read.character < 0xA0 ? Utf8Character{} : read;
}

// Printable ASCII as it is, control bytes and bytes that are not UTF-8 as
// escapes, and each UTF-8 character as `append_character` writes it.
template <typename AppendCharacter>
std::string printable(std::string_view text, AppendCharacter append_character) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        const Utf8Character character =
            byte >= 0x80 ? printable_character(text, i) : Utf8Character{};
        if (byte >= 0x20 && byte < 0x7F) {
            out += text[i++];
        } else if (character.length_bytes > 0) {
            append_character(out, text.substr(i, character.length_bytes), character.character);
            i += character.length_bytes;
        } else {
            append_escape(out, byte);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string printable_text(std::string_view text) {
    return printable(text,
                     [](std::string& out, std::string_view bytes, char32_t) { out.append(bytes); });
}

std::string printable_sjis_text(std::string_view text) {
    return printable(text, [](std::string& out, std::string_view, char32_t character) {
        if (const std::optional<SjisCode> code = code_of_character(character))
            append_code_bytes(out, *code);
        else
            out += GetaMark;
    });
}

}  // namespace ruk
