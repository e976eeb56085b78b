/*
 * Compares two screen rows by the pixels their cells stand for. Each row is first drawn into a
 * picture of one byte per cell and pixel line; then the cells that are not equal have their bytes
 * compared under a mask. Drawing whole rows first lets a full-width glyph be matched against two
 * half-width ones, cell by cell.
 */
#include "support/alike_cells.h"

#include <array>
#include <cstring>

#include "platform/font8x8.h"

namespace ruk::test {

namespace {

using Picture = std::array<std::array<std::uint8_t, ScreenCells>, RowHeightPx>;

// What a row's cells draw: nothing for blank and unknown ones.
Picture picture_of(const ScreenLine& line, FontGlyphs& glyphs) {
    Picture picture{};
    for (std::size_t k = 0; k < line.size(); ++k) {
        const ScreenCell& cell = line[k];
        if (cell.kind == ScreenCell::Kind::half) {
            for (std::size_t r = 0; r < 8; ++r) picture[4 + r][k] = Font8x8[cell.code & 0xFF][r];
        } else if (cell.kind == ScreenCell::Kind::full_left && k + 1 < line.size()) {
            // The left cell draws both halves, so a full_right cell adds nothing itself, and a
            // left half in the last column is skipped to keep k + 1 in range.
            GlyphCatalog::Record record;
            std::memcpy(record.data(), glyphs.glyph_of(cell.code).data(), record.size());
            for (std::size_t r = 0; r < 16; ++r) {
                picture[r][k] = record[2 * r];
                picture[r][k + 1] = record[2 * r + 1];
            }
        }
    }
    return picture;
}

// A full_left cell does not count: its lowest bit lies in the middle of the glyph.
bool last_column_of_a_cell(const ScreenCell& cell) {
    return cell.kind == ScreenCell::Kind::half || cell.kind == ScreenCell::Kind::full_right;
}

}  // namespace

std::string unlike_cells(const ScreenLine& a, const ScreenLine& b, FontGlyphs& glyphs,
                         int bar_byte) {
    const Picture pa = picture_of(a, glyphs);
    const Picture pb = picture_of(b, glyphs);
    std::string unlike;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k] == b[k]) continue;
        const bool unknown =
            a[k].kind == ScreenCell::Kind::unknown || b[k].kind == ScreenCell::Kind::unknown;
        const bool gap = static_cast<int>(k) == bar_byte || last_column_of_a_cell(a[k]) ||
                         last_column_of_a_cell(b[k]);
        // 0xFE ignores the lowest bit: 0x19 and 0x18 differ by 0x01 only and pass as the same.
        const auto keep = static_cast<std::uint8_t>(gap ? 0xFE : 0xFF);
        // An unknown cell draws nothing and would otherwise pass for a blank.
        bool same = !unknown;
        for (std::size_t r = 0; r < pa.size() && same; ++r)
            same = ((pa[r][k] ^ pb[r][k]) & keep) == 0;
        if (!same)
            unlike += "cell " + std::to_string(k) + ": kinds " +
                      std::to_string(static_cast<int>(a[k].kind)) + " and " +
                      std::to_string(static_cast<int>(b[k].kind)) + ", codes " +
                      std::to_string(a[k].code) + " and " + std::to_string(b[k].code) + "; ";
    }
    return unlike;
}

int differing_cells(const ScreenLine& a, const ScreenLine& b) {
    int count = 0;
    for (std::size_t k = 0; k < a.size(); ++k) count += a[k] != b[k];
    return count;
}

// The column counts from 1, so column 1 is byte 0.
int bar_byte_of(const ScreenSnapshot& snapshot, int row) {
    return snapshot.bar_row == row && snapshot.bar_column ? *snapshot.bar_column - 1 : -1;
}

}  // namespace ruk::test
