/*
 * Finds a full-width cell's text in a table ordered by lead byte, then trail byte: 0xE040 is entry
 * 31 * 189 + 0 = 5859.
 */
#include "host_terminal/cell_text.h"

namespace ruk::term {

const CellText& CellTextTable::full(std::uint16_t sjis) const {
    const int li = lead_byte_index(sjis >> 8);
    const int trail = sjis & 0xFF;
    if (li < 0 || trail < 0x40 || trail > 0xFC) return FullPlaceholderText;
    return FullCellTexts[static_cast<std::size_t>(li * TrailByteCount + (trail - 0x40))];
}

}  // namespace ruk::term
