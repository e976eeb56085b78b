// Reads video memory back as characters: a 16x16 cell that matches a record of
// the loaded font.16 is that full-width character, an 8x8 cell four pixels
// below the row's top that matches the 8x8 font is that half-width character,
// an empty cell is a space, anything else unknown. The cursor bar's pixel
// column is left out of the match. Tests and the terminal host read the
// screen through it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/adapter.h"

namespace ruk {

struct ScreenCell {
    enum class Kind : std::uint8_t { blank, half, full_left, full_right, unknown };
    Kind kind = Kind::blank;
    std::uint16_t code = 0;  // the byte, or the Shift-JIS code of a full-width cell
    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

using ScreenLine = std::array<ScreenCell, ScreenCells>;

struct ScreenSnapshot {
    std::array<ScreenLine, ScreenRows> rows{};
    // The bar stands just left of byte column `bar_column` of row `bar_row`.
    std::optional<int> bar_row;
    std::optional<int> bar_column;

    // Shift-JIS bytes of a row: blank cells as spaces, unknown cells as '?',
    // trailing spaces dropped.
    std::string row_sjis(int row) const;
};

// The glyphs of font.16, by bitmap, for recognising full-width cells. Kept as
// two sorted arrays (about 250 KB for the whole font) rather than hash maps of
// strings, which took over a megabyte of the terminal host's memory.
class GlyphCatalog {
public:
    using Record = std::array<std::uint8_t, 32>;
    // Reads every record of a font.16 file; an unreadable file gives an empty catalog.
    static GlyphCatalog from_font_file(const std::filesystem::path& path);
    // With right_column_masked the last pixel column (15) of both is left out.
    std::optional<std::uint16_t> find(const Record& record, bool right_column_masked) const;
    bool empty() const { return bits_.empty(); }

private:
    // A bitmap as four big-endian words: comparing them in order compares
    // the bytes in order, four at a time.
    using Words = std::array<std::uint64_t, 4>;
    static Words words_of(const Record& record, bool right_column_masked);

    std::vector<Words> bits_;            // sorted; of equal glyphs the first in the font first
    std::vector<std::uint16_t> sjis_;    // the Shift-JIS code of each of bits_
    std::vector<std::uint16_t> masked_;  // indexes into bits_, by bitmap without column 15
    // One bit per hash of a bitmap without column 15, set for every glyph's (8 KB).
    std::vector<std::uint64_t> filter_;
};

class ScreenReader {
public:
    explicit ScreenReader(const GlyphCatalog* catalog = nullptr);
    ScreenSnapshot read(const VideoMemory& memory, std::optional<BarPlace> bar) const;
    // One row's cells, and the bar's place if it stands in that row. A row
    // depends only on its own 16 scanlines and the bar. The cells left of
    // from_column, which must be where a cell starts, are left as they are.
    void read_row(const VideoMemory& memory, std::optional<BarPlace> bar, int row, ScreenSnapshot& snapshot,
                  int from_column = 0) const;

private:
    const GlyphCatalog* catalog_;
    std::unordered_map<std::uint64_t, std::uint8_t> half_exact_;
    std::unordered_map<std::uint64_t, std::uint8_t> half_masked_;  // column 7 cleared
};

// Reads the screen again and again, as the terminal host does at every wait
// for a key: a row whose scanlines and bar column are those of the last read
// keeps the cells read then. Most keys change a row or two, and matching the
// cells of all twelve cost several hundred thousand instructions a frame.
// Gives what ScreenReader::read gives.
class ScreenRereader {
public:
    explicit ScreenRereader(const ScreenReader& reader) : reader_(reader) {}
    const ScreenSnapshot& read(const VideoMemory& memory, std::optional<BarPlace> bar);

private:
    const ScreenReader& reader_;
    ScreenSnapshot snapshot_;
    VideoMemory seen_{};                        // video memory at the last read
    std::array<int, ScreenRows> seen_bar_{};   // the bar's byte column in each row then, -1 for none
    bool valid_ = false;
};

}  // namespace ruk
