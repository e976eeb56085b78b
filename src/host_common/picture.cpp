/*
 * Enlarges one-bit scanlines through a lookup table instead of testing bits while drawing. The
 * constructor fills the table with the finished pixels of each byte value; draw then copies one
 * run per byte to make a block's top row and duplicates that row downwards. The table depends on
 * the horizontal scale and both colours, so a change in any of them needs a new scaler.
 */
#include "host_common/picture.h"

#include <algorithm>
#include <cstring>

namespace ruk {

namespace {

// One scanline's bytes as pixels, the run of a byte `Run` pixels long: a
// fixed length lets the compiler copy it with a few wide moves instead of a
// call per byte.
template <std::size_t Run>
void scale_bytes(const std::uint8_t* bytes, int count, const std::uint32_t* runs,
                 std::uint32_t* out) {
    for (int k = 0; k < count; ++k, out += Run)
        std::memcpy(out, runs + std::size_t{bytes[k]} * Run, Run * sizeof(std::uint32_t));
}

}  // namespace

PictureScaler::PictureScaler(int scale_x, int scale_y, std::uint32_t ink, std::uint32_t paper)
    : scale_x_(scale_x), scale_y_(scale_y), ink_(ink), paper_(paper) {
    const auto block = static_cast<std::size_t>(scale_x);
    byte_pixels_.resize(256 * 8 * block);
    auto at = byte_pixels_.begin();
    // The highest bit is the leftmost pixel. At scale_x 2 a run is 16 pixels, so byte 0x80 starts
    // at entry 2048 with two ink pixels and fourteen paper ones.
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            at = std::fill_n(at, block, (byte >> (7 - bit)) & 1 ? ink : paper);
}

void PictureScaler::draw(const VideoMemory& memory, const PicturePart& part, std::uint32_t* out,
                         std::size_t pitch_pixels) const {
    const std::size_t run = 8 * static_cast<std::size_t>(scale_x_);
    const std::size_t left = static_cast<std::size_t>(part.first_byte) * run;
    const int count = part.end_byte - part.first_byte;
    // Must come before the cast below, which would turn a negative count into a huge width.
    if (count <= 0) return;
    const std::size_t width = static_cast<std::size_t>(count) * run;
    for (int y = part.y0; y <= part.y1; ++y) {
        // Offsets count from the whole picture's corner, not the part's: with scale_y 5, scanline
        // 3 starts at output row 15.
        std::uint32_t* first = out + static_cast<std::size_t>(y * scale_y_) * pitch_pixels + left;
        const std::uint8_t* bytes = memory.data() + scanline_offset(y) + part.first_byte;
        // Each template argument must equal run, 8 * scale_x, or the table would be indexed at the
        // wrong entries.
        switch (scale_x_) {
            case 1: scale_bytes<8>(bytes, count, byte_pixels_.data(), first); break;
            case 2: scale_bytes<16>(bytes, count, byte_pixels_.data(), first); break;
            case 3: scale_bytes<24>(bytes, count, byte_pixels_.data(), first); break;
            case 4: scale_bytes<32>(bytes, count, byte_pixels_.data(), first); break;
            default:
                for (int k = 0; k < count; ++k)
                    std::copy_n(byte_pixels_.data() + std::size_t{bytes[k]} * run, run,
                                first + static_cast<std::size_t>(k) * run);
        }
        for (int r = 1; r < scale_y_; ++r)
            std::memcpy(first + static_cast<std::size_t>(r) * pitch_pixels, first,
                        width * sizeof(std::uint32_t));
    }
}

void draw_picture(const VideoMemory& memory, int scale_x, int scale_y, std::uint32_t* out,
                  std::size_t pitch_pixels) {
    PictureScaler(scale_x, scale_y, InkArgb, PaperArgb)
        .draw(memory, PicturePart{}, out, pitch_pixels);
}

}  // namespace ruk
