#include "platform/font8x8.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruk {
namespace {

bool Ink(const Glyph8x8& g, int row, int col) {
    return (g[static_cast<std::size_t>(row)] >> (7 - col) & 1) != 0;
}

bool Blank(const Glyph8x8& g) {
    for (auto row : g)
        if (row != 0) return false;
    return true;
}

// Every code the editor shows with a glyph of its own.
std::vector<unsigned> DrawnCodes() {
    std::vector<unsigned> codes{LineEndMark};
    for (unsigned c = 0x21; c <= 0x7E; ++c) codes.push_back(c);
    for (unsigned c = 0xA1; c <= 0xDF; ++c) codes.push_back(c);
    return codes;
}

// The screen reader turns glyphs back into codes, so no two drawn codes may
// look alike and none may look like a blank cell.
TEST(Font8x8, DrawnGlyphsAreVisibleAndTellCodesApart) {
    const std::vector<unsigned> codes = DrawnCodes();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_FALSE(Blank(Font8x8[codes[i]])) << std::hex << codes[i];
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(Font8x8[codes[i]], Font8x8[codes[j]])
                << std::hex << codes[j] << " and " << codes[i];
    }
}

TEST(Font8x8, NulNewlineAndSpaceAreBlank) {
    for (unsigned code : {0x00u, 0x0Au, 0x20u}) EXPECT_TRUE(Blank(Font8x8[code])) << code;
}

// Glyphs whose ink must lie inside a known part of the cell: catches rows or
// bits taken from the sources in the wrong order.
TEST(Font8x8, GlyphsSitTheRightWayRound) {
    struct Region {
        unsigned code;
        int top, bottom, left, right;
    };
    const Region regions[] = {
        {'_', 5, 7, 0, 7},  {'^', 0, 3, 0, 7}, {0xA1, 4, 7, 0, 3},  // ｡
        {0xA2, 0, 6, 3, 7},                                         // ｢
        {0xA3, 1, 7, 0, 3},                                         // ｣
        {0xA4, 4, 7, 0, 3},                                         // ､
        {0xDE, 0, 3, 0, 3},                                         // ﾞ
        {0xDF, 0, 3, 0, 3},                                         // ﾟ
    };
    for (const Region& r : regions)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (Ink(Font8x8[r.code], row, col)) {
                    EXPECT_TRUE(row >= r.top && row <= r.bottom && col >= r.left && col <= r.right)
                        << std::hex << r.code << " has ink at row " << row << ", column " << col;
                }
}

// The cursor bar stands on column 7 of the cell left of the cursor and is
// hidden by drawing that column blank, so no glyph may have ink there (it
// would go missing each time the bar moves away). Kana also keep the bottom
// row clear, so neighbouring lines do not run together.
TEST(Font8x8, NoGlyphUsesTheCursorBarColumn) {
    for (unsigned code = 0; code < 256; ++code) {
        for (int row = 0; row < 8; ++row)
            EXPECT_FALSE(Ink(Font8x8[code], row, 7)) << std::hex << code << " row " << row;
        if (code >= 0xA1 && code <= 0xDF) {
            EXPECT_EQ(Font8x8[code][7], 0) << std::hex << code;
        }
    }
    // '_' and '*' reach both edges in the source font; they lose column 7
    // and keep the rest of their ink.
    EXPECT_EQ(Font8x8['_'][7], 0xFE);
    EXPECT_EQ(Font8x8['*'][3], 0xFE);
}

// A left-pointing triangle: one pixel at its tip on the left, every row of
// ink ending at the same column on the right, columns growing taller
// towards the right.
TEST(Font8x8, LineEndMarkIsALeftPointingTriangle) {
    const Glyph8x8& g = Font8x8[LineEndMark];
    int RightEdgePx = -1;
    for (int row = 0; row < 8; ++row) {
        if (g[static_cast<std::size_t>(row)] == 0) continue;
        int right = 7;
        while (!Ink(g, row, right)) --right;
        if (RightEdgePx < 0) RightEdgePx = right;
        EXPECT_EQ(right, RightEdgePx) << "row " << row;
    }
    std::vector<int> heights;
    for (int col = 0; col < 8; ++col) {
        int h = 0;
        for (int row = 0; row < 8; ++row) h += Ink(g, row, col) ? 1 : 0;
        if (h > 0 || !heights.empty()) heights.push_back(h);
    }
    while (!heights.empty() && heights.back() == 0) heights.pop_back();
    ASSERT_GE(heights.size(), 3u);
    EXPECT_EQ(heights.front(), 1);
    EXPECT_GE(heights.back(), 3);
    for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_GE(heights[i], heights[i - 1]);
}

}  // namespace
}  // namespace ruk
