// Video memory as a two-colour PNG, optionally scaled by whole pixels.
#pragma once

#include <filesystem>
#include <string>

#include "platform/video_memory.h"

namespace ruk {

// Writes the 640x200 picture scaled by (scale_x, scale_y); returns an error
// message, empty on success.
std::string write_png(const VideoMemory& memory, const std::filesystem::path& path, int scale_x = 1,
                      int scale_y = 1);

}  // namespace ruk
