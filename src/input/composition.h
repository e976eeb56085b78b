// The romaji-kana composition on the status row, entered from the text keys
// with kana input on.
#pragma once

#include <cstdint>

namespace ruk {

class Editor;

inline constexpr int CompositionSize = 40;

// The composed kana cut into segments; the conversion reads it.
struct CompositionLine {
    std::uint8_t kana[CompositionSize] = {};
    std::int16_t kana_length = 0;
    std::int16_t segment_start[CompositionSize] = {};
    std::uint8_t segment_letter[CompositionSize] = {};
    std::int16_t segment_count = 0;
    std::uint8_t display[CompositionSize] = {};
};

// Runs a whole composition that begins with the printable key `first`
// (0x21..0x7E) and returns when it ends.
void compose_input(Editor& editor, std::uint8_t first);

// Blanks the status row for an empty s; otherwise draws s (NUL-terminated, at
// most 79 bytes) on the blanked status row followed by the input mark.
void show_status_input(Editor& editor, const std::uint8_t* s);

}  // namespace ruk
