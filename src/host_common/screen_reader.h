// Reads video memory back as characters. Where the adapter's record of drawn
// cells (platform/drawn_cells.h) is given and knows a cell, and the cell's
// pixels are what the recorded character draws, the cell is that character:
// of glyphs that look alike, the one the text holds. Any other cell is
// recognised by its pixels: a 16x16 cell that matches a record of font.16 is
// that full-width character, an 8x8 cell four pixels below the row's top that
// matches the 8x8 font is that half-width character, an empty cell is a
// space, anything else unknown. The cursor bar's pixel column is left out of
// the match. Tests and the terminal host read the screen through it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "host_common/font_glyphs.h"
#include "platform/adapter.h"
#include "platform/drawn_cells.h"

namespace ruk {

struct ScreenCell {
    // Two bytes, as the code: a cell has no padding, and rows compare as bytes.
    enum class Kind : std::uint16_t { blank, half, full_left, full_right, unknown };
    Kind kind = Kind::blank;
    // The byte, or the Shift-JIS code of a full-width cell; 0 for a blank
    // one, so that every blank cell equals ScreenCell{}.
    std::uint16_t code = 0;
    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};
static_assert(std::has_unique_object_representations_v<ScreenCell>);

using ScreenLine = std::array<ScreenCell, ScreenCells>;

// Rows equal cell for cell, compared as bytes.
inline bool same_cells(const ScreenLine& a, const ScreenLine& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

struct ScreenSnapshot {
    std::array<ScreenLine, ScreenRows> rows{};
    // The bar stands just left of byte column `bar_column` of row `bar_row`.
    std::optional<int> bar_row;
    std::optional<int> bar_column;

    // Shift-JIS bytes of a row: blank cells as spaces, unknown cells as '?',
    // trailing spaces dropped.
    std::string row_sjis(int row) const;
};

class ScreenReader {
  public:
    // Without glyphs no cell reads as a full-width character. The reader
    // takes glyph records and the catalog from `glyphs` as cells need them.
    explicit ScreenReader(FontGlyphs* glyphs = nullptr);
    // `drawn`: the adapter's record of drawn cells (Adapter::drawn_cells), or
    // null to recognise every cell by its pixels.
    ScreenSnapshot read(const VideoMemory& memory, std::optional<BarPlace> bar,
                        const DrawnCells* drawn = nullptr) const;
    // One row's cells, and the bar's place if it stands in that row. A row
    // depends only on its own 16 scanlines, its record of drawn cells and the
    // bar; a cell on its own two byte columns and theirs. The cells left of
    // from_column, which must be where a cell starts, are left as they are.
    void read_row(const VideoMemory& memory, std::optional<BarPlace> bar, const DrawnCells* drawn,
                  int row, ScreenSnapshot& snapshot, int from_column = 0) const;

    // One row of video memory made ready for reading cell by cell: its
    // scanlines, which byte columns hold ink, the bar's byte column and what
    // the record says was drawn in each cell.
    struct RowView {
        std::array<const std::uint8_t*, 16> scanlines;
        std::array<std::uint8_t, ScreenCells + 1> ink;
        int bar_byte = -1;  // the byte holding the bar's pixel column, -1 for none
        const DrawnRow* drawn = nullptr;
    };
    RowView view_row(const VideoMemory& memory, std::optional<BarPlace> bar,
                     const DrawnCells* drawn, int row) const;
    // Reads the cell that starts at byte column k into `line`; returns
    // where the next cell starts (k + 1, or k + 2 for a full-width one).
    int read_cell(const RowView& view, int k, ScreenLine& line) const;

    // A record row in which every cell is unknown: what a read without a
    // record of drawn cells goes by.
    static const DrawnRow& unknown_row();

  private:
    // The cell at byte column k when its pixels are what the recorded
    // character draws; false (and `line` as it was) when they are not.
    bool read_drawn_half(const RowView& view, int k, std::uint8_t code, ScreenLine& line) const;
    bool read_drawn_full(const RowView& view, int k, std::uint16_t sjis, ScreenLine& line) const;
    // The cell at byte column k recognised by its pixels alone.
    int recognise_cell(const RowView& view, int k, ScreenLine& line) const;

    // The 8x8 glyphs by their eight bytes: linear probing in 512 slots, the
    // first code of equal glyphs kept.
    class HalfGlyphs {
      public:
        void add(std::uint64_t bits, std::uint8_t code);
        std::optional<std::uint8_t> find(std::uint64_t bits) const;

      private:
        static std::size_t slot_of(std::uint64_t bits) {
            return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 55);
        }
        std::array<std::uint64_t, 512> bits_{};
        std::array<std::int16_t, 512> codes_;  // -1 for a free slot

      public:
        HalfGlyphs() { codes_.fill(-1); }
    };

    FontGlyphs* glyphs_;
    std::array<std::uint64_t, 256> half_bits_{};  // each 8x8 glyph's rows as one word
    HalfGlyphs half_exact_;
    HalfGlyphs half_masked_;  // column 7 cleared
};

// Reads the screen again and again, as the terminal host does at every wait
// for a key: a row of which no byte was written (as the adapter's change
// record says) and whose bar column is that of the last read keeps the cells
// read then, and so does one whose written bytes and record of drawn cells
// hold what they held. A move of whole rows that the record holds (a scroll)
// is made on the last read too, and a moved row is then compared only where
// it was written before or after the move; without one, a row that another
// row showed at the last read takes its cells. In any other row the cells
// left of the first changed byte or drawn cell stay. Gives what
// ScreenReader::read gives.
class ScreenRereader {
  public:
    explicit ScreenRereader(const ScreenReader& reader) : reader_(reader) {}
    // `changes`: what was written since the last read (Adapter::take_changes);
    // `drawn`: the record of drawn cells, or null, the same at every read.
    const ScreenSnapshot& read(const VideoMemory& memory, std::optional<BarPlace> bar,
                               const ScreenChanges& changes, const DrawnCells* drawn = nullptr);

  private:
    // Reads row `row` from byte column `from`, where it may hold the cells
    // of the last read (`last`) moved sideways; `written`: the byte columns
    // of the row written since.
    void read_shifted_row(const VideoMemory& memory, std::optional<BarPlace> bar,
                          const DrawnCells* drawn, int row, int from, ScreenChanges::Span written,
                          const ScreenLine& last);

    // Moves the last read of whole rows as the scanlines were moved (`by`
    // rows down, up when negative); returns which rows the move filled.
    std::array<bool, ScreenRows> move_last_read(ScreenChanges::Move move, int by);
    // A row's 16 scanlines as the last read saw them: the even ones, then the odd ones.
    const std::uint8_t* seen_row(int row) const {
        return seen_rows_[seen_slot_[static_cast<std::size_t>(row)]].data();
    }
    // And its record of drawn cells then.
    const DrawnRow& seen_drawn(int row) const {
        return seen_drawn_[seen_slot_[static_cast<std::size_t>(row)]];
    }

    const ScreenReader& reader_;
    ScreenSnapshot snapshot_;
    std::array<ScreenLine, ScreenRows>
        kept_rows_{};  // rows of the last read while one is read again
    // Video memory at the last read, a row to a slot: a move of whole rows
    // moves which slot a row has, not the bytes.
    std::array<std::array<std::uint8_t, 16 * BytesPerScanline>, ScreenRows> seen_rows_{};
    std::array<DrawnRow, ScreenRows> seen_drawn_{};  // by slot, as seen_rows_
    std::array<std::uint8_t, ScreenRows> seen_slot_ = [] {
        std::array<std::uint8_t, ScreenRows> slots{};
        for (std::size_t r = 0; r < slots.size(); ++r) slots[r] = static_cast<std::uint8_t>(r);
        return slots;
    }();
    std::array<int, ScreenRows> seen_bar_{};  // the bar's byte column in each row then, -1 for none
    bool valid_ = false;
};

}  // namespace ruk
