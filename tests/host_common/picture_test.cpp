// Video memory to window pixels, and where the picture goes in a window.
#include <gtest/gtest.h>

#include <vector>

#include "host_common/picture.h"
#include "host_common/picture_fit.h"

namespace ruk {
namespace {

// Pixels that expose a swapped bank, a reversed bit order, an off-by-one
// scanline or a lost last column.
struct Spot {
    int x, y;
};
constexpr Spot Spots[] = {{0, 0}, {7, 0},     {8, 1},     {639, 199},
                          {3, 2}, {320, 101}, {638, 198}, {1, 199}};

VideoMemory memory_with_spots() {
    VideoMemory memory{};
    for (Spot spot : Spots) set_pixel(memory, spot.x, spot.y, true);
    return memory;
}

TEST(WindowPicture, EveryPixelBecomesABlockAndThePaddingStays) {
    const VideoMemory memory = memory_with_spots();
    const std::uint32_t Untouched = 0x12345678u;
    for (PictureScale scale :
         {PictureScale{1, 1}, PictureScale{2, 4}, PictureScale{2, 5}, PictureScale{3, 6}}) {
        SCOPED_TRACE(testing::Message() << scale.x << "x" << scale.y);
        const int width = ScreenWidthPx * scale.x, height = ScreenHeightPx * scale.y;
        const std::size_t pitch =
            static_cast<std::size_t>(width) + 3;  // a texture row may be longer
        std::vector<std::uint32_t> out(pitch * static_cast<std::size_t>(height), Untouched);
        draw_picture(memory, scale.x, scale.y, out.data(), pitch);
        int wrong = 0, lit = 0;
        for (int y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < pitch; ++x) {
                std::uint32_t got = out[static_cast<std::size_t>(y) * pitch + x];
                std::uint32_t want = x >= static_cast<std::size_t>(width) ? Untouched
                                     : pixel_at(memory, static_cast<int>(x) / scale.x, y / scale.y)
                                         ? InkArgb
                                         : PaperArgb;
                wrong += got != want;
                lit += got == InkArgb;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(lit, static_cast<int>(std::size(Spots)) * scale.x * scale.y);
    }
}

TEST(WindowPicture, SpotsLandWhereTheScaleSays) {
    const VideoMemory memory = memory_with_spots();
    std::vector<std::uint32_t> out(1280 * 1000);
    draw_picture(memory, 2, 5, out.data(), 1280);
    auto at = [&](int x, int y) { return out[static_cast<std::size_t>(y * 1280 + x)]; };
    EXPECT_EQ(at(0, 0), InkArgb);
    EXPECT_EQ(at(1, 4), InkArgb);
    EXPECT_EQ(at(2, 0), PaperArgb);
    EXPECT_EQ(at(16, 5), InkArgb);  // (8, 1): the odd bank
    EXPECT_EQ(at(16, 4), PaperArgb);
    EXPECT_EQ(at(1279, 999), InkArgb);  // (639, 199)
    EXPECT_EQ(at(1278, 995), InkArgb);
    EXPECT_EQ(at(1277, 994), InkArgb);  // (638, 198)
    EXPECT_EQ(at(1275, 994), PaperArgb);
}

TEST(WindowPicture, LargestCrispScaleThatFits) {
    struct Case {
        int width, height;
        PictureScale scale;
        int left, top;
    };
    const Case cases[] = {
        {1280, 1000, {2, 5}, 0, 0},      // 5:4, nearest to the monitor's 4:3
        {1280, 800, {2, 4}, 0, 0},       // 16:10
        {1280, 999, {2, 4}, 0, 99},      // one pixel short of 2x5
        {1279, 1000, {1, 2}, 319, 300},  // one pixel short of double width
        {1920, 1080, {2, 5}, 320, 40},   // 3x6 needs 1200 rows
        {1920, 1200, {3, 6}, 0, 0},      // larger than 2x5
        {2560, 1600, {4, 8}, 0, 0},     {2560, 2000, {4, 10}, 0, 0}, {640, 400, {1, 2}, 0, 0},
        {700, 300, {1, 1}, 30, 50},     // below the minimum size: at least the plain picture
        {600, 150, {1, 2}, -20, -125},  // not even that fits: centred, cut at the edges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        PicturePlace place = place_picture(c.width, c.height);
        EXPECT_EQ(place.scale, c.scale);
        EXPECT_EQ(place.left_px, c.left);
        EXPECT_EQ(place.top_px, c.top);
        EXPECT_EQ(place.width_px, 640 * c.scale.x);
        EXPECT_EQ(place.height_px, 200 * c.scale.y);
    }
}

TEST(WindowPicture, FirstWindowSize) {
    struct Case {
        int width, height;
        PictureScale scale;
    };
    const Case cases[] = {
        {1920, 1050, {2, 5}},  // 1280x1000 whenever it fits, also on large desktops
        {3840, 2100, {2, 5}}, {1280, 1000, {2, 5}}, {1440, 870, {2, 4}},  // 1280x800
        {1366, 738, {1, 2}},  {1024, 738, {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(initial_scale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace ruk
