// Video memory of the CGA 640x200 two-colour mode (its layout in
// platform/screen_geometry.h) and its pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/screen_geometry.h"

namespace ruk {

using VideoMemory = std::array<std::uint8_t, VideoMemoryBytes>;

// Offset of the first byte of scanline y.
constexpr std::size_t scanline_offset(int y) {
    return static_cast<std::size_t>(y % 2) * BankOffsetBytes +
           static_cast<std::size_t>(y / 2) * BytesPerScanline;
}

constexpr bool pixel_at(const VideoMemory& memory, int x, int y) {
    std::uint8_t byte = memory[scanline_offset(y) + static_cast<std::size_t>(x / 8)];
    return (byte >> (7 - x % 8)) & 1;
}

inline void set_pixel(VideoMemory& memory, int x, int y, bool lit) {
    std::uint8_t& byte = memory[scanline_offset(y) + static_cast<std::size_t>(x / 8)];
    auto mask = static_cast<std::uint8_t>(0x80u >> (x % 8));
    byte = lit ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

}  // namespace ruk
