// The window draws only the bytes that differ from what it shows.
#include <gtest/gtest.h>

#include <cstring>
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

// A scroll as the adapter makes it: rows written, the text moved up by one
// row of 16 scanlines, the row it uncovers and a byte of a moved row written.
// After the window's pixels are moved the same way, what is drawn makes the
// window show the memory, and only the rows really written are drawn.
TEST(ShownPicture, AfterAMoveDrawsOnlyWhatTheMoveDidNotBring) {
    VideoMemory before{};
    for (int y = 0; y < ScreenHeightPx; ++y)
        for (std::size_t b = 0; b < BytesPerScanline; ++b)
            before[scanline_offset(y) + b] = static_cast<std::uint8_t>(y * 7 + b * 13 + 1);
    constexpr int From = 20, To = 4, Count = 160;
    struct Case {
        const char* name;
        std::vector<Write> before_move, after_move;
        std::vector<PicturePart> parts;
    };
    const Case cases[] = {
        {"nothing written but the uncovered row",
         {},
         {{170, 0, 0}, {171, 3, 0}},
         {{170, 171, 0, 4}}},
        {"a byte of a source row written before the move, drawn where it went",
         {{40, 9, 0xEE}},
         {},
         {{24, 24, 9, 10}}},
        {"a byte of a moved row written after the move",
         {},
         {{100, 30, 0xEE}},
         {{100, 100, 30, 31}}},
        {"a moved row written again as the move left it",
         {},
         {{100, 30, 0}},  // 0 stands for the byte the move put there
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoMemory memory = before;
        ScreenChanges changes;
        changes.clear();
        auto write = [&](const Write& w) {
            std::uint8_t value = w.value;
            if (value == 0 && w.y >= To && w.y < To + Count)
                value = memory[scanline_offset(w.y) + static_cast<std::size_t>(w.byte)];
            memory[scanline_offset(w.y) + static_cast<std::size_t>(w.byte)] = value;
            changes.mark(w.y, w.y, w.byte, w.byte + 1);
        };
        for (const Write& w : c.before_move) write(w);
        for (int k = 0; k < Count; ++k)
            std::memcpy(memory.data() + scanline_offset(To + k),
                        memory.data() + scanline_offset(From + k), BytesPerScanline);
        changes.moved(From, To, Count);
        for (const Write& w : c.after_move) write(w);

        ShownPicture shown;
        shown.show_all(before);
        ASSERT_TRUE(shown.move_pays(memory, changes.move()));
        shown.move(changes.move());
        EXPECT_EQ(shown.take_differences(memory, changes), c.parts);
        EXPECT_TRUE(shown.memory() == memory) << "the window shows the memory";
    }
}

}  // namespace
}  // namespace ruk
