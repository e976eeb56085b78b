// Shift-JIS (CP932) to UTF-8 and back, as every host and the tests convert:
// the codes plain Shift-JIS lacks or reads otherwise come out as CP932 has
// them, on every host alike.
#include <gtest/gtest.h>

#include <string>

#include "host_common/sjis_utf8.h"

namespace ruk {
namespace {

// Reading never refuses its input: what has no character becomes U+FFFD and the rest still
// converts. An unassigned pair is consumed whole, so 85 40 7A gives one U+FFFD and then z, while
// 80 A0 FD FF gives four.
TEST(SjisUtf8, CodesReadAsUtf8) {
    struct Case {
        const char* what;
        // A std::string, not a char pointer, so that the control-byte row can hold its leading
        // NUL; that row passes the length 4 because a plain literal would end there.
        std::string sjis;
        std::string utf8;
    };
    const Case cases[] = {
        {"ASCII, backslash and tilde as themselves", "a\\~", "a\\~"},
        {"kana, kanji and half-width katakana", "\x82\xA0\x88\x9F\xB6", "あ亜ｶ"},
        {"NEC's row 13 and IBM's extensions", "\x87\x40\x87\x7E\xFA\x40\xFC\x4B", "①㍻ⅰ黑"},
        {"the codes CP932 reads as full-width forms", "\x81\x60\x81\x61\x81\x7C\x81\x91",
         "～∥－￠"},
        {"ゔ, which the romaji table writes for vu", "\x82\xF2", "ゔ"},
        {"control bytes as their stand-ins", std::string("\x00\x09\x11\x7F", 4), "␀␉◂␡"},
        {"single bytes without a character", "\x80\xA0\xFD\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a code without a character is one U+FFFD", "\x85\x40z", "\uFFFDz"},
        {"a lead byte at the end stands alone", "a\x82", "a\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sjis_to_utf8(c.sjis), c.utf8);
    }
}

// Writing is all or nothing: one character that cannot be written empties the whole result, so
// "aé" gives no "a".
TEST(SjisUtf8, Utf8WrittenAsCodes) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string sjis;  // empty: refused
    };
    // The two directions are not exact inverses: 〜 is written as 81 60, which reads back as ～, and
    // ¥ becomes 5C, which reads back as a backslash.
    const Case cases[] = {
        {"ASCII and line ends", "a\\~\r\n", "a\\~\r\n"},
        {"kana, kanji and half-width katakana", "あ亜ｶ", "\x82\xA0\x88\x9F\xB6"},
        {"NEC's row 13 and IBM's extensions", "①㍻ⅰ黑", "\x87\x40\x87\x7E\xFA\x40\xFC\x4B"},
        {"both forms of the variant pairs", "～〜∥‖－−",
         "\x81\x60\x81\x60\x81\x61\x81\x61\x81\x7C\x81\x7C"},
        {"¥ as the backslash's code", "¥", "\\"},
        {"ゔ", "ゔ", "\x82\xF2"},
        {"a character Shift-JIS lacks", "aé", ""},
        {"a character beyond the first plane", "😀", ""},
        {"a byte that is no UTF-8", "a\xFF", ""},
        {"a character cut short", "a\xE3\x81", ""},
        {"an overlong form", "\xC0\xAF", ""},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8_to_sjis(c.utf8), c.sjis);
    }
}

}  // namespace
}  // namespace ruk
