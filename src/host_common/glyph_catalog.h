// The glyphs of font.16 by bitmap: the screen reader's way of telling which
// full-width character a 16x16 cell of video memory shows.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace ruk {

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

}  // namespace ruk
