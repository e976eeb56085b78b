// The text rows as strings, and what a painter's damage makes of them: the
// tests of the edit layout and of the text layer's changes check with it that
// every row ends showing what the new layout puts there.
#pragma once

#include <array>
#include <string>

#include "platform/screen_geometry.h"
#include "text/edit_layout.h"

namespace ruk::test {

// The bytes each text row shows, as a string; an empty row is "".
using Rows = std::array<std::string, TextRows>;

// What the rows show after `damage` is painted over `shown`: the scroll
// first, then each row drawn (whole or from the cursor) showing what `now`
// holds for it, or cleared.
inline Rows painted(Rows shown, const Rows& now, const RowDamage& damage) {
    if (damage.scroll > 0)
        for (int row = TextRows - 1; row > 0; --row)
            shown[static_cast<std::size_t>(row)] = shown[static_cast<std::size_t>(row - 1)];
    if (damage.scroll < 0)
        for (int row = 0; row < TextRows - 1; ++row)
            shown[static_cast<std::size_t>(row)] = shown[static_cast<std::size_t>(row + 1)];
    for (int row = 0; row < TextRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if ((damage.rows_cleared >> row & 1u) != 0) shown[r] = "";
        if ((damage.rows_drawn >> row & 1u) != 0 || row == damage.row_from_cursor)
            shown[r] = now[r];
    }
    return shown;
}

}  // namespace ruk::test
