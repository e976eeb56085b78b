#include "host_window/picture.h"

#include <algorithm>

namespace ruk {

void draw_picture(const VideoMemory& memory, int scale_x, int scale_y, std::uint32_t* out,
                  std::size_t pitch_pixels) {
    const auto block_width = static_cast<std::size_t>(scale_x);
    const std::size_t row_pixels = static_cast<std::size_t>(ScreenWidthPx) * block_width;
    for (int y = 0; y < ScreenHeightPx; ++y) {
        std::uint32_t* first = out + static_cast<std::size_t>(y * scale_y) * pitch_pixels;
        const std::uint8_t* bytes = memory.data() + scanline_offset(y);
        std::uint32_t* pixel = first;
        for (std::size_t k = 0; k < BytesPerScanline; ++k) {
            for (int bit = 7; bit >= 0; --bit) {
                std::uint32_t colour = (bytes[k] >> bit) & 1 ? InkArgb : PaperArgb;
                pixel = std::fill_n(pixel, block_width, colour);
            }
        }
        // The other rows of the block are copies of the first.
        for (int r = 1; r < scale_y; ++r)
            std::copy_n(first, row_pixels, first + static_cast<std::size_t>(r) * pitch_pixels);
    }
}

}  // namespace ruk
