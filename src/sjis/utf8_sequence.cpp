/*
 * Converts between UTF-8 bytes and code points one character at a time; the reader rejects
 * malformed input with a zero length, while the writer trusts its argument.
 */
#include "sjis/utf8_sequence.h"

namespace ruk {

Utf8Character read_utf8(std::span<const std::uint8_t> bytes, std::size_t at) {
    const std::uint8_t lead = bytes[at];
    if (lead < 0x80) return {lead, 1};
    // 0x80 to 0xC1 get 0: continuation bytes, and leads that could only begin overlong pairs.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // Checked before the loop, so a sequence cut off by the end of `bytes` is never read past it.
    if (length == 0 || lead > 0xF4 || at + length > bytes.size()) return {};
    char32_t character = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t next = bytes[at + k];
        if ((next & 0xC0) != 0x80) return {};
        character = character << 6 | (next & 0x3Fu);
    }
    // The least character that needs this many bytes: anything below it is
    // an overlong form of a shorter one.
    constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80 decodes to 0, below 0x800, and fails; F4 90 80 80 gives 0x110000 and fails too.
    if (character < Least[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF))
        return {};
    return {character, length};
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+3042 becomes E3 81 82.
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace ruk
