// The glyphs of font.16 by bitmap: the screen reader's way of telling which
// full-width character a 16x16 cell of video memory shows. Built in one pass
// over the file at start-up: an open-addressing table of the glyphs, keyed by
// their bitmaps without pixel column 15 (which the cursor bar may have
// erased), about 250 KB for the whole font.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace ruk {

class GlyphCatalog {
  public:
    using Record = std::array<std::uint8_t, 32>;
    // Reads every record of a font.16 file; an unreadable file gives an empty catalog.
    static GlyphCatalog from_font_file(const std::filesystem::path& path);
    // The Shift-JIS code of the first glyph in the font equal to the bitmap
    // whole (when whole_allowed), else of the first equal to it without the
    // last pixel column (15) of both.
    std::optional<std::uint16_t> find_whole_or_masked(const Record& record,
                                                      bool whole_allowed) const;
    bool empty() const { return bits_.empty(); }

  private:
    using Words = std::array<std::uint64_t, 4>;

    std::vector<Words> bits_;          // the non-blank glyphs, in font order
    std::vector<std::uint16_t> sjis_;  // the Shift-JIS code of each of bits_
    // Linear probing from the hash of a bitmap without column 15: 1 + an
    // index into bits_, 0 for a free slot. Glyphs were entered in font order,
    // so of equal bitmaps the first in the font comes first on the probe.
    std::vector<std::uint16_t> slots_;
    std::uint64_t mask_ = 0;  // clears column 15 in each word
};

}  // namespace ruk
