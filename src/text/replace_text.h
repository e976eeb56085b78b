// A change of the text by byte offset, for steps taken back or done again:
// the same path as an edit at the cursor (change_bytes, apply_edit), with the
// cursor first put on the change by move_cursor_to_offset.
#pragma once

#include <cstdint>
#include <span>

#include "text/text_change.h"

namespace ruk {

class TextModel;

// Replaces `removed_bytes` bytes at `offset` by `inserted` and brings the
// layout up to date; the cursor, which move_cursor_to_offset has put on the
// change, ends on it (or on the character that holds it). The result must fit
// the capacity and keep the end marker: the history only replays changes the
// editor once made, and the change is not recorded again.
TextChange replace_text(TextModel& text, std::uint16_t offset, std::size_t removed_bytes,
                        std::span<const std::uint8_t> inserted);

}  // namespace ruk
