// The terminal host shows the characters the text holds: each cell is read
// from the record of what was drawn, checked against its pixels, and sent as
// the terminal's text for that character, even where font.16 draws two
// characters alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_common/screen_reader.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/session.h"
#include "host_terminal/cell_text.h"
#include "sjis/char_codes.h"
#include "support/drawn_screen.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

// Every code of JIS X 0208, drawn as the editor draws a row (39 to a row,
// eleven rows at a time), reads back as itself and goes to the terminal as
// its own Unicode character. Read from the pixels alone, the characters
// whose glyph an earlier one has (Greek and Cyrillic capitals that look like
// Latin ones, ○ and 〇, ─ and ―, ° and ゜ ...) and the blank full-width space
// read otherwise: those are counted, so that the table is seen to hold them.
TEST(DrawnCharacters, EveryJisCharacterReadsBackAsItself) {
    RUK_REQUIRE_FONT();
    test::DrawnScreen screen;
    FontGlyphs glyphs(test::data_root() / "font" / "font.16");
    const ScreenReader reader(&glyphs);
    const ScreenReader pixel_reader(shared_font_glyphs(test::data_root()));
    const term::CellTextTable texts;
    constexpr int PerRow = 39;
    int read_otherwise_from_pixels = 0;
    for (int first = 0; first < AssignedGlyphCount; first += PerRow * TextRows) {
        std::vector<std::vector<std::uint16_t>> drawn(TextRows);
        for (int row = 0; row < TextRows; ++row) {
            std::string bytes;
            for (int i = 0; i < PerRow; ++i) {
                const int index = first + row * PerRow + i;
                if (index >= AssignedGlyphCount) break;
                const std::uint16_t sjis = jis_to_sjis(jis_for_glyph_index(index));
                drawn[static_cast<std::size_t>(row)].push_back(sjis);
                bytes += static_cast<char>(sjis >> 8);
                bytes += static_cast<char>(sjis & 0xFF);
            }
            screen.draw(row, bytes);
        }
        const Adapter& adapter = screen.adapter();
        const ScreenSnapshot with_record =
            reader.read(adapter.memory(), std::nullopt, &adapter.drawn_cells());
        const ScreenSnapshot from_pixels = pixel_reader.read(adapter.memory(), std::nullopt);
        for (int row = 0; row < TextRows; ++row) {
            const auto& codes = drawn[static_cast<std::size_t>(row)];
            for (std::size_t i = 0; i < codes.size(); ++i) {
                const std::size_t k = 1 + 2 * i;
                const ScreenCell cell = with_record.rows[static_cast<std::size_t>(row)][k];
                const std::string sjis{static_cast<char>(codes[i] >> 8),
                                       static_cast<char>(codes[i] & 0xFF)};
                ASSERT_EQ(cell, (ScreenCell{ScreenCell::Kind::full_left, codes[i]}))
                    << "code " << std::hex << codes[i] << " (" << sjis_to_utf8(sjis)
                    << ") reads as " << cell.code;
                EXPECT_EQ(texts.full(cell.code).text(), sjis_to_utf8(sjis))
                    << "code " << std::hex << codes[i];
                if (from_pixels.rows[static_cast<std::size_t>(row)][k] != cell)
                    ++read_otherwise_from_pixels;
            }
        }
    }
    // 32 characters whose glyph an earlier one has, and the full-width space.
    EXPECT_EQ(read_otherwise_from_pixels, 33);
    // Every cell was known: the reader with the record needed no catalog.
    EXPECT_FALSE(glyphs.catalog_made());
}

// Codes beyond JIS X 0208 have no glyph of their own in font.16: the window
// shows whatever record the glyph index reaches, or a blank. The terminal
// shows the character the text holds, where Shift-JIS has one (the NEC
// circled digits, and ゔ, which the romaji write after ん), else the geta mark: a trail byte of
// 0x7F, an unassigned row, the user-defined area.
TEST(DrawnCharacters, CodesBeyondJisX0208ShowAsTheTextsCharacterOrAsGeta) {
    RUK_REQUIRE_FONT();
    test::DrawnScreen screen;
    FontGlyphs glyphs(test::data_root() / "font" / "font.16");
    const ScreenReader reader(&glyphs);
    const term::CellTextTable texts;
    const std::pair<std::uint16_t, std::string> cases[] = {
        {0x8740, "①"}, {0x82F2, "ゔ"}, {0x817F, "〓"}, {0x8540, "〓"}, {0xF040, "〓"}};
    for (const auto& [code, shown] : cases) {
        screen.draw(0, {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
        const Adapter& adapter = screen.adapter();
        const ScreenCell cell =
            reader.read(adapter.memory(), std::nullopt, &adapter.drawn_cells()).rows[0][1];
        EXPECT_EQ(cell, (ScreenCell{ScreenCell::Kind::full_left, code})) << std::hex << code;
        EXPECT_EQ(texts.full(cell.code).text(), shown) << std::hex << code;
    }
}

}  // namespace
}  // namespace ruk
