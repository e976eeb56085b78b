#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host_common/screen_reader.h"
#include "host_headless/headless_platform.h"
#include "host_headless/session.h"
#include "screen/cursor_source.h"
#include "screen/kanji_font.h"
#include "screen/screen.h"
#include "sjis/char_codes.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

// Every assigned code of JIS X 0208, from the range table's glyph counts.
std::vector<std::uint16_t> assigned_codes() {
    std::vector<std::uint16_t> codes;
    for (int index = 0; index < AssignedGlyphCount; ++index)
        codes.push_back(jis_for_glyph_index(index));
    return codes;
}

TEST(CharCodes, KnownConversions) {
    struct Case {
        std::uint16_t sjis, jis;
    };
    const Case to_jis[] = {{0x8140, 0x2121}, {0x82A0, 0x2422}, {0x889F, 0x3021}, {0x9872, 0x4F53},
                           {0x989F, 0x5021}, {0xEAA4, 0x7426}, {0x817F, 0x2160}, {0x8180, 0x2160},
                           {0xF040, 0xF040}, {0x810D, 0x21EE}, {0x82F2, 0x2474}};
    for (const Case& c : to_jis) EXPECT_EQ(sjis_to_jis(c.sjis), c.jis) << std::hex << c.sjis;
    const Case to_sjis[] = {{0x8140, 0x2121}, {0x8180, 0x2160}, {0x8394, 0x2574}, {0xEAA4, 0x7426}};
    for (const Case& c : to_sjis) EXPECT_EQ(jis_to_sjis(c.jis), c.sjis) << std::hex << c.jis;
}

TEST(CharCodes, GlyphIndexTable) {
    struct Case {
        std::uint16_t jis;
        int index;
    };
    const Case cases[] = {{0x2121, 0},    {0x217E, 93},   {0x2221, 94},   {0x2422, 210},
                          {0x3021, 524},  {0x4F53, 3488}, {0x5021, 3489}, {0x7424, 6876},
                          {0x7426, 6878}, {0x2120, -1},   {0x217F, -1},   {0x222F, 108},
                          {0x2474, 292},  {0x4F54, 3489}, {0x227E, 146},  {0x21EE, -1}};
    for (const Case& c : cases) EXPECT_EQ(glyph_index(c.jis), c.index) << std::hex << c.jis;
}

TEST(CharCodes, RoundTripsAndIndexIsABijectionOverJisX0208) {
    std::set<int> indexes;
    for (std::uint16_t jis : assigned_codes()) {
        std::uint16_t sjis = jis_to_sjis(jis);
        ASSERT_EQ(sjis_to_jis(sjis), jis) << std::hex << jis;
        ASSERT_EQ(jis_to_sjis(sjis_to_jis(sjis)), sjis) << std::hex << sjis;
        indexes.insert(glyph_index(jis));
    }
    EXPECT_EQ(indexes.size(), static_cast<std::size_t>(AssignedGlyphCount));
    EXPECT_EQ(*indexes.begin(), 0);
    EXPECT_EQ(*indexes.rbegin(), AssignedGlyphCount - 1);
}

struct NoCursor final : CursorSource {
    void locate_cursor() override {}
    int cursor_row() const override { return -1; }
    int cursor_pixel_x() const override { return 0; }
    int cursor_pixel_y() const override { return 0; }
};

// A font file whose record k holds k in its first two bytes and 0xA5 elsewhere.
std::string numbered_font(int records) {
    std::string bytes;
    for (int k = 0; k < records; ++k) {
        std::string record(32, '\xA5');
        record[0] = static_cast<char>(k >> 8);
        record[1] = static_cast<char>(k & 0xFF);
        bytes += record;
    }
    return bytes;
}

class KanjiFontTest : public ::testing::Test {
  protected:
    KanjiFontTest() : platform(dir.path()), screen(platform, font) {
        screen.attach_cursor(&cursor);
    }
    void load(const std::string& bytes) {
        dir.write("font/font.16", bytes);
        font.load_font(platform, "xx\\font\\font.16");  // falls back to c:
    }
    // The 32 bytes at the cell (x, y) read back in record order.
    std::string cell(int x, int y) const {
        std::string out;
        for (int r = 0; r < 16; ++r)
            for (int b = 0; b < 2; ++b)
                out += static_cast<char>(
                    platform.adapter()
                        .memory()[scanline_offset(y + r) + static_cast<std::size_t>(x / 8 + b)]);
        return out;
    }
    void draw(const std::string& sjis, int row) {
        screen.draw_row(reinterpret_cast<const std::uint8_t*>(sjis.data()),
                        static_cast<int>(sjis.size()), row, DrawMode::whole_row);
    }

    test::TempDir dir;
    HeadlessPlatform platform;
    KanjiFont font;
    Screen screen;
    NoCursor cursor;
};

TEST_F(KanjiFontTest, DrawnGlyphEqualsItsRecordAtTheCellDrawRowGives) {
    std::string font_bytes = numbered_font(AssignedGlyphCount);
    load(font_bytes);
    draw("a\x88\x9F", 2);  // 'a' then 亜 (record 524) at x = 16
    EXPECT_EQ(cell(16, 4 + 32), font_bytes.substr(524 * 32, 32));
}

TEST_F(KanjiFontTest, ShortFontDrawsBlanksBeyondItsEnd) {
    load(numbered_font(10));
    draw("\x81\x40\x81\x44", 0);  // records 0 and 3: present
    EXPECT_EQ(cell(8, 4), numbered_font(1));
    draw("\x88\x9F", 1);  // record 524: beyond the end, after a glyph was drawn
    EXPECT_EQ(cell(8, 20), std::string(32, '\0')) << "never the glyph drawn before";
}

// Records come from the file in cached blocks: every glyph still draws its
// own record when more blocks are drawn than the cache holds, in either
// order, and a block already held is not read again.
TEST_F(KanjiFontTest, GlyphsFromCachedBlocksDrawTheirOwnRecords) {
    std::string font_bytes = numbered_font(AssignedGlyphCount);
    load(font_bytes);
    std::vector<int> indexes;
    for (int index = 0; index < AssignedGlyphCount; index += 37) indexes.push_back(index);
    ASSERT_GT(static_cast<int>(indexes.size()) / 2, CachedBlockLimit)
        << "the walk must outgrow the cache";
    auto draw_all = [&] {
        for (int index : indexes) {
            font.draw_glyph(platform.adapter(), jis_for_glyph_index(index), 8, 4,
                            jis_to_sjis(jis_for_glyph_index(index)));
            const bool from_file = !RamFontBuild || index >= RamFontGlyphs;
            ASSERT_EQ(cell(8, 4), font_bytes.substr(static_cast<std::size_t>(index) * 32, 32))
                << "record " << index << (from_file ? " from the file" : " from memory");
        }
    };
    draw_all();
    std::reverse(indexes.begin(), indexes.end());
    draw_all();

    // One row of glyphs from one block, drawn twice: one read.
    const int before = font.blocks_read();
    for (int round = 0; round < 2; ++round)
        for (int index = 6400; index < 6400 + CachedBlockRecords; index += 2)
            font.draw_glyph(platform.adapter(), jis_for_glyph_index(index), 8, 4,
                            jis_to_sjis(jis_for_glyph_index(index)));
    EXPECT_LE(font.blocks_read() - before, 1);
}

TEST_F(KanjiFontTest, RamFontKeepsLevelOneInMemoryAndReadsLevelTwoFromTheFile) {
    std::string font_bytes = numbered_font(AssignedGlyphCount);
    load(font_bytes);
    // Change the file after loading: only what is read from the file changes.
    std::string changed(font_bytes.size(), '\x11');
    dir.write("font/font.16", changed);
    draw("\x98\x72\x98\x9F", 0);  // JIS 0x4F53 (record 3488) and 0x5021 (record 3489)
    std::string from_memory = font_bytes.substr(3488 * 32, 32);
    if (RamFontBuild) {
        EXPECT_EQ(cell(8, 4), from_memory);
    } else {
        EXPECT_EQ(cell(8, 4), changed.substr(0, 32));
    }
    EXPECT_EQ(cell(24, 4), changed.substr(0, 32));
}

TEST(KanjiFontReal, ScreenReaderReadsKanaAndKanjiBack) {
    RUK_REQUIRE_FONT();
    HeadlessPlatform platform(test::data_root());
    KanjiFont font;
    font.load_font(platform, "c:\\font\\font.16");
    Screen screen(platform, font);
    NoCursor cursor;
    screen.attach_cursor(&cursor);
    // あいう漢字カナ＿ and a level-2 kanji (JIS 0x5021 弌).
    const std::string text =
        "\x82\xA0\x82\xA2\x82\xA4\x8A\xBF\x8E\x9A\x83\x4A\x83\x69\x81\x51\x98\x9F";
    screen.draw_row(reinterpret_cast<const std::uint8_t*>(text.data()),
                    static_cast<int>(text.size()), 4, DrawMode::whole_row);
    ScreenReader with_font(shared_font_glyphs(test::data_root()));
    EXPECT_EQ(with_font.read(platform.adapter().memory(), std::nullopt).row_sjis(4), text);

    // Hiding the cursor bar erases the last pixel column of the cell on its
    // left; 語 and the half-width * light that column, and both still read.
    const std::string gapped = "\x8C\xEA*b";
    screen.draw_row(reinterpret_cast<const std::uint8_t*>(gapped.data()),
                    static_cast<int>(gapped.size()), 5, DrawMode::whole_row);
    for (int x : {8 + 15, 8 + 16 + 7}) screen.draw_bar(x, row_top_px(5), 0);
    EXPECT_EQ(with_font.read(platform.adapter().memory(), std::nullopt).row_sjis(5), gapped);
}

}  // namespace
}  // namespace ruk
