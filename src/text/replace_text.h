// A change of the text by byte offset, for steps taken back or done again:
// the same path as an edit at the cursor (the bytes, apply_edit, the row
// painter), with the cursor first put on the change.
#pragma once

#include <cstdint>
#include <span>

namespace ruk {

class TextModel;
class Screen;

// Replaces `removed_bytes` bytes at `offset` by `inserted`, bringing the
// layout and the screen up to date; the cursor ends on the change (or on the
// character that holds it). The result must fit the capacity and keep the
// end marker: the history only replays changes the editor once made.
void replace_text(TextModel& text, Screen& screen, std::uint16_t offset, std::size_t removed_bytes,
                  std::span<const std::uint8_t> inserted);

}  // namespace ruk
