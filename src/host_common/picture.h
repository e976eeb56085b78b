// Video memory as the window shows it: every pixel of the 640x200 one-bit
// picture becomes a block of scale_x by scale_y pixels, ink white on black as
// the monitor showed it. Whole-pixel blocks keep one-pixel patterns crisp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/video_memory.h"

namespace ruk {

inline constexpr std::uint32_t InkArgb = 0xFFFFFFFFu;    // lit pixel
inline constexpr std::uint32_t PaperArgb = 0xFF000000u;  // background, also the border

// A part of the picture: scanlines y0..y1 (both included) and byte columns
// [first_byte, end_byte), eight pixels each.
struct PicturePart {
    int y0 = 0;
    int y1 = ScreenHeightPx - 1;
    int first_byte = 0;
    int end_byte = static_cast<int>(BytesPerScanline);
    friend bool operator==(const PicturePart&, const PicturePart&) = default;
};

// Scales parts of video memory at one scale in one pair of 32-bit colours.
// The 8 * scale_x pixels of each of the 256 byte values are worked out once,
// so a byte costs one copy; the other rows of a block copy the first.
class PictureScaler {
  public:
    PictureScaler(int scale_x, int scale_y, std::uint32_t ink, std::uint32_t paper);

    bool scales_as(int scale_x, int scale_y, std::uint32_t ink, std::uint32_t paper) const {
        return scale_x == scale_x_ && scale_y == scale_y_ && ink == ink_ && paper == paper_;
    }
    // Writes the blocks of one part; `out` is where the picture's top-left
    // pixel goes, rows pitch_pixels apart (at least 640 * scale_x).
    void draw(const VideoMemory& memory, const PicturePart& part, std::uint32_t* out,
              std::size_t pitch_pixels) const;

  private:
    int scale_x_, scale_y_;
    std::uint32_t ink_, paper_;
    std::vector<std::uint32_t> byte_pixels_;  // 256 runs of 8 * scale_x pixels
};

// Writes (640 * scale_x) x (200 * scale_y) ARGB pixels; rows are
// pitch_pixels apart (at least 640 * scale_x).
void draw_picture(const VideoMemory& memory, int scale_x, int scale_y, std::uint32_t* out,
                  std::size_t pitch_pixels);

}  // namespace ruk
