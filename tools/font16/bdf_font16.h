// Conversion of a 16-dot JIS X 0208 BDF font into font.16: one 32-byte record
// per assigned code, in glyph_index order, 16 rows top first, two bytes a row,
// bit 7 of each byte its leftmost pixel, 1 for ink.
//
// The editor's cursor bar stands on the rightmost pixel column of the cell
// left of the cursor and is hidden by drawing that column blank, so a glyph
// must leave that column clear to survive it. A glyph whose leftmost column is
// blank is moved one pixel to the left, which clears its rightmost column; a
// glyph with ink in both edge columns cannot be moved and is kept as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace ruk::font16 {

inline constexpr int GlyphSize = 16;
inline constexpr std::size_t RecordBytes = 32;

struct Conversion {
    // Empty on success; otherwise one line saying why the font was refused.
    std::string error;
    // AssignedGlyphCount records, valid when error is empty.
    std::vector<std::uint8_t> records;
    // Assigned codes whose glyph has no ink, in record order.
    std::vector<std::uint16_t> blank_codes;
    // Glyphs moved one pixel to the left to clear their rightmost column.
    int shifted_glyphs = 0;
    // Assigned codes whose glyph has ink in both its leftmost and rightmost
    // columns, in record order; the cursor bar column crosses their ink.
    std::vector<std::uint16_t> both_edge_codes;
    // Glyphs skipped because their code is not an assigned JIS X 0208 code.
    int ignored_glyphs = 0;
};

Conversion convert_bdf(std::istream& bdf);

}  // namespace ruk::font16
