#include "text/table_limit.h"

namespace ruk {

bool offset_within_table(const TextBuffer& buffer, const DisplayLineTable& table, int from,
                         unsigned target) {
    unsigned p = table.line_start[static_cast<std::size_t>(from)];
    if (target < p) return true;
    if (from + static_cast<long>(target - p) <= LastLineIndex) return true;
    for (int line = from; line <= LastLineIndex; ++line) {
        const MeasuredLine measured = measure_line(buffer, static_cast<std::uint16_t>(p));
        // The last line of the text holds the end marker, and so every
        // offset of the text after its start.
        if (target < measured.next_start || measured.next_start >= buffer.length) return true;
        p = measured.next_start;
    }
    return false;
}

}  // namespace ruk
