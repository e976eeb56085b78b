// The display-line table ends at line LastLineIndex, and so does the cursor's
// reach: an insertion that would leave the cursor past that line is refused
// as one past the byte capacity is. (A cursor the table cannot place would
// put every following key somewhere else than where it is shown.)
#pragma once

#include <cstdint>

#include "text/layout.h"

namespace ruk {

// Whether byte offset `target` lies on display line LastLineIndex or before,
// laying the text out afresh from display line `from`, whose start in the
// table is still right. Only the lines from `from` up to the target's are
// measured, and none at all when the target is too few bytes on for the
// table to end before it: every display line holds at least one byte.
bool offset_within_table(const TextBuffer& buffer, const DisplayLineTable& table, int from,
                         unsigned target);

}  // namespace ruk
