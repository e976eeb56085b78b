// The composition line on the status row: its segments and its drawing with
// the input mark, shared by the composition and the conversion.
#include <cstring>

#include "input/composition.h"
#include "screen/screen.h"
#include "sjis/shift_jis.h"

namespace ruk {

namespace {

constexpr int StatusColumns = ScreenCells;
constexpr std::uint8_t InputMark[] = {0x81, 0x51};  // ＿
// After the input mark of a full line: " ★満杯★".
constexpr std::uint8_t FullMark[] = {0x20, 0x81, 0x9A, 0x96, 0x9E, 0x94, 0x74, 0x81, 0x9A, 0};

// Appends the NUL-terminated s to row[0, length) as far as `limit` bytes
// take it, cut before a character.
void append_cut(std::uint8_t* row, int& length, const std::uint8_t* s, int limit) {
    while (s[0] != 0) {
        const int width = is_lead_byte(s[0]) && s[1] != 0 ? 2 : 1;
        if (length + width > limit) return;
        for (int i = 0; i < width; ++i) row[length++] = *s++;
    }
}

}  // namespace

int status_prefix_bytes(const std::uint8_t* prefix) {
    return prefix ? static_cast<int>(std::strlen(reinterpret_cast<const char*>(prefix))) : 0;
}

void show_status_input(Screen& screen, const std::uint8_t* s, const std::uint8_t* prefix,
                       const std::uint8_t* after) {
    screen.clear_row(StatusRow);
    if (s[0] == 0 && status_prefix_bytes(prefix) == 0) return;
    std::uint8_t row[StatusColumns + 1];
    int length = 0;
    const int text_limit = StatusColumns - static_cast<int>(sizeof InputMark);
    if (prefix) append_cut(row, length, prefix, text_limit);
    append_cut(row, length, s, text_limit);
    row[length++] = InputMark[0];
    row[length++] = InputMark[1];
    const int after_bytes =
        after ? static_cast<int>(std::strlen(reinterpret_cast<const char*>(after))) : 0;
    if (after_bytes > 0 && length + after_bytes <= StatusColumns) {
        std::memcpy(row + length, after, static_cast<std::size_t>(after_bytes));
        length += after_bytes;
    }
    row[length] = 0;
    screen.draw_row(row, length, StatusRow, DrawMode::whole_row);
}

void show_line_full(Screen& screen, const std::uint8_t* s, const std::uint8_t* prefix) {
    show_status_input(screen, s, prefix, FullMark);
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
