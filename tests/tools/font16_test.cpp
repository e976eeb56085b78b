// font16_tool's conversion: which BDF fonts it refuses, where a glyph's bits
// land in font.16, and the font.16 actually made from xfonts-shinonome.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bdf_font16.h"
#include "sjis/char_codes.h"

namespace {

using ruk::font16::Conversion;
using ruk::font16::RecordBytes;

struct Glyph {
    std::string bbx = "16 16 0 -2";
    std::vector<std::string> rows;
    int dwidth = 16;
};

const std::string StandardProperties =
    "CHARSET_REGISTRY \"JISX0208.1983\"\nCHARSET_ENCODING \"0\"\n"
    "FONT_ASCENT 14\nFONT_DESCENT 2\n";

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// A BDF font holding exactly `glyphs` (code -> glyph).
std::string make_bdf(const std::map<long, Glyph>& glyphs,
                     const std::string& properties = StandardProperties,
                     const std::string& bounding_box = "16 16 0 -2") {
    std::ostringstream out;
    out << "STARTFONT 2.1\nFONT -Test-Gothic-Medium-R-Normal--16-150-75-75-C-160-JISX0208.1983-0\n"
        << "SIZE 16 75 75\nFONTBOUNDINGBOX " << bounding_box << "\n"
        << "STARTPROPERTIES 4\n"
        << properties << "ENDPROPERTIES\n"
        << "CHARS " << glyphs.size() << "\n";
    for (const auto& [code, glyph] : glyphs) {
        out << "STARTCHAR " << code << "\nENCODING " << code << "\nSWIDTH 960 0\nDWIDTH "
            << glyph.dwidth << " 0\nBBX " << glyph.bbx << "\nBITMAP\n";
        for (const std::string& row : glyph.rows) out << row << "\n";
        out << "ENDCHAR\n";
    }
    out << "ENDFONT\n";
    return out.str();
}

// Every assigned code, each glyph carrying its own code in its top row so a
// record read back says which glyph it came from; `changes` replace glyphs.
std::map<long, Glyph> full_font(const std::map<long, Glyph>& changes = {}) {
    std::map<long, Glyph> glyphs;
    for (int index = 0; index < ruk::AssignedGlyphCount; ++index) {
        const unsigned code = ruk::jis_for_glyph_index(index);
        Glyph glyph;
        glyph.rows.assign(16, "0000");
        glyph.rows[0] = hex4(code);
        glyphs[code] = glyph;
    }
    for (const auto& [code, glyph] : changes) glyphs[code] = glyph;
    return glyphs;
}

Conversion convert(const std::string& bdf) {
    std::istringstream in(bdf);
    return ruk::font16::convert_bdf(in);
}

std::vector<std::string> blank_rows(int count, const std::string& row = "0000") {
    return std::vector<std::string>(static_cast<std::size_t>(count), row);
}

TEST(Font16Convert, RefusesFontsThatAreNotComplete16DotJisX0208) {
    struct Case {
        const char* what;
        std::string bdf;
        const char* message;
    };
    const Glyph full{"16 16 0 -2", blank_rows(16, "FFFF")};
    const std::vector<Case> cases = {
        {"not BDF", "hello\n", "not a BDF font"},
        {"only three codes", make_bdf({{0x2121, full}, {0x3021, full}, {0x7426, full}}),
         "6876 of the 6879 JIS X 0208 codes are missing: 0x2122 0x2123"},
        {"one code missing",
         [] {
             auto glyphs = full_font();
             glyphs.erase(0x4F53);
             return make_bdf(glyphs);
         }(),
         "1 of the 6879 JIS X 0208 codes are missing: 0x4F53"},
        {"Latin-1 registry",
         make_bdf(full_font(),
                  "CHARSET_REGISTRY \"ISO8859\"\nCHARSET_ENCODING \"1\"\n"
                  "FONT_ASCENT 14\nFONT_DESCENT 2\n"),
         "CHARSET_REGISTRY is \"ISO8859\""},
        {"no registry", make_bdf(full_font(), "FONT_ASCENT 14\nFONT_DESCENT 2\n"),
         "no CHARSET_REGISTRY"},
        {"8-bit JIS encoding",
         make_bdf(full_font(),
                  "CHARSET_REGISTRY \"JISX0208.1983\"\nCHARSET_ENCODING \"1\"\n"
                  "FONT_ASCENT 14\nFONT_DESCENT 2\n"),
         "CHARSET_ENCODING is \"1\""},
        {"24-dot font",
         make_bdf(full_font(),
                  "CHARSET_REGISTRY \"JISX0208.1983\"\nCHARSET_ENCODING \"0\"\n"
                  "FONT_ASCENT 21\nFONT_DESCENT 3\n",
                  "24 24 0 -3"),
         "24 dots high"},
        {"8x16 glyph", make_bdf(full_font({{0x2422, Glyph{"8 16 0 -2", blank_rows(16, "FF"), 8}}})),
         "glyph 0x2422 is 8 dots wide"},
        {"glyph box 17 high", make_bdf(full_font({{0x3021, Glyph{"16 17 0 -3", blank_rows(17)}}})),
         "glyph 0x3021 has a 16x17 at (0,-3) box that does not fit"},
        {"glyph box past the right edge",
         make_bdf(full_font({{0x3021, Glyph{"8 8 9 0", blank_rows(8, "FF")}}})),
         "glyph 0x3021 has a 8x8 at (9,0) box that does not fit"},
        {"too few bitmap rows",
         make_bdf(full_font({{0x227E, Glyph{"16 16 0 -2", blank_rows(15)}}})),
         "glyph 0x227E has 15 bitmap rows; its BBX says 16"},
        {"row too short for its box",
         make_bdf(full_font({{0x227E, Glyph{"16 16 0 -2", blank_rows(16, "FF")}}})),
         "bad bitmap row in glyph 0x227E"},
        {"truncated",
         [] {
             const std::string bdf = make_bdf(full_font());
             return bdf.substr(0, bdf.find("ENDCHAR", 5000));
         }(),
         "the font ends inside glyph"},
    };
    for (const Case& c : cases) {
        const Conversion result = convert(c.bdf);
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << c.what << ": got \"" << result.error << "\"";
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << c.what;
        EXPECT_TRUE(result.records.empty()) << c.what;
    }
}

TEST(Font16Convert, RefusesACodeGivenTwice) {
    std::string bdf = make_bdf(full_font());
    const std::string glyph =
        "STARTCHAR x\nENCODING 12321\nDWIDTH 16 0\nBBX 0 0 0 0\nBITMAP\nENDCHAR\n";
    bdf.insert(bdf.find("ENDFONT"), glyph);
    EXPECT_EQ(convert(bdf).error, "code 0x3021 appears twice");
}

TEST(Font16Convert, PutsEachGlyphInItsRecordAtItsBoxPosition) {
    // 亜's record gets a full-cell pattern whose halves and rows all differ
    // and which uses both edge columns, so it stays where it is; the last
    // code gets a 5x3 box 2 dots from the left whose bottom is 1 dot above
    // the baseline, i.e. cell rows 10..12 with a 14-dot ascent, and like
    // every glyph with a blank left column it moves one dot to the left.
    // A glyph on the left edge only (0x2422) stays too.
    Glyph pattern{"16 16 0 -2", {}};
    for (unsigned row = 0; row < 16; ++row)
        pattern.rows.push_back(hex4(0x8000u >> row | (row + 1)));
    const Glyph small{"5 3 2 1", {"f8", "88", "F8"}};
    const Glyph left_edge{"2 2 0 0", {"C0", "40"}};
    std::map<long, Glyph> glyphs = full_font({{0x2121, Glyph{"16 16 0 -2", blank_rows(16)}},
                                              {0x3021, pattern},
                                              {0x2422, left_edge},
                                              {0x7426, small}});
    // Codes outside JIS X 0208's assigned cells are skipped, not refused.
    glyphs[0x2D21] = pattern;
    glyphs[0x222F] = pattern;
    const Conversion result = convert(make_bdf(glyphs));
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.records.size(), 220128u);
    EXPECT_EQ(result.ignored_glyphs, 2);
    EXPECT_EQ(result.blank_codes, std::vector<std::uint16_t>{0x2121});
    EXPECT_EQ(result.both_edge_codes, std::vector<std::uint16_t>{0x3021});
    EXPECT_EQ(result.shifted_glyphs, ruk::AssignedGlyphCount - 3);

    auto record = [&](int index) {
        std::array<std::uint8_t, RecordBytes> bytes{};
        std::copy_n(result.records.begin() + index * static_cast<int>(RecordBytes), RecordBytes,
                    bytes.begin());
        return bytes;
    };
    std::array<std::uint8_t, RecordBytes> expected{};
    for (unsigned row = 0; row < 16; ++row) {
        const unsigned bits = 0x8000u >> row | (row + 1);
        expected[2 * row] = static_cast<std::uint8_t>(bits >> 8);
        expected[2 * row + 1] = static_cast<std::uint8_t>(bits & 0xFF);
    }
    EXPECT_EQ(record(524), expected);
    expected = {};
    expected[20] = 0x7C;  // row 10: #####  at columns 1..5
    expected[22] = 0x44;  // row 11: #...#
    expected[24] = 0x7C;  // row 12: #####
    EXPECT_EQ(record(6878), expected);
    expected = {};
    expected[24] = 0xC0;  // row 12: ## at columns 0..1
    expected[26] = 0x40;  // row 13: .#
    EXPECT_EQ(record(210), expected);

    // The other glyphs carry their code in their top row, one dot to the left.
    const std::vector<std::pair<int, unsigned>> placed = {
        {1, 0x2122},    {146, 0x227E},  {209, 0x2421}, {523, 0x2840},
        {3488, 0x4F53}, {3489, 0x5021}, {6877, 0x7425}};
    for (const auto& [index, code] : placed) {
        const auto bytes = record(index);
        EXPECT_EQ(static_cast<unsigned>(bytes[0] << 8 | bytes[1]), code << 1) << "record " << index;
        EXPECT_TRUE(std::all_of(bytes.begin() + 2, bytes.end(), [](auto b) { return b == 0; }));
    }
}

// The font.16 made by make-font16.sh from xfonts-shinonome's shnmk16.
TEST(Font16File, HoldsTheShinonomeGlyphsInRecordOrder) {
    const std::filesystem::path path = std::filesystem::path(RUK_DATA_DIR) / "font" / "font.16";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " has not been made";
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(data.size(), 220128u);

    auto rows = [&](int index) {
        std::vector<std::string> art;
        for (std::size_t row = 0; row < 16; ++row) {
            const std::size_t at = static_cast<std::size_t>(index) * RecordBytes + 2 * row;
            const unsigned bits = static_cast<unsigned>(data[at] << 8 | data[at + 1]);
            std::string line;
            for (int column = 15; column >= 0; --column) line += (bits >> column & 1) ? '#' : '.';
            art.push_back(line);
        }
        return art;
    };
    // 亜 (JIS 0x3021), the first kanji, as shnmk16 draws it one pixel further
    // left than its source, clearing the rightmost column.
    const std::vector<std::string> a = {
        "................", ".##############.", ".....#...#......", ".....#...#......",
        ".....#...#......", "..###########...", "..#..#...#..#...", "..#..#...#..#...",
        "..#..#...#..#...", "..#..#...#..#...", "..###########...", ".....#...#......",
        ".....#...#......", ".....#...#......", "###############.", "................"};
    EXPECT_EQ(rows(524), a);

    // ◯ (JIS 0x227E), alone in its range: a circle filling the cell, the same
    // mirrored either way and touching all four edges.
    const std::vector<std::string> circle = rows(146);
    std::vector<std::string> flipped(circle.rbegin(), circle.rend());
    EXPECT_EQ(flipped, circle);
    for (std::string& line : flipped) std::reverse(line.begin(), line.end());
    EXPECT_EQ(flipped, circle);
    EXPECT_NE(circle.front(), std::string(16, '.'));
    EXPECT_NE(circle[8].front(), '.');

    // The cursor bar is hidden by blanking the rightmost column of the cell
    // left of it, so only glyphs that also reach the left edge may use that
    // column: rules, box drawing, arrows and a few wide kanji, 32 in all.
    auto uses_column = [&](int index, int column) {
        const std::vector<std::string> art = rows(index);
        return std::any_of(art.begin(), art.end(), [&](const std::string& line) {
            return line[static_cast<std::size_t>(column)] == '#';
        });
    };
    std::vector<int> bar_column;
    for (int index = 0; index < ruk::AssignedGlyphCount; ++index)
        if (uses_column(index, 15)) {
            bar_column.push_back(index);
            EXPECT_TRUE(uses_column(index, 0))
                << "record " << index << " lights only the right edge";
        }
    EXPECT_EQ(bar_column.size(), 32u);
    for (int index : {16, 17, 146, 492, 523})  // ￣ ＿ ◯ ─ ╂
        EXPECT_NE(std::find(bar_column.begin(), bar_column.end(), index), bar_column.end())
            << index;

    // The ideographic space (record 0) is the only blank glyph.
    std::vector<int> blank;
    for (int index = 0; index < ruk::AssignedGlyphCount; ++index)
        if (rows(index) == std::vector<std::string>(16, std::string(16, '.')))
            blank.push_back(index);
    EXPECT_EQ(blank, std::vector<int>{0});
}

}  // namespace
