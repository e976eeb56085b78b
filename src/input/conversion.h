// The kana-kanji conversion of a composed reading, entered with Space from
// the composition.
#pragma once

#include <cstdint>

namespace ruk {

struct InputContext;

// Converts the context's CompositionLine and returns the character code of the
// key that ended the conversion (0 for a key without one). For 0x20 or more,
// and for 0x0D, the shown text has been committed at the cursor, followed in
// the same insertion by `trailing` (NUL-terminated, at most a few bytes: the
// romaji still pending in the composition). A longer `trailing`, or a line
// the composition could not have made, is refused: the result is then 0x1B,
// as when Esc ends the conversion, and nothing is committed. Pasted text (keys::Paste) ends
// it as Enter does and goes in after that text; the result is then 0x0D.
// A dictionary still coming is waited for first (awaited_dictionary.h); with
// none, the result is 0x1B after the status row has said so.
std::uint8_t convert_reading(InputContext& context, const std::uint8_t* trailing = nullptr);

}  // namespace ruk
