// The cursor bar against the real fonts, end to end: the bar stands on the
// rightmost pixel column of the cell left of the cursor and hiding it blanks
// that column, so moving the cursor over kanji, kana and ASCII must leave
// every glyph whole. After each key the video memory must equal, byte for
// byte, what a fresh redraw of the same text gives with the bar in the same
// place.
#include <gtest/gtest.h>

#include <string>

#include "app/invariant_checker.h"
#include "host_common/sjis_utf8.h"
#include "platform/screen_geometry.h"
#include "platform/video_memory.h"
#include "screen/screen.h"
#include "support/test_paths.h"
#include "support/workspace.h"
#include "view/redraw.h"

namespace ruk {
namespace {

// The first text row whose pictures differ, and where; empty when they agree.
std::string first_difference(const VideoMemory& shown, const VideoMemory& redrawn) {
    for (int y = row_top_px(0); y < row_top_px(TextRows); ++y) {
        const std::size_t line = scanline_offset(y);
        for (std::size_t byte = 0; byte < BytesPerScanline; ++byte) {
            const unsigned missing = redrawn[line + byte] & ~shown[line + byte];
            const unsigned extra = shown[line + byte] & ~redrawn[line + byte];
            if (missing == 0 && extra == 0) continue;
            return "row " + std::to_string((y - row_top_px(0)) / RowHeightPx) + ", scanline " +
                   std::to_string(y) + ", byte " + std::to_string(byte) + ": " +
                   (missing ? "pixels missing" : "stray pixels");
        }
    }
    return {};
}

// Moves over `document` with `keys`; after every key compares the screen with
// a redraw of the whole view (which then stands for the next key) and asks
// the invariant checker too. Returns how many keys were compared.
int check_every_key(const std::string& document, const std::string& keys) {
    test::Workspace space;
    space.write("A.TXT", utf8_to_sjis(document));
    HeadlessSession session(space.root());
    InvariantChecker checker;
    int checked = 0;
    session.editor.after_key = [&](Editor& editor) {
        ++checked;
        EXPECT_EQ(checker.check(editor), "") << "after key " << checked;
        const VideoMemory shown = session.platform.adapter().memory();
        redraw_text_rows(editor.text, editor.screen, RedrawMode::all);
        EXPECT_EQ(first_difference(shown, session.platform.adapter().memory()), "")
            << "after key " << checked << ", cursor at line " << editor.text.cursor.line
            << " column " << editor.text.cursor.column;
    };
    session.run({"ruk", "A.TXT"}, keys);
    return checked;
}

std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key + " ";
    return keys;
}

TEST(CursorBar, MovingOverKanjiKanaAndAsciiLeavesEveryGlyphWhole) {
    RUK_REQUIRE_FONT();
    // Kanji and kana of every width the font draws, half-width katakana, and
    // '*' and '_', whose source glyphs reached the bar column. A tab puts a
    // character on a tab stop.
    const std::string document =
        "漢字仮名交じり文の表示を確かめる。日本語の文書です。\r\n"
        "*_abc*_ ｶﾀｶﾅ「かな」、亜唖娃阿哀愛挨\tあい\r\n"
        "鬱蔚鰻姥厩浦瓜閏噂云運雲荏餌叡営嬰影映曳栄永泳洩瑛盈穎頴英衛詠鋭液疫益駅悦謁越閲榎厭円";
    const std::string keys = repeat("Right", 30) + repeat("Left", 12) + "Down " +
                             repeat("Right", 25) + "Down " + repeat("Right", 40) + "Up Up " +
                             repeat("Left", 20) + "End Home";
    EXPECT_EQ(check_every_key(document, keys), 30 + 12 + 1 + 25 + 1 + 40 + 2 + 20 + 2);
}

}  // namespace
}  // namespace ruk
