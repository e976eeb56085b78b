// Conversions between Shift-JIS double-byte codes (lead byte x 256 + second
// byte) and JIS X 0208 codes (row x 256 + cell), and the compact index of a
// JIS code into font.16.
#pragma once

#include <array>
#include <cstdint>

namespace ruk {

std::uint16_t sjis_to_jis(std::uint16_t code);
std::uint16_t jis_to_sjis(std::uint16_t code);

// Record of font.16 that holds the glyph of a JIS code; -1 when the cell byte
// lies outside 0x21..0x7E. Unassigned cells are not rejected (see the table).
std::int16_t glyph_index(std::uint16_t jis);

struct GlyphRange {
    std::uint16_t first_code;
    std::int16_t base_index;
};

// 18 ranges of JIS X 0208 with the index of each range's first code.
inline constexpr std::array<GlyphRange, 18> GlyphRangeTable = {{
    {0x2121, 0},
    {0x223A, 108},
    {0x224A, 116},
    {0x225C, 123},
    {0x2272, 138},
    {0x227E, 146},
    {0x2330, 147},
    {0x2341, 157},
    {0x2361, 183},
    {0x2421, 209},
    {0x2521, 292},
    {0x2621, 378},
    {0x2641, 402},
    {0x2721, 426},
    {0x2751, 459},
    {0x2821, 492},
    {0x3021, 524},
    {0x5021, 3489},
}};

// Number of records font.16 holds for all of JIS X 0208.
inline constexpr int AssignedGlyphCount = 6879;

// The JIS code whose glyph is record `index` (0..6878), the inverse of
// glyph_index over the assigned codes; 0 for an index outside them.
std::uint16_t jis_for_glyph_index(int index);

}  // namespace ruk
