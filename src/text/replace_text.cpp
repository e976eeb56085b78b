#include "text/replace_text.h"

#include <cassert>
#include <cstring>

#include "text/text_model.h"

namespace ruk {

void replace_text(TextModel& text, std::uint16_t offset, std::size_t removed_bytes,
                  std::span<const std::uint8_t> inserted) {
    const std::size_t length = text.buffer.length;
    const std::size_t new_length = length - removed_bytes + inserted.size();
    assert(offset + removed_bytes <= length - 2 && new_length - 2 <= static_cast<std::size_t>(TextCapacity));
    if (offset + removed_bytes > length - 2 || new_length - 2 > static_cast<std::size_t>(TextCapacity)) return;

    std::uint8_t* b = text.bytes();
    std::memmove(b + offset + inserted.size(), b + offset + removed_bytes, length - offset - removed_bytes);
    if (!inserted.empty()) std::memcpy(b + offset, inserted.data(), inserted.size());
    text.buffer.length = static_cast<std::uint16_t>(new_length);

    // measure_line reads at most two bytes past a line's end, and whether a
    // lead byte pairs depends on the end of the text: a line that starts at
    // least two bytes before the change, and every line above it, stays.
    DisplayLineTable& table = text.table;
    int keep = table.valid_through;
    while (keep > 0 && table.line_start[static_cast<std::size_t>(keep)] + 2u > offset) --keep;
    table.valid_through = static_cast<std::int16_t>(keep);
    table.line_count = static_cast<std::int16_t>(keep + 1);
}

}  // namespace ruk
