#include "host_common/screen_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/drawn_screen.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

// Row 2 holds "aΑb" (alpha at byte columns 2 and 3; full-width A, first in
// the font, looks like it). Each case changes the screen, or what the record
// given to the reader says of it, and the row must read as the pixels show
// it: the recorded character where they are what it draws, else what they
// look like, for which the reader makes the glyph catalog.
TEST(ScreenReader, BelievesTheRecordOnlyWhereThePixelsShowItsCharacter) {
    RUK_REQUIRE_FONT();
    const std::string alpha = "\x83\x9F", latin_a = "\x82\x60", latin_b = "\x82\x61";
    const int top = row_top_px(2);
    const int alpha_last_px = 3 * 8 + 7;
    struct Case {
        const char* name;
        std::function<void(Adapter&)> draw;      // on the screen
        std::function<void(DrawnCells&)> claim;  // in the record the reader is given
        std::string row;                         // what row 2 reads as
        bool recognised;                         // whether a cell needed the catalog
    };
    FontGlyphs font_b(test::data_root() / "font" / "font.16");
    GlyphCatalog::Record b_glyph;
    std::memcpy(b_glyph.data(), font_b.glyph_of(0x8261).data(), b_glyph.size());
    const std::vector<Case> cases = {
        {"as drawn", nullptr, nullptr, "a" + alpha + "b", false},
        {"the bar standing in alpha's last pixel column",
         [&](Adapter& adapter) { adapter.draw_line(alpha_last_px, top, alpha_last_px, top + 15); },
         nullptr, "a" + alpha + "b", false},
        {"the gap the bar leaves there",
         [&](Adapter& adapter) {
             adapter.draw_line(alpha_last_px, top, alpha_last_px, top + 15);
             adapter.set_colour(0);
             adapter.draw_line(alpha_last_px, top, alpha_last_px, top + 15);
             adapter.set_colour(1);
         },
         nullptr, "a" + alpha + "b", false},
        {"alpha claimed over another glyph",
         [&](Adapter& adapter) { adapter.put_glyph16(2, top, b_glyph.data(), 0x8261); },
         [&](DrawnCells& drawn) { drawn.full_width(top, 2, 0x839F); }, "a" + latin_b + "b", true},
        {"a half-width character claimed over another", nullptr,
         [&](DrawnCells& drawn) { drawn.half_width(top + 4, 1, 'x'); }, "a" + alpha + "b", true},
        {"a blank cell claimed over a character", nullptr,
         [&](DrawnCells& drawn) { drawn.cleared(8, top, 15, top + 15); }, "a" + alpha + "b", true},
        {"alpha's right half drawn over", [&](Adapter& adapter) { adapter.write_char(6, 4, 'c'); },
         nullptr, "a??b", true},
        {"a pixel written directly, elsewhere",
         [&](Adapter& adapter) { adapter.memory_for_writing()[0] ^= 0x01; }, nullptr,
         "a" + latin_a + "b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DrawnScreen screen;
        screen.draw(2, "a" + alpha + "b");
        Adapter& adapter = screen.adapter();
        if (c.draw) c.draw(adapter);
        DrawnCells given = adapter.drawn_cells();
        if (c.claim) c.claim(given);
        FontGlyphs glyphs(test::data_root() / "font" / "font.16");
        const ScreenReader reader(&glyphs);
        EXPECT_EQ(reader.read(adapter.memory(), adapter.bar(), &given).row_sjis(2), c.row);
        EXPECT_EQ(glyphs.catalog_made(), c.recognised);
    }
}

}  // namespace
}  // namespace ruk
