// The glyphs of font.16 by bitmap: the screen reader's way of telling which
// full-width character a 16x16 cell of video memory shows when nothing
// recorded what was drawn there. Built in one pass over the file:
// open-addressing tables of the glyphs, keyed by their bitmaps without pixel
// column 15 (which the cursor bar may have erased), about 250 KB for the
// whole font.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace ruk {

class GlyphCatalog {
  public:
    using Record = std::array<std::uint8_t, 32>;
    // A record's 32 bytes as four words, in memory order.
    using Words = std::array<std::uint64_t, 4>;
    // Clears bit 0 of every right-half byte (pixel column 15) of a word: the
    // right halves sit at the odd offsets of a record, in any byte order.
    static inline const std::uint64_t WithoutLastColumn = [] {
        const std::uint8_t bytes[8] = {0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE};
        std::uint64_t m = 0;
        std::memcpy(&m, bytes, sizeof m);
        return m;
    }();
    static Words without_last_column(const Words& w) {
        const std::uint64_t m = WithoutLastColumn;
        return {w[0] & m, w[1] & m, w[2] & m, w[3] & m};
    }

    // Reads every record of a font.16 file; an unreadable file gives an empty catalog.
    static GlyphCatalog from_font_file(const std::filesystem::path& path);
    // The Shift-JIS code of the first glyph in the font equal to the bitmap
    // whole (when whole_allowed), else of the first equal to it without the
    // last pixel column (15) of both. Inline: a screen read without a
    // record of what was drawn asks it for most cells.
    std::optional<std::uint16_t> find_whole_or_masked(const Words& bitmap,
                                                      bool whole_allowed) const {
        const Words key = without_last_column(bitmap);
        // Two half-width characters side by side leave the top and bottom
        // four scanlines blank, as only a few glyphs do: those are looked
        // for among the few, and most cells that are no glyph never reach
        // the large table.
        const Table& table = (key[0] | key[3]) == 0 ? flat_ : tall_;
        return table.find(bitmap, key, whole_allowed);
    }
    bool empty() const { return tall_.bits.empty() && flat_.bits.empty(); }

  private:
    static std::size_t hash_of(const Words& m) {
        std::uint64_t h = m[0] ^ (m[1] * 0x9E3779B97F4A7C15ull) ^ (m[2] * 0xC2B2AE3D27D4EB4Full) ^
                          (m[3] * 0x165667B19E3779F9ull);
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }

    // Glyphs in font order and an open-addressing table of them.
    struct Table {
        std::vector<Words> bits;          // the glyphs' bitmaps, in font order
        std::vector<std::uint16_t> sjis;  // the Shift-JIS code of each of bits
        // Linear probing from the hash of a bitmap without column 15: 1 +
        // an index into bits, 0 for a free slot. Glyphs were entered in font
        // order, so of equal bitmaps the first in the font comes first on
        // the probe.
        std::vector<std::uint16_t> slots;

        void add(const Words& bitmap, std::uint16_t code) {
            bits.push_back(bitmap);
            sjis.push_back(code);
        }
        // Makes the slots, at most half of them used.
        void make_slots();
        std::optional<std::uint16_t> find(const Words& bitmap, const Words& key,
                                          bool whole_allowed) const {
            if (slots.empty()) return std::nullopt;
            const std::size_t last = slots.size() - 1;
            for (std::size_t slot = hash_of(key) & last; slots[slot]; slot = (slot + 1) & last) {
                const std::size_t i = slots[slot] - 1u;
                if (whole_allowed && bits[i] == bitmap) return sjis[i];
                if (without_last_column(bits[i]) == key) {
                    if (!whole_allowed) return sjis[i];
                    // The first glyph equal without column 15; one equal
                    // whole may still come later on the probe.
                    for (std::size_t later = (slot + 1) & last; slots[later];
                         later = (later + 1) & last) {
                        const std::size_t j = slots[later] - 1u;
                        if (bits[j] == bitmap) return sjis[j];
                    }
                    return sjis[i];
                }
            }
            return std::nullopt;
        }
    };

    Table tall_;  // glyphs with ink in their top or bottom four scanlines
    Table flat_;  // the others (25 of font.16: dashes, dots, lines)
};

}  // namespace ruk
