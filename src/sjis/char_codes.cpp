/*
 * Converts between Shift-JIS and JIS codes, and between JIS codes and record numbers in the font.
 * Both index functions search GlyphRangeTable for the last range starting at or before their
 * argument, so its codes and base indexes must ascend.
 */
#include "sjis/char_codes.h"

namespace ruk {

// Each lead byte covers two JIS rows, and trail 0x9E (after closing the gap at 0x7F) starts the
// even one: 0x889F gives 0x3021.
std::uint16_t sjis_to_jis(std::uint16_t code) {
    unsigned lead = code >> 8;
    unsigned trail = code & 0xFFu;
    if (lead >= 0xF0) return code;
    lead = lead < 0xA0 ? lead - 0x70 : lead - 0xB0;
    if (trail >= 0x80) trail -= 1;
    lead *= 2;
    if (trail >= 0x9E)
        trail -= 0x5E;
    else
        lead -= 1;
    trail -= 0x1F;
    return static_cast<std::uint16_t>(((lead & 0xFFu) << 8) | (trail & 0xFFu));
}

std::uint16_t jis_to_sjis(std::uint16_t code) {
    unsigned row = code >> 8;
    unsigned cell = code & 0xFFu;
    unsigned trail;
    if (row & 1u) {
        trail = cell + 0x1F;
        if (trail >= 0x7F) trail += 1;
    } else {
        trail = cell + 0x7E;
    }
    unsigned lead = (row - 0x21) / 2 + 0x81;
    // Lead bytes jump from 0x9F to 0xE0: row 0x5F gives 0xA0, then 0xE0.
    if (lead >= 0xA0) lead += 0x40;
    return static_cast<std::uint16_t>(((lead & 0xFFu) << 8) | (trail & 0xFFu));
}

std::int16_t glyph_index(std::uint16_t jis) {
    unsigned cell = jis & 0xFFu;
    if (cell < 0x21 || cell > 0x7E) return -1;
    std::size_t i = 0;
    while (i + 1 < GlyphRangeTable.size() && GlyphRangeTable[i + 1].first_code <= jis) ++i;
    const GlyphRange& range = GlyphRangeTable[i];
    int index = range.base_index + ((jis >> 8) - (range.first_code >> 8)) * 94 +
                (static_cast<int>(cell) - (range.first_code & 0xFF));
    return static_cast<std::int16_t>(index);
}

std::uint16_t jis_for_glyph_index(int index) {
    if (index < 0 || index >= AssignedGlyphCount) return 0;
    std::size_t i = 0;
    while (i + 1 < GlyphRangeTable.size() && GlyphRangeTable[i + 1].base_index <= index) ++i;
    const GlyphRange& range = GlyphRangeTable[i];
    int step = index - range.base_index;
    // Counting from cell 0x21 carries into the next row: a range starting at cell 0x7E has step 1
    // at cell 0x21 one row on.
    int row = (range.first_code >> 8) + ((range.first_code & 0xFF) - 0x21 + step) / 94;
    int cell = 0x21 + ((range.first_code & 0xFF) - 0x21 + step) % 94;
    return static_cast<std::uint16_t>((row << 8) | cell);
}

}  // namespace ruk
