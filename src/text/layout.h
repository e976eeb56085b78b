// The text's bytes and the display lines they wrap into: the TextBuffer with
// its CR LF end marker, the table of display lines, the view of 11 of them,
// and the measure of one line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "sjis/shift_jis.h"

namespace ruk {

inline constexpr int TextCapacity = 16000;
inline constexpr int TextBlockSize = 16384;
inline constexpr int LastLineIndex = 1024;
inline constexpr int LineTableEntries = LastLineIndex + 2;  // lines 0..1024 and a sentinel

struct TextBuffer {
    std::unique_ptr<std::uint8_t[]> bytes;  // TextBlockSize bytes once reserved
    std::uint16_t length = 0;               // document bytes + 2 (the end marker)

    // Whether the character at byte offset p is a two-byte one: a lead byte,
    // unless its second byte would be the end marker's CR (a document that
    // ends in a lone lead byte), which is never taken into a character.
    bool two_byte_at(unsigned p) const { return is_lead_byte(bytes[p]) && p + 1 < length - 2u; }
    // Bytes of the glyph at p: 2 for a two-byte character, else 1.
    unsigned glyph_bytes_at(unsigned p) const { return two_byte_at(p) ? 2u : 1u; }
    // Bytes of the character at p, where CR LF is one character of 2 bytes.
    unsigned char_bytes_at(unsigned p) const {
        return two_byte_at(p) || (bytes[p] == 0x0D && bytes[p + 1] == 0x0A) ? 2u : 1u;
    }
};

// Entries 0..valid_through are the layout of the text from its start; when
// that reached the end of the text, the entry after the last line is the
// sentinel (the buffer length, 0 characters). Entries after that hold starts
// of some earlier layout.
struct DisplayLineTable {
    std::array<std::uint16_t, LineTableEntries> line_start{};  // byte offsets
    std::array<std::uint8_t, LineTableEntries>
        line_chars{};  // characters, CR LF once, the end marker one more
    std::int16_t line_count = 0;
    std::int16_t valid_through = 0;
};

struct TextView {
    std::int16_t top_line = 0;
};

struct MeasuredLine {
    std::uint16_t next_start;  // byte offset where the following display line begins
    int chars;                 // characters of this display line, CR LF once
};

// A place inside a display line as the measure reaches it: the byte offset of
// a character, its pixel x from LeftXPx and its character index in the line.
struct LinePlace {
    std::uint16_t offset;
    int pixel_x;
    int column;
};

// The display line that holds `place`, measured on from there: the measure
// from the line's start reaches that place with the same x and column, as
// long as the bytes before it are those it was found over. Costs the
// characters from there on only.
MeasuredLine measure_line_from(const TextBuffer& buffer, LinePlace place);

// The display line that starts at byte offset `start`.
MeasuredLine measure_line(const TextBuffer& buffer, std::uint16_t start);

// Lays the text out from line valid_through through line `last` (or the end
// of the text, or line 1024).
void extend_layout(DisplayLineTable& table, const TextBuffer& buffer, int last);

// Bytes of display line k, its line end (and the end marker) included. For
// line 1024 of a text that goes on beyond it, measured afresh: the table
// keeps no entry after that line.
inline int line_byte_count(const DisplayLineTable& table, const TextBuffer& buffer, int k) {
    const auto index = static_cast<std::size_t>(k);
    if (k == LastLineIndex)
        return measure_line(buffer, table.line_start[index]).next_start - table.line_start[index];
    return table.line_start[index + 1] - table.line_start[index];
}

}  // namespace ruk
