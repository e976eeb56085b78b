/*
 * Builds one-bit images of parts of video memory. The constructor widens each byte value into a
 * run of scale_x bytes in the given bit order; draw joins those runs into padded lines and repeats
 * each line for the vertical scale. The image lives in a buffer the object reuses, so the returned
 * pointer must not outlast the next draw or the object itself.
 */
#include "host_window/picture_bits.h"

#include <algorithm>
#include <cstring>

namespace ruk {

namespace {

// One scanline's bytes as bits, `Run` bytes for each: a fixed length lets the
// compiler copy it with one move instead of a call per byte.
template <std::size_t Run>
void widen_bytes(const std::uint8_t* bytes, int count, const std::uint8_t* runs,
                 std::uint8_t* out) {
    for (int k = 0; k < count; ++k, out += Run)
        std::memcpy(out, runs + std::size_t{bytes[k]} * Run, Run);
}

}  // namespace

PictureBits::PictureBits(int scale_x, int scale_y, BitOrder order, int line_pad_bytes)
    : scale_x_(scale_x), scale_y_(scale_y), order_(order), line_pad_bytes_(line_pad_bytes) {
    const auto run = static_cast<std::size_t>(scale_x);
    // The table starts as zeros because the loop below only sets the bits of lit pixels.
    byte_bits_.assign(256 * run, 0);
    for (unsigned byte = 0; byte < 256; ++byte) {
        std::uint8_t* bits = byte_bits_.data() + byte * run;
        // Pixel p of the byte (0 leftmost) covers bits p * scale_x onwards.
        for (unsigned pixel = 0; pixel < 8; ++pixel) {
            if (!((byte >> (7 - pixel)) & 1)) continue;
            // Here b counts bits from the left edge of the whole run: at scale 3, pixel 2 covers
            // bits 6 to 8 and so crosses from byte 0 into byte 1.
            for (std::size_t b = pixel * run; b < (pixel + 1) * run; ++b) {
                const unsigned shift = order == BitOrder::HighFirst ? 7 - b % 8 : b % 8;
                bits[b / 8] = static_cast<std::uint8_t>(bits[b / 8] | (1u << shift));
            }
        }
    }
}

PartBits PictureBits::draw(const VideoMemory& memory, const PicturePart& part) {
    const int count = part.end_byte - part.first_byte;
    if (count <= 0 || part.y1 < part.y0) return PartBits{};
    const auto run = static_cast<std::size_t>(scale_x_);
    const std::size_t used = static_cast<std::size_t>(count) * run;
    const auto pad = static_cast<std::size_t>(line_pad_bytes_);
    // Rounds up to a whole multiple of pad: 10 used bytes with a pad of 4 give 13 / 4 * 4 = 12.
    const std::size_t line = (used + pad - 1) / pad * pad;
    const int height = (part.y1 - part.y0 + 1) * scale_y_;
    // The buffer only grows, so a small part after a large one needs no new allocation.
    image_.resize(std::max(image_.size(), line * static_cast<std::size_t>(height)));
    std::uint8_t* out = image_.data();
    for (int y = part.y0; y <= part.y1; ++y) {
        const std::uint8_t* bytes = memory.data() + scanline_offset(y) + part.first_byte;
        switch (scale_x_) {
            case 1: widen_bytes<1>(bytes, count, byte_bits_.data(), out); break;
            case 2: widen_bytes<2>(bytes, count, byte_bits_.data(), out); break;
            case 3: widen_bytes<3>(bytes, count, byte_bits_.data(), out); break;
            default:
                for (int k = 0; k < count; ++k)
                    std::memcpy(out + static_cast<std::size_t>(k) * run,
                                byte_bits_.data() + std::size_t{bytes[k]} * run, run);
        }
        // The reused buffer may still hold an earlier image's bits where this line's padding
        // falls.
        std::memset(out + used, 0, line - used);
        for (int r = 1; r < scale_y_; ++r)
            std::memcpy(out + static_cast<std::size_t>(r) * line, out, line);
        out += static_cast<std::size_t>(scale_y_) * line;
    }
    return PartBits{image_.data(), count * 8 * scale_x_, height, static_cast<int>(line)};
}

}  // namespace ruk
