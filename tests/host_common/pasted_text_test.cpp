// Pasted UTF-8 made Shift-JIS for the editor, and an editor line made UTF-8
// for the desktop's clipboard.
#include <gtest/gtest.h>

#include <string>

#include "host_common/pasted_text.h"
#include "host_common/sjis_utf8.h"

namespace ruk {
namespace {

// Copied by its range, so the length does not depend on a terminating NUL.
std::string bytes_of(const PastedText& text) {
    return std::string(text.sjis.begin(), text.sjis.end());
}

TEST(PastedText, MadeShiftJisWithLineEndsAndStandIns) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string sjis;  // as UTF-8 where the bytes are text; 〓 stands for 0x81AC
        // Counts replacements, not 〓 in the result: a pasted 〓 adds nothing, and neither do
        // dropped control characters.
        int unmappable;
    };
    // Broken UTF-8 is replaced byte by byte: FF, E3 and 81 give three marks, although E3 81 is the
    // start of one character.
    const Case cases[] = {
        {"Japanese and ASCII", "日本語のテキスト hello", "日本語のテキスト hello", 0},
        {"LF, CR LF and CR all become CR LF", "a\nb\r\nc\rd\r", "a\r\nb\r\nc\r\nd\r\n", 0},
        {"CR LF is one line end, LF CR two", "a\n\rb", "a\r\n\r\nb", 0},
        {"TAB stays", "a\tb", "a\tb", 0},
        {"other control characters are dropped",
         "a\x1b[31mb\x07\x7f\xc2\x85"
         "c",
         "a[31mbc", 0},
        {"characters Shift-JIS lacks become 〓", "café 😀", "caf〓 〓", 2},
        {"bytes that are no UTF-8 become 〓", "a\xff\xe3\x81z", "a〓〓〓z", 3},
        {"an overlong form is no UTF-8", "\xc0\xaf", "〓〓", 2},
        {"〓 itself is a character", "〓", "〓", 0},
        {"half-width katakana are single bytes", "ｶﾅ", "ｶﾅ", 0},
        {"CP932's own characters", "①～−", "①～−", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PastedText text = pasted_text_from_utf8(c.utf8);
        EXPECT_EQ(bytes_of(text), utf8_to_sjis(c.sjis));
        EXPECT_EQ(text.unmappable, c.unmappable);
        EXPECT_FALSE(text.cut);
    }
    // The table builds its expected bytes with utf8_to_sjis; these two name the result directly,
    // so a mistake shared by both conversions would show.
    EXPECT_EQ(bytes_of(pasted_text_from_utf8("ｶ")), "\xB6");
    EXPECT_EQ(bytes_of(pasted_text_from_utf8("é")), GetaMark);
}

// The codes as CP932 has them, which plain Shift-JIS lacks (NEC's row 13,
// IBM's extensions) or gives other characters (～ －): a paste on every host
// gives the bytes a CP932 file holds, and the clipboard gets them back.
TEST(PastedText, CharactersOfCp932AsItsCodes) {
    const std::string utf8 = "①㍻ⅰ～－ゔ";
    const std::string sjis = "\x87\x40\x87\x7E\xFA\x40\x81\x60\x81\x7C\x82\xF2";
    PastedText text = pasted_text_from_utf8(utf8);
    EXPECT_EQ(bytes_of(text), sjis);
    EXPECT_EQ(text.unmappable, 0);
    EXPECT_EQ(clipboard_utf8_from_sjis(sjis), utf8);
    // The other forms of ～ and － that files and desktops write.
    EXPECT_EQ(bytes_of(pasted_text_from_utf8("〜−")), "\x81\x60\x81\x7C");
}

TEST(PastedText, LineForTheClipboard) {
    struct Case {
        const char* what;
        std::string sjis;
        std::string utf8;
    };
    // The length 6 is given because the literal holds a NUL, and the literal is split so that the
    // c is not read as a further hex digit of \x00. EF BF BD is U+FFFD, the replacement character.
    const Case cases[] = {
        {"a line with its CR LF", utf8_to_sjis("日本語 abc\r\n"), "日本語 abc\n"},
        {"a TAB stays, other control bytes go",
         std::string("a\tb\x01\x00"
                     "c",
                     6),
         "a\tbc"},
        {"half-width katakana", "\xB6\xC5", "ｶﾅ"},
        {"a code without a character", "\x85\x40", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clipboard_utf8_from_sjis(c.sjis), c.utf8);
    }
}

}  // namespace
}  // namespace ruk
