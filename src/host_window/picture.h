// Video memory as the window shows it: every pixel of the 640x200 one-bit
// picture becomes a block of scale_x by scale_y pixels, ink white on black as
// the monitor showed it. Whole-pixel blocks keep one-pixel patterns crisp.
#pragma once

#include <cstddef>
#include <cstdint>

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
};

// Writes (640 * scale_x) x (200 * scale_y) ARGB pixels; rows are
// pitch_pixels apart (at least 640 * scale_x).
void draw_picture(const VideoMemory& memory, int scale_x, int scale_y, std::uint32_t* out,
                  std::size_t pitch_pixels);

// Writes only the blocks of one part, in the given 32-bit colours; `out` is
// where the picture's top-left pixel goes.
void draw_picture_part(const VideoMemory& memory, int scale_x, int scale_y, const PicturePart& part,
                       std::uint32_t ink, std::uint32_t paper, std::uint32_t* out,
                       std::size_t pitch_pixels);

}  // namespace ruk
