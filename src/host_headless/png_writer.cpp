/*
 * Turns video memory into a greyscale PNG through libpng, row by row. One packed line is rebuilt
 * for each screen row and written scale_y times, so scaling needs no full-size picture in memory.
 * Failures come back as text, and each return after the file is opened closes it.
 */
#include "host_headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace ruk {

std::string write_png(const VideoMemory& memory, const std::filesystem::path& path, int scale_x,
                      int scale_y) {
    if (scale_x < 1 || scale_y < 1) return "scale must be at least 1";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot create " + path.string();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "libpng could not start";
    }
    // Eight pixels share a byte, rounded up: 640 pixels take 80 bytes. The vector is built before
    // setjmp, so a jump back there does not skip its construction and the return still frees it.
    std::vector<png_byte> line(static_cast<std::size_t>((ScreenWidthPx * scale_x + 7) / 8));
    // An error inside the libpng calls below jumps back here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "libpng failed writing " + path.string();
    }
    png_init_io(png, file);
    auto width = static_cast<png_uint_32>(ScreenWidthPx * scale_x);
    auto height = static_cast<png_uint_32>(ScreenHeightPx * scale_y);
    // One bit a pixel, grey: ink is white on black, as the monitor showed it.
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < ScreenHeightPx; ++y) {
        std::fill(line.begin(), line.end(), png_byte{0});
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < ScreenWidthPx * scale_x; ++x)
            if (pixel_at(memory, x / scale_x, y))
                line[static_cast<std::size_t>(x / 8)] |= static_cast<png_byte>(0x80u >> (x % 8));
        for (int r = 0; r < scale_y; ++r) png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what stdio still buffers, so a full disk may show only here.
    return std::fclose(file) == 0 ? std::string() : "cannot finish " + path.string();
}

}  // namespace ruk
