// Video memory of the CGA 640x200 two-colour mode, as the program saw it at
// segment 0xB800: two 8 KB banks, even scanlines in the first, odd ones in the
// second, 80 bytes a scanline, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ruk {

inline constexpr std::size_t VideoMemorySize = 16384;
inline constexpr int ScreenWidthPx = 640;
inline constexpr int ScreenHeightPx = 200;
inline constexpr std::size_t BankOffset = 0x2000;
inline constexpr std::size_t BytesPerScanline = 80;

using VideoMemory = std::array<std::uint8_t, VideoMemorySize>;

// Offset of the first byte of scanline y.
constexpr std::size_t scanline_offset(int y) {
    return static_cast<std::size_t>(y % 2) * BankOffset +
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
