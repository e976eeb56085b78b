/*
 * Copies text byte by byte or character by character, escaping what a terminal should not receive.
 * utf8_length judges each byte from 0x80 up; when it returns 0, only that one byte is escaped and
 * decoding starts again at the next, so a broken sequence cannot swallow the good text after it.
 */
#include "platform/printable_text.h"

#include <cstdint>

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
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = at(i);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    // The mask keeps the payload bits of the lead byte: for E3 80 93 it is 0x0F, leaving 3, and
    // the two later bytes make that 0x3013.
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (at(i + k) & 0x3F);
    }
    // Indexed by length, the smallest code that needs so many bytes; E0 80 80 decodes to 0 and is
    // refused as overlong.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code < 0xA0 ? 0 : length;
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
