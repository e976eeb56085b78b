#include "platform/printable_text.h"

#include <cstdint>

#include "sjis/utf8_sequence.h"

namespace ruk {

namespace {

void append_escape(std::string& out, std::uint8_t byte) {
    constexpr char Digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += Digits[byte >> 4];
    out += Digits[byte & 0x0F];
}

// The length of the well-formed UTF-8 sequence of a character from U+00A0
// up that starts at `i`, 0 when there is none.
std::size_t utf8_length(std::string_view text, std::size_t i) {
    const Utf8Character read =
        read_utf8({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, i);
    return read.character < 0xA0 ? 0 : read.length_bytes;
}

}  // namespace

std::string printable_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += text[i++];
        } else if (std::size_t length = byte >= 0x80 ? utf8_length(text, i) : 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            append_escape(out, byte);
            ++i;
        }
    }
    return out;
}

}  // namespace ruk
