#include "host_common/glyph_catalog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "platform/font8x8.h"
#include "sjis/char_codes.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

using Record = GlyphCatalog::Record;

GlyphCatalog::Words words_of(const Record& record) {
    GlyphCatalog::Words words;
    std::memcpy(words.data(), record.data(), sizeof words);
    return words;
}

// Pixel column 15 (bit 0 of each scanline's right byte) cleared, as hiding
// the cursor bar leaves the cell on its left.
Record without_last_column(Record record) {
    for (std::size_t i = 1; i < record.size(); i += 2) record[i] &= 0xFE;
    return record;
}

// Every glyph of font.16 and every pair of half-width characters side by
// side, whole and with the last pixel column cleared, looked up with and
// without the whole match: the catalog answers what a search of the whole
// font in font order answers.
TEST(GlyphCatalog, FindsWhatASearchOfTheWholeFontFinds) {
    RUK_REQUIRE_FONT();
    const auto path = test::data_root() / "font" / "font.16";
    std::ifstream in(path, std::ios::binary);
    std::vector<Record> records(AssignedGlyphCount);
    for (auto& record : records)
        in.read(reinterpret_cast<char*>(record.data()),
                static_cast<std::streamsize>(record.size()));
    ASSERT_TRUE(in);
    // The first code in the font of each bitmap, whole and without column 15.
    std::map<Record, std::uint16_t> first_whole, first_masked;
    for (int index = 0; index < AssignedGlyphCount; ++index) {
        const Record& record = records[static_cast<std::size_t>(index)];
        if (record == Record{}) continue;
        const std::uint16_t code = jis_to_sjis(jis_for_glyph_index(index));
        first_whole.emplace(record, code);
        first_masked.emplace(without_last_column(record), code);
    }
    auto expected = [&](const Record& bitmap, bool whole_allowed) -> std::optional<std::uint16_t> {
        if (whole_allowed)
            if (auto it = first_whole.find(bitmap); it != first_whole.end()) return it->second;
        if (auto it = first_masked.find(without_last_column(bitmap)); it != first_masked.end())
            return it->second;
        return std::nullopt;
    };
    std::vector<Record> bitmaps;
    for (const Record& record : records)
        if (record != Record{}) {
            bitmaps.push_back(record);
            bitmaps.push_back(without_last_column(record));
        }
    // Half-width characters sit in scanlines 4 to 11 of a row.
    for (int left = 0x20; left < 0x7F; ++left)
        for (int right = 0x20; right < 0x7F; ++right) {
            Record pair{};
            for (std::size_t r = 0; r < 8; ++r) {
                pair[2 * (r + 4)] = Font8x8[static_cast<std::size_t>(left)][r];
                pair[2 * (r + 4) + 1] = Font8x8[static_cast<std::size_t>(right)][r];
            }
            bitmaps.push_back(pair);
        }
    const GlyphCatalog catalog = GlyphCatalog::from_font_file(path);
    ASSERT_FALSE(catalog.empty());
    int wrong = 0, found = 0;
    for (const Record& bitmap : bitmaps)
        for (bool whole_allowed : {true, false}) {
            const std::optional<std::uint16_t> want = expected(bitmap, whole_allowed);
            const std::optional<std::uint16_t> got =
                catalog.find_whole_or_masked(words_of(bitmap), whole_allowed);
            found += got.has_value();
            if (got != want && wrong++ < 5)
                ADD_FAILURE() << "bitmap starting " << int{bitmap[0]} << "," << int{bitmap[1]}
                              << (whole_allowed ? " (whole allowed)" : " (masked)") << ": got "
                              << (got ? int{*got} : -1) << ", want " << (want ? int{*want} : -1);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(found, 4 * AssignedGlyphCount - 100);
}

// Glyphs with ink only in scanlines 4 to 11, as a pair of half-width
// characters has, are kept apart from the others; whether a glyph is one
// of them is decided without pixel column 15, so that a glyph lit there
// in its top scanline is still found for the same bitmap without it.
TEST(GlyphCatalog, FindsFlatGlyphsWithAndWithoutTheirLastColumn) {
    Record dash{};  // a line across scanline 8
    dash[16] = dash[17] = 0xFF;
    Record lit = dash;  // and column 15 lit in scanline 0
    lit[1] = 0x01;
    Record tall{};  // ink in scanline 0
    tall[0] = 0x80;
    tall[16] = 0xFF;
    const Record glyphs[] = {lit, dash, tall};
    std::string font;
    for (const Record& glyph : glyphs) font.append(reinterpret_cast<const char*>(glyph.data()), 32);
    test::Workspace space;
    const GlyphCatalog catalog = GlyphCatalog::from_font_file(space.write("FONT.16", font));
    auto code = [](int index) { return std::optional(jis_to_sjis(jis_for_glyph_index(index))); };
    EXPECT_EQ(catalog.find_whole_or_masked(words_of(lit), true), code(0));
    EXPECT_EQ(catalog.find_whole_or_masked(words_of(dash), true), code(1));
    // Without column 15 the first glyph in the font that matches is the lit one.
    EXPECT_EQ(catalog.find_whole_or_masked(words_of(dash), false), code(0));
    EXPECT_EQ(catalog.find_whole_or_masked(words_of(tall), true), code(2));
    EXPECT_EQ(catalog.find_whole_or_masked(words_of(Record{}), true), std::nullopt);
}

}  // namespace
}  // namespace ruk
