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

// Writes (640 * scale_x) x (200 * scale_y) ARGB pixels; rows are
// pitch_pixels apart (at least 640 * scale_x).
void draw_picture(const VideoMemory& memory, int scale_x, int scale_y, std::uint32_t* out,
                  std::size_t pitch_pixels);

}  // namespace ruk
