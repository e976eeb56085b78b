#include "host_window/picture.h"

#include <algorithm>

namespace ruk {

void draw_picture(const VideoMemory& memory, int scale_x, int scale_y, std::uint32_t* out,
                  std::size_t pitch_pixels) {
    draw_picture_part(memory, scale_x, scale_y, PicturePart{}, InkArgb, PaperArgb, out, pitch_pixels);
}

void draw_picture_part(const VideoMemory& memory, int scale_x, int scale_y, const PicturePart& part,
                       std::uint32_t ink, std::uint32_t paper, std::uint32_t* out, std::size_t pitch_pixels) {
    const auto block_width = static_cast<std::size_t>(scale_x);
    const std::size_t left = static_cast<std::size_t>(part.first_byte) * 8 * block_width;
    const std::size_t width = static_cast<std::size_t>(part.end_byte - part.first_byte) * 8 * block_width;
    for (int y = part.y0; y <= part.y1; ++y) {
        std::uint32_t* first = out + static_cast<std::size_t>(y * scale_y) * pitch_pixels + left;
        const std::uint8_t* bytes = memory.data() + scanline_offset(y);
        std::uint32_t* pixel = first;
        for (int k = part.first_byte; k < part.end_byte; ++k) {
            for (int bit = 7; bit >= 0; --bit) {
                const std::uint32_t colour = (bytes[k] >> bit) & 1 ? ink : paper;
                pixel = std::fill_n(pixel, block_width, colour);
            }
        }
        // The other rows of the block are copies of the first.
        for (int r = 1; r < scale_y; ++r) std::copy_n(first, width, first + static_cast<std::size_t>(r) * pitch_pixels);
    }
}

}  // namespace ruk
