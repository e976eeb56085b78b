// Where a search string stands in the text. A match begins and ends on
// characters as the text walks them: never on the second byte of a two-byte
// character, never on half of one. ASCII letters match either case unless
// the string holds an upper-case one; the bytes of two-byte characters match
// only themselves. Pure: the text is read, nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace ruk {

struct TextBuffer;

enum class SearchDirection : std::uint8_t { forward, backward };

struct TextMatch {
    std::uint16_t offset;  // byte offset of the match's first character
    bool wrapped;          // found after going round the end (or the start) of the text
};

// Forward: the first match that begins after the character at `from`, going
// on from the start of the text when there is none before the end. Backward:
// the last match that begins before `from`, going on from the end. Nothing
// when the string (not empty) stands nowhere in the text.
std::optional<TextMatch> find_text(const TextBuffer& buffer, std::uint16_t from,
                                   std::span<const std::uint8_t> pattern,
                                   SearchDirection direction);

// The first match that begins at the character at `from` or after it, up to
// the end of the text (a replace goes through the text once). The walk over
// the characters begins at `walk_from`, which must be a character start at
// or before `from` (the start of a display line); 0 is always one.
std::optional<std::uint16_t> find_text_from(const TextBuffer& buffer, std::uint16_t from,
                                            std::span<const std::uint8_t> pattern,
                                            std::uint16_t walk_from = 0);

}  // namespace ruk
