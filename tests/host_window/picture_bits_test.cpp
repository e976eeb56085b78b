// Video memory to the one-bit images the window sends to an X server.
#include <gtest/gtest.h>

#include "host_window/picture_bits.h"

namespace ruk {
namespace {

// Every byte value somewhere, no two neighbouring scanlines alike, and the
// two banks different: a swapped bank, a bit taken from the wrong end of a
// byte or a scanline off by one all show.
VideoMemory patterned_memory() {
    VideoMemory memory{};
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] =
            static_cast<std::uint8_t>(i * 37 + i / 80 * 11 + (i >= BankOffsetBytes ? 101 : 0));
    return memory;
}

bool bit_at(const PartBits& bits, int x, int y, BitOrder order) {
    const std::uint8_t byte =
        bits.data[static_cast<std::size_t>(y) * static_cast<std::size_t>(bits.bytes_per_line) +
                  static_cast<std::size_t>(x / 8)];
    const int shift = order == BitOrder::HighFirst ? 7 - x % 8 : x % 8;
    return (byte >> shift) & 1;
}

TEST(PictureBits, EveryPixelBecomesABlockOfSetBitsAndThePaddingStaysClear) {
    const VideoMemory memory = patterned_memory();
    struct Case {
        int scale_x, scale_y;
        BitOrder order;
        int pad_bytes;
        PicturePart part;
    };
    const Case cases[] = {
        {2, 5, BitOrder::LowFirst, 4, PicturePart{}},
        {2, 5, BitOrder::HighFirst, 4, PicturePart{}},
        {1, 2, BitOrder::LowFirst, 1, PicturePart{}},
        {3, 6, BitOrder::HighFirst, 4, PicturePart{0, 199, 79, 80}},  // the last column
        {2, 4, BitOrder::LowFirst, 4, PicturePart{5, 8, 3, 10}},      // lines padded by 2 bytes
        {5, 3, BitOrder::LowFirst, 2, PicturePart{198, 199, 0, 1}},   // past the widened runs
        {1, 1, BitOrder::HighFirst, 4, PicturePart{101, 101, 1, 2}},  // one byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.scale_x << "x" << c.scale_y << " order "
                     << (c.order == BitOrder::HighFirst ? "high" : "low") << " pad " << c.pad_bytes
                     << " part " << c.part.y0 << ".." << c.part.y1 << " [" << c.part.first_byte
                     << ", " << c.part.end_byte << ")");
        PictureBits scaler(c.scale_x, c.scale_y, c.order, c.pad_bytes);
        const PartBits bits = scaler.draw(memory, c.part);
        const int columns = c.part.end_byte - c.part.first_byte;
        ASSERT_EQ(bits.width_px, columns * 8 * c.scale_x);
        ASSERT_EQ(bits.height_px, (c.part.y1 - c.part.y0 + 1) * c.scale_y);
        // The shortest line that holds the bits, in whole pads.
        EXPECT_EQ(bits.bytes_per_line % c.pad_bytes, 0);
        EXPECT_GE(bits.bytes_per_line * 8, bits.width_px);
        EXPECT_LT((bits.bytes_per_line - c.pad_bytes) * 8, bits.width_px);
        int wrong = 0, padding_set = 0;
        for (int y = 0; y < bits.height_px; ++y)
            for (int x = 0; x < bits.bytes_per_line * 8; ++x) {
                const bool got = bit_at(bits, x, y, c.order);
                if (x >= bits.width_px) {
                    padding_set += got;
                    continue;
                }
                wrong += got != pixel_at(memory, c.part.first_byte * 8 + x / c.scale_x,
                                         c.part.y0 + y / c.scale_y);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(padding_set, 0);
    }
}

TEST(PictureBits, AScalerDrawsOnePartAfterAnother) {
    // The image of a smaller part after a larger one holds only its own
    // bits, none left from the one before.
    VideoMemory memory{};
    memory.fill(0xFF);
    memory[scanline_offset(40) + 20] = 0x81;
    PictureBits scaler(2, 5, BitOrder::LowFirst, 4);
    scaler.draw(memory, PicturePart{});
    const PartBits bits = scaler.draw(memory, PicturePart{40, 40, 20, 21});
    ASSERT_EQ(bits.width_px, 16);
    ASSERT_EQ(bits.height_px, 5);
    ASSERT_EQ(bits.bytes_per_line, 4);
    for (int y = 0; y < 5; ++y) {
        SCOPED_TRACE(y);
        const std::uint8_t* line = bits.data + y * 4;
        // Pixels 0 and 7 lit, two bits each, leftmost pixel in the low bit.
        EXPECT_EQ(line[0], 0x03);
        EXPECT_EQ(line[1], 0xC0);
        EXPECT_EQ(line[2], 0);
        EXPECT_EQ(line[3], 0);
    }
    EXPECT_EQ(scaler.draw(memory, PicturePart{40, 40, 20, 20}).width_px, 0) << "an empty part";
}

}  // namespace
}  // namespace ruk
