/*
 * Turns the bytes of a window dump into a grid of lit, dark and other pixels. The header is read
 * first, as big-endian 32-bit words whatever byte order the pixels use. Its sizes are then checked
 * against the input's length, and pixels are read at computed offsets only after that. A dump that
 * fails a check gives nullopt, not a partial image.
 */
#include "xwd_image.h"

#include <array>

namespace ruk::test {

namespace {

// Needs four bytes from `at`; the caller checks the length. The cast stops a signed char such as
// 0x80 from spreading ones into the higher bits.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<XwdImage> parse_xwd(const std::string& bytes) {
    constexpr std::size_t HeaderFields = 25;
    if (bytes.size() < HeaderFields * 4) return std::nullopt;
    std::array<std::uint32_t, HeaderFields> field{};
    for (std::size_t i = 0; i < HeaderFields; ++i) field[i] = big_endian(bytes, i * 4);
    const std::uint32_t header_size = field[0], version = field[1], format = field[2],
                        width = field[4], height = field[5], byte_order = field[7],
                        bits_per_pixel = field[11], bytes_per_line = field[12], red = field[14],
                        green = field[15], blue = field[16], colours = field[19];
    constexpr std::uint32_t ZPixmap = 2;
    if (version != 7 || format != ZPixmap || (bits_per_pixel != 32 && bits_per_pixel != 24) ||
        width > 16384 || height > 16384)
        return std::nullopt;
    // Pixels start after the header and a colour table of 12 bytes an entry.
    const std::size_t data = std::size_t{header_size} + std::size_t{colours} * 12;
    const std::size_t pixel_bytes = bits_per_pixel / 8;
    if (bytes.size() < data + std::size_t{bytes_per_line} * height ||
        bytes_per_line < std::size_t{width} * pixel_bytes)
        return std::nullopt;

    XwdImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.reserve(std::size_t{width} * height);
    const std::uint32_t all = red | green | blue;
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            std::size_t at = data + y * bytes_per_line + x * pixel_bytes;
            std::uint32_t value = 0;
            // With 24 bits and byte_order 0, the bytes 11 22 33 are taken last to first and give
            // 0x332211.
            for (std::size_t i = 0; i < pixel_bytes; ++i) {
                // byte_order 0 is LSBFirst: the first byte is the lowest.
                std::size_t from = byte_order == 0 ? pixel_bytes - 1 - i : i;
                value = value << 8 | static_cast<std::uint8_t>(bytes[at + from]);
            }
            // Bits outside the three masks are dropped, so with masks covering 0xFFFFFF the pixel
            // 0xFF000000 is dark.
            value &= all;
            image.pixels.push_back(value == all ? XwdImage::lit
                                   : value == 0 ? XwdImage::dark
                                                : XwdImage::other);
        }
    }
    return image;
}

}  // namespace ruk::test
