// Shift-JIS as every walk over the text's bytes reads it: which bytes begin a
// two-byte character, and characters counted the way the editor counts them
// (a two-byte character and a CR LF pair each once).
#pragma once

#include <cstdint>

namespace ruk {

// Whether a byte begins a two-byte character (0x81..0x9F, 0xE0..0xFC).
constexpr bool is_lead_byte(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// 1 for a byte that can end a two-byte character (0x40..0x7E, 0x80..0xFC).
constexpr int is_trail_byte(std::uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC) ? 1 : 0;
}

// Characters in a NUL-terminated string; a lead byte before the NUL counts
// alone.
int count_chars(const std::uint8_t* s);

// Characters in `count` bytes; a lead byte that is the last of them counts
// alone.
int count_chars_in(const std::uint8_t* bytes, int count);

}  // namespace ruk
