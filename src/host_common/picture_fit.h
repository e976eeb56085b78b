// Where the picture goes in a window of any size. Only whole-pixel scales
// keep the 640x200 picture crisp, and a CGA monitor showed it at 4:3, so the
// scales come in two families: x:y = 1:2 (2x4 is 1280x800, 16:10) and
// 2:5 (2x5 is 1280x1000, 5:4, the nearer to 4:3). The largest picture that
// fits wins; the border around it is black.
#pragma once

#include "platform/screen_geometry.h"

namespace ruk {

struct PictureScale {
    int x = 1;
    int y = 1;
    friend constexpr bool operator==(PictureScale, PictureScale) = default;
};

struct PicturePlace {
    PictureScale scale;
    int left_px = 0;  // centred; negative when even the smallest scale is too big
    int top_px = 0;
    int width_px = 0;
    int height_px = 0;
};

// The smallest window that shows the picture in its proportions (640x400).
inline constexpr int MinimumWindowWidth = ScreenWidthPx;
inline constexpr int MinimumWindowHeight = 2 * ScreenHeightPx;

// The largest crisp scale that fits an area; 1x2 when nothing fits, and 1x1
// when not even that does.
PictureScale largest_scale_within(int width_px, int height_px);

// The picture's place in a window of this size.
PicturePlace place_picture(int window_width_px, int window_height_px);

// The size a new window asks for: 1280x1000 when the desktop has room for it,
// else 1280x800, else the largest crisp scale the room allows.
PictureScale initial_scale(int usable_width_px, int usable_height_px);

}  // namespace ruk
