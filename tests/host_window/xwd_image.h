// A window dump as xwd writes it (X Window Dump, ZPixmap, 24 or 32 bits a
// pixel), reduced to what the window test compares: lit, dark or neither.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruk::test {

struct XwdImage {
    enum Pixel : std::uint8_t { dark, lit, other };
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Nothing when the bytes are not a dump of a true-colour window.
std::optional<XwdImage> parse_xwd(const std::string& bytes);

}  // namespace ruk::test
