/*
 * Picks a whole-pixel scale by testing candidates against an area, then centres the resulting
 * picture in it. Both public choosers share the same fit test, and initial_scale falls back on the
 * general search.
 */
#include "host_common/picture_fit.h"

#include <initializer_list>

#include "platform/video_memory.h"

namespace ruk {

namespace {

bool fits(PictureScale scale, int width_px, int height_px) {
    return ScreenWidthPx * scale.x <= width_px && ScreenHeightPx * scale.y <= height_px;
}

}  // namespace

PictureScale largest_scale_within(int width_px, int height_px) {
    PictureScale best{1, 2};
    if (!fits(best, width_px, height_px))
        return fits({1, 1}, width_px, height_px) ? PictureScale{1, 1} : best;
    long best_area = 0;
    for (int x = 1; ScreenWidthPx * x <= width_px; ++x) {
        // 2:5 needs an even x; no 2:5 scale has the area of a 1:2 one.
        for (PictureScale scale :
             {PictureScale{x % 2 == 0 ? x : 0, x * 5 / 2}, PictureScale{x, x * 2}}) {
            // An x of 0 marks an odd x without a 2:5 partner; it has no width and must not count
            // as fitting.
            if (scale.x == 0 || !fits(scale, width_px, height_px)) continue;
            long area = long{scale.x} * scale.y;
            // For 1920x1080, 2x5 wins with area 10 over 2x4 with 8, and 3x6 is too tall at 1200.
            if (area > best_area) {
                best = scale;
                best_area = area;
            }
        }
    }
    return best;
}

PicturePlace place_picture(int window_width_px, int window_height_px) {
    PicturePlace place;
    place.scale = largest_scale_within(window_width_px, window_height_px);
    place.width_px = ScreenWidthPx * place.scale.x;
    place.height_px = ScreenHeightPx * place.scale.y;
    place.left_px = (window_width_px - place.width_px) / 2;
    place.top_px = (window_height_px - place.height_px) / 2;
    return place;
}

PictureScale initial_scale(int usable_width_px, int usable_height_px) {
    // Tried in order, so a 2560x1600 desktop still starts at 2x5 although 4x8 would fit.
    for (PictureScale preferred : {PictureScale{2, 5}, PictureScale{2, 4}})
        if (fits(preferred, usable_width_px, usable_height_px)) return preferred;
    return largest_scale_within(usable_width_px, usable_height_px);
}

}  // namespace ruk
