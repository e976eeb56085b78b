// The window draws only the bytes that differ from what it shows.
#include <gtest/gtest.h>

#include <vector>

#include "host_window/shown_picture.h"

namespace ruk {

void PrintTo(const PicturePart& p, std::ostream* os) {
    *os << "scanlines " << p.y0 << ".." << p.y1 << " bytes [" << p.first_byte << ", " << p.end_byte
        << ")";
}

namespace {

struct Write {
    int y, byte;
    std::uint8_t value;
};

TEST(ShownPicture, DrawsOnlyWhatDiffersFromTheWindow) {
    VideoMemory before{};
    before[scanline_offset(30) + 7] = 0x3C;  // already on the window
    struct Case {
        const char* name;
        std::vector<Write> writes;
        std::vector<PicturePart> parts;
    };
    const Case cases[] = {
        {"written again as it was", {{30, 7, 0x3C}, {31, 2, 0}}, {}},
        {"one byte", {{30, 7, 0x3D}}, {{30, 30, 7, 8}}},
        {"the last byte of the screen", {{199, 79, 0x01}}, {{199, 199, 79, 80}}},
        {"two scanlines in a row, the columns of both",
         {{40, 10, 1}, {41, 20, 1}, {41, 22, 1}},
         {{40, 41, 10, 23}}},
        {"an unchanged scanline between two runs",
         {{40, 10, 1}, {42, 10, 1}, {41, 10, 0}},
         {{40, 40, 10, 11}, {42, 42, 10, 11}}},
        {"the ends of a written span unchanged",
         {{50, 0, 0}, {50, 5, 0xFF}, {50, 79, 0}},
         {{50, 50, 5, 6}}},
        {"a whole scanline written, two bytes of it changed far apart",
         {{60, 0, 0}, {60, 13, 0x80}, {60, 66, 0x01}, {60, 79, 0}},
         {{60, 60, 13, 67}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownPicture shown;
        shown.show_all(before);
        VideoMemory memory = before;
        ScreenChanges changes;
        changes.clear();
        for (const Write& w : c.writes) {
            memory[scanline_offset(w.y) + static_cast<std::size_t>(w.byte)] = w.value;
            changes.mark(w.y, w.y, w.byte, w.byte + 1);
        }
        EXPECT_EQ(shown.take_differences(memory, changes), c.parts);
        // Taken as shown: the same picture again draws nothing.
        EXPECT_TRUE(shown.take_differences(memory, ScreenChanges{}).empty());
    }
}

}  // namespace
}  // namespace ruk
