/*
 * Turns one-bit video memory into 32-bit pixels by building a table of the 16 possible nibbles,
 * already widened and coloured, then copying two entries for each byte and repeating the finished
 * row down its block. The whole-picture call goes through the same path with the default part.
 */
#include "host_window/picture.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ruk {

void draw_picture(const VideoMemory& memory, int scale_x, int scale_y, std::uint32_t* out,
                  std::size_t pitch_pixels) {
    draw_picture_part(memory, scale_x, scale_y, PicturePart{}, InkArgb, PaperArgb, out,
                      pitch_pixels);
}

void draw_picture_part(const VideoMemory& memory, int scale_x, int scale_y, const PicturePart& part,
                       std::uint32_t ink, std::uint32_t paper, std::uint32_t* out,
                       std::size_t pitch_pixels) {
    const auto block_width = static_cast<std::size_t>(scale_x);
    const std::size_t left = static_cast<std::size_t>(part.first_byte) * 8 * block_width;
    // end_byte must not be below first_byte, as the cast would wrap a negative difference to a
    // huge width; equal values draw nothing.
    const std::size_t width =
        static_cast<std::size_t>(part.end_byte - part.first_byte) * 8 * block_width;
    // The pixels of every four-pixel half of a byte, so that a byte costs
    // two copies instead of eight fills.
    const std::size_t nibble_pixels = 4 * block_width;
    std::vector<std::uint32_t> nibbles(16 * nibble_pixels);
    // Bit 3 is the leftmost pixel, hence the shift by 3 - bit: at scale_x 2, n = 10 (binary 1010)
    // becomes two ink, two paper, two ink, two paper.
    for (std::size_t n = 0; n < 16; ++n)
        for (std::size_t bit = 0; bit < 4; ++bit)
            std::fill_n(nibbles.begin() +
                            static_cast<std::ptrdiff_t>(n * nibble_pixels + bit * block_width),
                        block_width, (n >> (3 - bit)) & 1 ? ink : paper);
    for (int y = part.y0; y <= part.y1; ++y) {
        // With scale 2 by 2, a pitch of 1280 and first_byte 2, scanline 3 starts at 3 * 2 * 1280 +
        // 32 = 7712.
        std::uint32_t* first = out + static_cast<std::size_t>(y * scale_y) * pitch_pixels + left;
        const std::uint8_t* bytes = memory.data() + scanline_offset(y);
        std::uint32_t* pixel = first;
        for (int k = part.first_byte; k < part.end_byte; ++k) {
            // The high half goes first because it holds the left four pixels; copy_n returns where
            // the low half continues.
            pixel =
                std::copy_n(nibbles.data() + (bytes[k] >> 4) * nibble_pixels, nibble_pixels, pixel);
            pixel =
                std::copy_n(nibbles.data() + (bytes[k] & 15) * nibble_pixels, nibble_pixels, pixel);
        }
        // The other rows of the block are copies of the first.
        for (int r = 1; r < scale_y; ++r)
            std::copy_n(first, width, first + static_cast<std::size_t>(r) * pitch_pixels);
    }
}

}  // namespace ruk
