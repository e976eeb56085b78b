// UTF-8 read strictly, one character at a time, and written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sjis/utf8_sequence.h"

namespace ruk {
namespace {

// Copies by the string's size, so a zero byte inside the text is kept; "\x80" arrives as 0x80 even
// where char is signed.
std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Utf8Sequence, ReadsWellFormedCharactersAndRefusesTheRest) {
    struct Case {
        const char* what;
        // A std::string, since the NUL case is one zero byte, which conversion from a plain
        // literal would lose.
        std::string bytes;
        char32_t character;  // 0 with length 0: refused
        std::size_t length;
    };
    // Several refused sequences sit just past a limit: decoded loosely, E0 9F BF would give 0x7FF,
    // which fits in two bytes, ED A0 80 would give 0xD800 and F4 90 80 80 would give 0x110000.
    const Case cases[] = {
        {"ASCII", "A", U'A', 1},
        {"NUL", std::string(1, '\0'), 0, 1},
        {"two bytes, the least", "\xC2\x80", 0x80, 2},
        {"two bytes", "é", 0xE9, 2},
        {"three bytes, the least", "\xE0\xA0\x80", 0x800, 3},
        {"three bytes", "あ", 0x3042, 3},
        {"last before the surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
        {"four bytes", "😀", 0x1F600, 4},
        {"the last character", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"a continuation byte alone", "\x80", 0, 0},
        {"overlong two bytes", "\xC0\xAF", 0, 0},
        {"overlong two bytes from C1", "\xC1\xBF", 0, 0},
        {"overlong three bytes", "\xE0\x9F\xBF", 0, 0},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0, 0},
        {"a surrogate", "\xED\xA0\x80", 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"F5", "\xF5\x80\x80\x80", 0, 0},
        {"cut short at the end", "\xE3\x81", 0, 0},
        {"a lead byte before ASCII", "\xE3\x41\x42", 0, 0},
        {"Shift-JIS あ", "\x82\xA0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read after a byte of ASCII: the offset is honoured.
        const std::vector<std::uint8_t> bytes = bytes_of("a" + c.bytes);
        const Utf8Character read = read_utf8(bytes, 1);
        // The length tells NUL from a refusal, as both have character 0.
        EXPECT_EQ(read.length_bytes, c.length);
        EXPECT_EQ(read.character, c.character);
    }
}

TEST(Utf8Sequence, WritesWhatItReads) {
    // Both sides of each change of length are here: 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF and
    // 0x10000.
    for (char32_t character : {0x00u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0x3042u, 0xFFFDu, 0xFFFFu,
                               0x10000u, 0x1F600u, 0x10FFFFu}) {
        SCOPED_TRACE(static_cast<unsigned>(character));
        std::string out = "x";
        append_utf8(out, character);
        const std::vector<std::uint8_t> bytes = bytes_of(out);
        const Utf8Character read = read_utf8(bytes, 1);
        EXPECT_EQ(read.character, character);
        // Less the leading x, the size is the number of bytes append_utf8 added.
        EXPECT_EQ(read.length_bytes, out.size() - 1);
    }
}

}  // namespace
}  // namespace ruk
