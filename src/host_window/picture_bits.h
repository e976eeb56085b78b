// Parts of video memory as one-bit images at the window's scale, for a
// display that takes bitmaps (X11's XYBitmap): a lit pixel is a set bit. Each
// byte of video memory becomes scale_x bytes of bits, taken from a table made
// once per scale and bit order, and the first line of a block is copied to
// the scale_y - 1 below it. A typed key's part is a few tens of KB, where the
// same part in 32-bit pixels is near a megabyte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host_common/picture.h"
#include "platform/video_memory.h"

namespace ruk {

// Which bit of a byte holds the leftmost of its eight pixels.
enum class BitOrder { HighFirst, LowFirst };

// One part's image: height_px lines of bytes_per_line bytes, width_px bits
// of each used (the rest is padding).
struct PartBits {
    const std::uint8_t* data = nullptr;
    int width_px = 0;
    int height_px = 0;
    int bytes_per_line = 0;
};

class PictureBits {
  public:
    // Lines are padded to whole multiples of line_pad_bytes (a power of two).
    PictureBits(int scale_x, int scale_y, BitOrder order, int line_pad_bytes);

    bool scales_as(int scale_x, int scale_y, BitOrder order, int line_pad_bytes) const {
        return scale_x == scale_x_ && scale_y == scale_y_ && order == order_ &&
               line_pad_bytes == line_pad_bytes_;
    }
    // The scaled image of the part; valid until the next call.
    PartBits draw(const VideoMemory& memory, const PicturePart& part);

  private:
    int scale_x_, scale_y_;
    BitOrder order_;
    int line_pad_bytes_;
    std::vector<std::uint8_t> byte_bits_;  // 256 runs of scale_x bytes
    std::vector<std::uint8_t> image_;
};

}  // namespace ruk
