// F1: the help page as the screen shows it, its column layout, and the way
// back to the text.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/help_page.h"
#include "host_common/sjis_utf8.h"
#include "screen/kanji_font.h"
#include "sjis/shift_jis.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

// The last line names the build.
#if RUK_RAMFONT
const std::string VersionLine =
    "================================ Ver.1.10  RAM ================================";
#else
const std::string VersionLine =
    "================================== Ver.1.10 ===================================";
#endif

// The page as the screen reader gives it: a full-width space reads as two
// spaces, trailing blanks are dropped.
std::string as_read(std::string text) {
    const std::string wide_space = "　";
    for (std::size_t at; (at = text.find(wide_space)) != std::string::npos;)
        text.replace(at, wide_space.size(), "  ");
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST(HelpPage, ShowsUntilAKeyThenTheTextComesBack) {
    RUK_REQUIRE_FONT();
    const std::vector<std::string> page = {
        "",
        "===================== ＲＵＫ(CGA-PC Japanese text Editor) =====================",
        "",
        "    Ｆ１　　　　：ヘルプ表示              Ｃｔｒｌ＋Ｃ　：１行コピー",
        "    Ｆ２　　　　：上書き保存　　　　　　　Ｃｔｒｌ＋Ｄ　：１行削除",
        "    Ｆ３　　　　：終了　　　　　　　　　　Ｃｔｒｌ＋Ｖ　：１行挿入",
        "    Ｆ４　　　　：辞書学習ON/OFF　　　　　Ｃｔｒｌ＋Ｉ　：文書サイズ表示",
        "    Ｆ７(TAB)　 ：全角カタカナ変換　　　　Ｃｔｒｌ＋Ｔ　：文頭へジャンプ",
        "    Ｆ８　　　　：半角英数変換　　　　　　Ｃｔｒｌ＋Ｅ　：文末へジャンプ",
        "    Ｆ９(S-TAB) ：全角英数変換　　　　　　Home/End　　　：行頭／行末",
        "    Ｆ１０　　　：かな／直接切替",
        VersionLine,
    };
    std::string expected;
    for (const std::string& line : page) expected += as_read(line) + "\n";

    test::Workspace space;
    space.write("A.TXT", "abc\r\ndef");
    test::WaitLog log;
    HeadlessSession session(space.root());
    log.attach(session);
    // The size report is on the status row when F1 is pressed.
    SessionResult result = session.run({"ruk", "A.TXT"}, "C-i F1 Space");
    EXPECT_TRUE(result.script_exhausted);
    ASSERT_EQ(log.screens.size(), 4u);
    EXPECT_EQ(log.screens[2], expected);
    const std::string text =
        test::with_mark("abc") + "\n" + test::with_mark("def") + "\n" + std::string(10, '\n');
    EXPECT_EQ(log.screens[3], text) << "the text is redrawn and the status row is blank";
    EXPECT_EQ(session.editor.text.cursor.line, 0);
    EXPECT_FALSE(log.modified[3]);
}

// Columns in half-width units: a full-width character takes two.
struct Cell {
    int column;
    std::uint16_t code;  // the byte, or lead byte * 256 + trail byte
};

std::vector<Cell> cells_of(std::string_view sjis) {
    std::vector<Cell> cells;
    int column = 0;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        auto b = static_cast<std::uint8_t>(sjis[i]);
        if (is_lead_byte(b) && i + 1 < sjis.size()) {
            cells.push_back({column, static_cast<std::uint16_t>(
                                         b << 8 | static_cast<std::uint8_t>(sjis[++i]))});
            column += 2;
        } else {
            cells.push_back({column, b});
            column += 1;
        }
    }
    return cells;
}

int width_of(std::string_view sjis) {
    std::vector<Cell> cells = cells_of(sjis);
    return cells.empty() ? 0 : cells.back().column + (cells.back().code > 0xFF ? 2 : 1);
}

constexpr std::uint16_t WideColon = 0x8146;
constexpr std::uint16_t WideSpace = 0x8140;

TEST(HelpPage, ColumnLayout) {
    std::array<HelpLine, 10> lines = help_lines();
    std::vector<int> rows;
    for (const HelpLine& line : lines) rows.push_back(line.row);
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, StatusRow}));

    // Banners: 79 columns, runs of "=" around a title.
    struct Banner {
        std::string_view text;
        std::size_t left, right;
    };
    const Banner banners[] = {{lines[0].text, 21, 21},
                              {lines[9].text, RamFontBuild ? 32u : 34u, RamFontBuild ? 32u : 35u}};
    for (const Banner& banner : banners) {
        SCOPED_TRACE(std::string(banner.text));
        EXPECT_EQ(width_of(banner.text), 79);
        EXPECT_EQ(banner.text.find_first_not_of('='), banner.left);
        EXPECT_EQ(banner.text.size() - 1 - banner.text.find_last_not_of('='), banner.right);
    }
    EXPECT_EQ(sjis_to_utf8(std::string(lines[9].text)), VersionLine);

    // Key lines: four half-width spaces, "：" in column 16 and 56, the second
    // key name from column 42; gaps of full-width spaces, apart from the 14
    // half-width spaces before column 42 on row 3 and the half-width space
    // that ends "(TAB)　 " and "(S-TAB) ".
    for (std::size_t i = 1; i <= 8; ++i) {
        const HelpLine& line = lines[i];
        SCOPED_TRACE(line.row);
        EXPECT_EQ(line.text.substr(0, 5).find_first_not_of(' '), 4u);
        std::vector<int> colons, narrow_spaces;
        std::vector<Cell> cells = cells_of(line.text);
        bool second_key_at_42 = false;
        for (const Cell& cell : cells) {
            if (cell.code == WideColon) colons.push_back(cell.column);
            if (cell.code == ' ' && cell.column >= 4) narrow_spaces.push_back(cell.column);
            if (cell.column == 42) second_key_at_42 = cell.code != ' ' && cell.code != WideSpace;
        }
        for (const Cell& cell : cells) {
            if (cell.column == 18 || cell.column == 58) {
                EXPECT_NE(cell.code, WideSpace) << cell.column;
            }
        }
        const bool two_keys = line.row != 10;
        EXPECT_EQ(colons, two_keys ? (std::vector<int>{16, 56}) : (std::vector<int>{16}));
        EXPECT_EQ(second_key_at_42, two_keys);
        std::vector<int> expected_narrow;
        if (line.row == 3)
            for (int c = 28; c < 42; ++c) expected_narrow.push_back(c);
        if (line.row == 7 || line.row == 9) expected_narrow.push_back(15);
        EXPECT_EQ(narrow_spaces, expected_narrow);
    }
}

}  // namespace
}  // namespace ruk
