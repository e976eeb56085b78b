// The romaji-kana composition on the status row, entered from the text keys
// with kana input on.
#pragma once

#include <cstdint>

namespace ruk {

class Editor;

inline constexpr int CompositionSize = 40;

// Room for kana and display: the line holds at most 40 bytes and its NUL. A
// key that would take it further is refused, and the line stays as it was.
inline constexpr int ComposedTextSize = CompositionSize + 1;

// The composed kana cut into segments; the conversion reads it. A segment is
// what one lookup (or the n or double-letter rule) appended.
struct CompositionLine {
    std::uint8_t kana[ComposedTextSize] = {};  // NUL-terminated
    std::int16_t kana_length = 0;
    // Where each segment begins in kana, and the first romaji character that
    // made it, as keyed ("n" for the n rule's ん, "t" for a doubled letter's っ).
    // The conversion writes one entry past the last segment.
    std::int16_t segment_start[CompositionSize] = {};
    std::uint8_t segment_letter[CompositionSize] = {};
    std::int16_t segment_count = 0;
    std::uint8_t display[ComposedTextSize] = {};  // kana followed by the pending romaji
};

// Runs a whole composition that begins with the printable key `first`
// (0x21..0x7E) and returns when it ends: committed through insert_at_cursor,
// discarded by Esc, or emptied by Backspace. The status row is blank
// afterwards.
void compose_input(Editor& editor, std::uint8_t first);

// Blanks the status row for an empty s; otherwise draws s (NUL-terminated, at
// most 79 bytes) on the blanked status row followed by the input mark.
void show_status_input(Editor& editor, const std::uint8_t* s);
// The same, with the mark that the line is full and refused a key.
void show_line_full(Editor& editor, const std::uint8_t* s);

// Appends text to the kana as a new segment made by `letter`, then shows the
// kana. A segment that would not fit is dropped (the composition rules keep
// every segment within the line).
void append_segment(Editor& editor, const std::uint8_t* text, std::uint8_t letter);

}  // namespace ruk
