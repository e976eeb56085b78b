// The fixed geometry of the 640x200 screen: 11 text rows of 16 pixels from
// y = 4, the status row below them, characters from x = 8 over 624 pixels.
#pragma once

namespace ruk {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 200;
inline constexpr int row_height = 16;
inline constexpr int text_rows = 11;
inline constexpr int StatusRow = 11;  // row index of the status row
inline constexpr int top_y = 4;
inline constexpr int left_x = 8;
inline constexpr int text_width = 624;
inline constexpr int right_edge = 639;
inline constexpr int full_width_advance = 16;
inline constexpr int half_width_advance = 8;
inline constexpr int tab_width = 64;

constexpr int row_top_y(int row) { return top_y + row * row_height; }

}  // namespace ruk
