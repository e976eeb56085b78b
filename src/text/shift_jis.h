// Character classes of Shift-JIS text shared by every walk over the bytes.
#pragma once

#include <cstdint>

namespace ruk {

// 1 for a byte that begins a two-byte character (0x81..0x9F, 0xE0..0xFC).
constexpr int is_lead_byte(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 1 : 0;
}

// Number of characters in a NUL-terminated string: a two-byte character and
// a CR LF pair each count once.
int count_chars(const std::uint8_t* s);

}  // namespace ruk
