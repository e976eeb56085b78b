// The composition line on the status row: its segments and its drawing with
// the input mark, shared by the composition and the conversion.
#include <cstring>

#include "input/composition.h"
#include "screen/screen.h"

namespace ruk {

namespace {

constexpr int StatusInputLimit = 79;  // bytes of s; the mark follows
constexpr int StatusColumns = ScreenCells;
constexpr std::uint8_t InputMark[] = {0x81, 0x51};  // ＿
// After the input mark of a full line: " ★満杯★".
constexpr std::uint8_t FullMark[] = {0x20, 0x81, 0x9A, 0x96, 0x9E, 0x94, 0x74, 0x81, 0x9A};

// s, the input mark and `after` on the blanked status row; `after` is left
// out where the row's 80 half-width cells cannot take it.
void draw_status_input(Screen& screen, const std::uint8_t* s, const std::uint8_t* after,
                       int after_bytes) {
    screen.clear_row(StatusRow);
    if (s[0] == 0) return;
    std::uint8_t row[StatusInputLimit + sizeof InputMark + sizeof FullMark + 1];
    int length = 0;
    while (length < StatusInputLimit && s[length] != 0) {
        row[length] = s[length];
        ++length;
    }
    row[length++] = InputMark[0];
    row[length++] = InputMark[1];
    if (after_bytes > 0 && length + after_bytes <= StatusColumns) {
        std::memcpy(row + length, after, static_cast<std::size_t>(after_bytes));
        length += after_bytes;
    }
    row[length] = 0;
    screen.draw_row(row, length, StatusRow, DrawMode::whole_row);
}

}  // namespace

void show_status_input(Screen& screen, const std::uint8_t* s) {
    draw_status_input(screen, s, nullptr, 0);
}

void show_line_full(Screen& screen, const std::uint8_t* s) {
    draw_status_input(screen, s, FullMark, static_cast<int>(sizeof FullMark));
}

bool append_segment(CompositionLine& line, const std::uint8_t* text, std::uint8_t letter) {
    const auto length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(text)));
    // One entry stays free behind the last segment for the conversion.
    if (line.segment_count >= CompositionSize - 1 || line.kana_length + length >= ComposedTextSize)
        return false;
    const auto segment = static_cast<std::size_t>(line.segment_count);
    line.segment_letter[segment] = letter;
    line.segment_start[segment] = line.kana_length;
    line.segment_count = static_cast<std::int16_t>(line.segment_count + 1);
    std::memcpy(line.kana + line.kana_length, text, static_cast<std::size_t>(length) + 1);
    line.kana_length = static_cast<std::int16_t>(line.kana_length + length);
    return true;
}

}  // namespace ruk
