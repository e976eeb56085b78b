// A change of the text by byte offset, for steps taken back or done again:
// the bytes replaced and the display-line table cut back to the lines the
// change cannot reach. The caller lays the text out again and redraws it.
#pragma once

#include <cstdint>
#include <span>

namespace ruk {

class TextModel;

// Replaces `removed_bytes` bytes at `offset` by `inserted`. The result must
// fit the capacity and keep the end marker; the history only replays changes
// the editor once made, which did.
void replace_text(TextModel& text, std::uint16_t offset, std::size_t removed_bytes,
                  std::span<const std::uint8_t> inserted);

}  // namespace ruk
