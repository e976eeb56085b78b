#include "input/full_width.h"

#include <cstring>

#include "sjis/shift_jis.h"

namespace ruk {

std::uint16_t to_full_width(std::uint8_t c) {
    if (c <= 0x19 || (c >= 0x80 && c <= 0xA0) || c >= 0xE0) return c;
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint16_t>(c + 0x821F);
    if (c >= 'a' && c <= 'z') return static_cast<std::uint16_t>(c + 0x8220);
    if (c >= '0' && c <= '9') return static_cast<std::uint16_t>(c + 0x821F);
    for (std::size_t i = 0; i < FullWidthSymbolTable.size(); ++i)
        if (FullWidthSymbolTable[i] == c) return static_cast<std::uint16_t>(0x8140 + i);
    return c;
}

int widen_string(std::span<std::uint8_t> buffer) {
    const std::uint8_t* end =
        static_cast<const std::uint8_t*>(std::memchr(buffer.data(), 0, buffer.size()));
    if (end == nullptr) return 0;
    const int n = static_cast<int>(end - buffer.data());
    if (n > WidenLimit) return 0;
    std::uint8_t result[2 * WidenLimit + 1];
    int length = 0;
    int i = 0;
    while (i < n) {
        const std::uint8_t b = buffer[static_cast<std::size_t>(i)];
        const std::uint16_t w = to_full_width(b);
        if (w != b) {
            result[length++] = static_cast<std::uint8_t>(w >> 8);
            result[length++] = static_cast<std::uint8_t>(w & 0xFF);
            i += 1;
        } else if (is_lead_byte(b) && i + 1 < n) {
            // A two-byte character goes over whole, so that its second byte
            // (which may be an ASCII letter's code) is never widened.
            result[length++] = b;
            result[length++] = buffer[static_cast<std::size_t>(i + 1)];
            i += 2;
        } else {
            // A single byte without a full-width form (0x7F, a half-width
            // katakana letter) stays as it is, and alone: taking the next byte
            // with it would put the walk out of step with the characters after.
            result[length++] = b;
            i += 1;
        }
    }
    result[length] = 0;
    if (static_cast<std::size_t>(length) + 1 > buffer.size()) return 0;
    std::memcpy(buffer.data(), result, static_cast<std::size_t>(length) + 1);
    return n;
}

}  // namespace ruk
