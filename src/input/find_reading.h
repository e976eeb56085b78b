// The search for the line of a reading: the index record of its first
// character, that range in the window, a bisection on byte offsets down to
// 512 bytes and a scan of the lines left.
#pragma once

#include <cstdint>

namespace ruk {

struct Dictionary;

inline constexpr std::int32_t ScanSpanBytes = 512;

// The offset of the first line whose reading is exactly `reading` (a
// NUL-terminated Shift-JIS string, the reading followed in the line by a
// space), or -1. When the index has a range for the reading's first two
// bytes, the window holds that range afterwards.
std::int32_t find_reading(Dictionary& dictionary, const std::uint8_t* reading);

}  // namespace ruk
