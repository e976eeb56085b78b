/*
 * Tests Screen on a headless platform, mostly by drawing rows and then checking the video memory
 * they leave. The fixture's draw() passes Shift-JIS bytes to draw_row; cell_is() and row_text()
 * check the result, the first as raw glyph bytes and the second as text read back by ScreenReader.
 * The expected positions follow from a text area that starts at pixel (8, 4), with rows 16 pixels
 * high and half-width cells 8 pixels wide. No font is loaded, so two-byte characters take up space
 * but stay blank. The cursor is a fake whose position the tests set directly.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host_common/screen_reader.h"
#include "host_headless/headless_platform.h"
#include "platform/font8x8.h"
#include "screen/cursor_source.h"
#include "screen/kanji_font.h"

namespace ruk {
namespace {

struct FakeCursor final : CursorSource {
    int row = 0, x = 0, y = 0;
    // Counts the calls, so a test can tell which bar operations asked for the cursor's position.
    int locates = 0;
    void locate_cursor() override { ++locates; }
    int cursor_row() const override { return row; }
    int cursor_pixel_x() const override { return x; }
    int cursor_pixel_y() const override { return y; }
};

class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest() : platform("/nonexistent"), screen(platform, font) {
        screen.attach_cursor(&cursor);
    }

    void draw(const std::string& bytes, int row, DrawMode mode = DrawMode::whole_row,
              int count = -1) {
        // A negative count stands for the whole string. An explicit one may be smaller, which lets
        // a test end the count in the middle of a two-byte character.
        screen.draw_row(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                        count < 0 ? static_cast<int>(bytes.size()) : count, row, mode);
    }
    const VideoMemory& memory() const { return platform.adapter().memory(); }
    // The 8x8 cell at pixel (x, y) equals the glyph of `code`.
    bool cell_is(int x, int y, std::uint8_t code) const {
        // A byte of video memory holds eight pixels, so x must be a multiple of 8 for the
        // comparison to line up.
        for (int r = 0; r < 8; ++r)
            if (memory()[scanline_offset(y + r) + static_cast<std::size_t>(x / 8)] !=
                Font8x8[code][static_cast<std::size_t>(r)])
                return false;
        return true;
    }
    int lit_pixels() const {
        int n = 0;
        for (int y = 0; y < ScreenHeightPx; ++y)
            for (int x = 0; x < ScreenWidthPx; ++x) n += pixel_at(memory(), x, y);
        return n;
    }
    std::string row_text(int row) const {
        ScreenReader reader;
        return reader.read(memory(), platform.adapter().bar()).row_sjis(row);
    }

    HeadlessPlatform platform;
    KanjiFont font;
    // Constructed from platform and font, so it must stay declared after them: members are
    // initialised in declaration order.
    Screen screen;
    FakeCursor cursor;
};

TEST_F(ScreenTest, HalfWidthCharactersSitFourPixelsBelowTheRowTop) {
    draw("AB", 3);
    // Row 3 starts at 4 + 3 * 16 = 52, and the glyph sits 4 pixels lower, at 56.
    EXPECT_TRUE(cell_is(8, 4 + 48 + 4, 'A'));
    EXPECT_TRUE(cell_is(16, 4 + 48 + 4, 'B'));
    EXPECT_EQ(row_text(3), "AB");
}

TEST_F(ScreenTest, CarriageReturnDrawsTheMarkAndStops) {
    draw("ab\r\nzz", 0);
    // The mark takes the cell after 'b', at x = 8 + 2 * 8 = 24.
    EXPECT_TRUE(cell_is(24, 8, LineEndMark));
    EXPECT_EQ(row_text(0), "ab\x11");
}

TEST_F(ScreenTest, TabsAdvanceToTheNextStop) {
    // The stops lie 64 pixels apart, counted from the left margin: 8, 72, 136.
    draw("\tA", 0);
    EXPECT_TRUE(cell_is(72, 8, 'A'));
    draw(std::string(7, 'x') + "\tB", 1);  // x = 64 goes to 72 too
    EXPECT_TRUE(cell_is(72, 24, 'B'));
    draw(std::string(8, 'x') + "\tC", 2);  // x = 72 goes to 136
    EXPECT_TRUE(cell_is(136, 40, 'C'));
}

TEST_F(ScreenTest, LeadByteTakesTheNextByteEvenPastTheCount) {
    // The count covers the lead byte only; its second byte is still consumed,
    // so 'z' after the pair is not drawn.
    draw(std::string("a\x82\xA0z"), 0, DrawMode::whole_row, 2);
    EXPECT_EQ(row_text(0), "a") << "no font loaded: the two-byte cell stays blank";
    // A lead byte followed by CR consumes the CR; the row does not end there.
    draw(std::string("\x81\rq"), 1);
    // The pair fills 16 pixels from x = 8, so 'q' lands at x = 24; in row 1 its y is 4 + 16 + 4 =
    // 24.
    EXPECT_TRUE(cell_is(24, 24, 'q'));
}

TEST_F(ScreenTest, CountZeroBlanksTheRow) {
    draw("abc", 5);
    // The empty string gives a count of 0, and the cells drawn just before must still be cleared.
    draw("", 5);
    EXPECT_EQ(row_text(5), "");
}

TEST_F(ScreenTest, FromCursorKeepsTheCellsLeftOfTheCursor) {
    draw("abcdefgh", 2);
    cursor.row = 2;
    cursor.x = 48;  // cells at x <= 48 are left alone
    draw("ABCDEFGH", 2, DrawMode::from_cursor);
    // 'f' is the sixth cell, at 8 + 5 * 8 = 48, and is kept; 'G' at 56 is the first one redrawn.
    EXPECT_EQ(row_text(2), "abcdefGH");
    draw("ABCDEFGH", 3, DrawMode::from_cursor);  // any other row is drawn whole
    EXPECT_EQ(row_text(3), "ABCDEFGH");
}

TEST_F(ScreenTest, LongRowsNeverSpillOutOfTheirRow) {
    // The half-width part alone would need 200 * 8 = 1600 pixels, far more than a row holds.
    std::string long_text(200, 'W');
    for (int i = 0; i < 60; ++i) long_text += "\x8A\xBF";
    draw(long_text, StatusRow);
    draw(long_text, 0);
    for (int row = 1; row < StatusRow; ++row) EXPECT_EQ(row_text(row), "") << row;
    // Nothing outside the rows' pixel lines and the text area either.
    for (int x = 0; x < ScreenWidthPx; ++x) {
        for (int y : {0, 1, 2, 3, 196, 197, 198, 199}) EXPECT_FALSE(pixel_at(memory(), x, y));
    }
    for (int y = 0; y < ScreenHeightPx; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_FALSE(pixel_at(memory(), x, y));
}

TEST_F(ScreenTest, CursorBarCounterNestsAsTheOriginalDid) {
    // Before the first show a hide does nothing.
    screen.hide_cursor_bar();
    // The depth starts at 1, and a hide before the first show leaves it there.
    EXPECT_EQ(screen.cursor_bar().bar_depth, 1);
    EXPECT_FALSE(screen.cursor_bar().bar_enabled);
    cursor.x = 16;
    cursor.y = 32;
    screen.show_cursor_bar();
    // The bar stands on the last pixel column of the cell to the cursor's left: 8 + 16 - 1 = 23.
    EXPECT_EQ(platform.adapter().bar()->x_px, 8 + 16 - 1);
    EXPECT_EQ(platform.adapter().bar()->y_px, 4 + 32);
    struct Step {
        bool show;
        int depth;
        bool drawn;
    };
    // Two hides take the depth from 1 to -1. The next show only brings it back to 1, and it takes
    // another show at that depth to draw the bar.
    const Step steps[] = {{false, 0, false}, {false, -1, false}, {true, 1, false}, {true, 1, true}};
    for (const Step& step : steps) {
        if (step.show)
            screen.show_cursor_bar();
        else
            screen.hide_cursor_bar();
        EXPECT_EQ(screen.cursor_bar().bar_depth, step.depth);
        EXPECT_EQ(platform.adapter().bar().has_value(), step.drawn);
    }
    // From -2 a show gives 0 without drawing and the next one draws.
    screen.hide_cursor_bar();
    screen.hide_cursor_bar();
    screen.hide_cursor_bar();
    EXPECT_EQ(screen.cursor_bar().bar_depth, -2);
    screen.show_cursor_bar();
    EXPECT_EQ(screen.cursor_bar().bar_depth, 0);
    EXPECT_FALSE(platform.adapter().bar());
    screen.show_cursor_bar();
    EXPECT_TRUE(platform.adapter().bar());
    // Five shows were made but only three drew the bar, and the cursor was located for just those
    // three.
    EXPECT_EQ(cursor.locates, 3);
}

TEST_F(ScreenTest, ScrollDownThenUpRestoresRowsAndCopiesRowNine) {
    for (int row = 0; row <= StatusRow; ++row)
        draw(std::string(1, static_cast<char>('A' + row)), row);
    // Rows 0 to 9 move to rows 1 to 10, so the 'K' of row 10 is lost under the 'J' of row 9.
    screen.scroll_rows(0);
    EXPECT_EQ(row_text(0), "A") << "the vacated row keeps its pixels";
    EXPECT_EQ(row_text(1), "A");
    EXPECT_EQ(row_text(10), "J");
    // Rows 1 to 10 move back up; nothing moves into row 10, so it keeps its 'J'. The status row
    // takes no part in either scroll.
    screen.scroll_rows(1);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(row_text(row), std::string(1, static_cast<char>('A' + row)));
    EXPECT_EQ(row_text(10), "J");
    EXPECT_EQ(row_text(StatusRow), "L");
    screen.scroll_rows(2);  // any other direction does nothing
    EXPECT_EQ(row_text(10), "J");
}

TEST_F(ScreenTest, GraphicsModeRefusedPrintsTheAdapterMessage) {
    platform.graphics_available = false;
    try {
        // A refusal ends the program by throwing ProgramExit, so the test can catch it and still
        // read the console.
        screen.enter_graphics_mode();
        FAIL() << "should have ended the program";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 1);
    }
    EXPECT_EQ(platform.console(), "This video card does not support CGA B/W mode.\n");
}

}  // namespace
}  // namespace ruk
