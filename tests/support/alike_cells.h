// Two reads of one screen, one with the record of drawn cells and one from the
// pixels alone, may differ only where both draw the same picture: a character
// and its look-alike, the blank full-width space and two blanks, a pair of
// half-width characters and a full-width glyph that looks like them.
#pragma once

#include <string>

#include "host_common/screen_reader.h"

namespace ruk::test {

// "" when every cell in which the rows differ draws, in each row, what the
// other's cells draw there, as far as a reader tells pixels apart (the bar's
// pixel column and each cell's last column left out; unknown cells must
// agree); else which cells are unlike. `bar_byte`: the byte column holding
// the bar's pixel column in this row, -1 for none.
std::string unlike_cells(const ScreenLine& a, const ScreenLine& b, FontGlyphs& glyphs,
                         int bar_byte);

// The number of cells in which the rows differ.
int differing_cells(const ScreenLine& a, const ScreenLine& b);

// The bar's byte column in row `row` of a snapshot, -1 for none.
int bar_byte_of(const ScreenSnapshot& snapshot, int row);

}  // namespace ruk::test
