// A UTF-8 file's text both ways: which files are taken for UTF-8, where a
// file that would not come back the same is refused, and what cannot be
// written. (Whole files through the editor: utf8_document_test.cpp.)
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/utf8_text.h"

namespace ruk {
namespace {

std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Utf8Text, WhichFilesLookLikeUtf8) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"ASCII alone", "memo\r\nline\n", false},
        {"a byte-order mark alone", "\xEF\xBB\xBF", true},
        {"a byte-order mark before Shift-JIS", "\xEF\xBB\xBF\x82\xA0", true},
        {"Japanese", "メモ\n", true},
        {"an emoji", "ok \xF0\x9F\x98\x80", true},
        {"two-byte characters only", "caf\xC3\xA9", false},
        {"Shift-JIS", "\x83\x81\x83\x82\r\n", false},
        {"Japanese, then a byte that is not UTF-8", "メモ\x82", false},
        {"Japanese cut short at the end", "メ\xE3\x83", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(looks_like_utf8(bytes_of(c.bytes)), c.utf8);
    }
}

// The first place that would not come back the same, counted as a reader
// counts it (lines end with LF, columns are characters) and as iconv counts
// it (bytes from the start of the file).
TEST(Utf8Text, RefusalsSayWhatAndWhere) {
    using Reason = Utf8Refusal::Reason;
    struct Case {
        const char* what;
        std::string bytes;
        Reason reason;
        int line, column;
        std::size_t offset;
        char32_t character, other;
        int other_line, other_column;
    };
    const Case cases[] = {
        {"an emoji", "ab\nあい😀\n", Reason::no_shift_jis_form, 2, 3, 9, 0x1F600, 0, 0, 0},
        {"é after a CR LF", "x\r\n\r\ncafé", Reason::no_shift_jis_form, 3, 4, 8, 0xE9, 0, 0, 0},
        {"a rare kanji", "\xEF\xBB\xBF㐂", Reason::no_shift_jis_form, 1, 1, 3, 0x3402, 0, 0, 0},
        {"¥", "円¥", Reason::read_back_as_another, 1, 2, 3, 0xA5, 0x5C, 0, 0},
        {"‾", "‾", Reason::read_back_as_another, 1, 1, 0, 0x203E, 0x7E, 0, 0},
        {"both forms of ～", "〜\n\nあ～", Reason::both_forms, 3, 2, 8, 0xFF5E, 0x301C, 1, 1},
        {"both forms of −", "1－2\n3−4", Reason::both_forms, 2, 2, 7, 0x2212, 0xFF0D, 1, 2},
        {"a stray continuation byte", "あ\n\x80", Reason::not_utf8, 2, 1, 4, 0, 0, 0, 0},
        {"Shift-JIS after UTF-8", "あ\x82\xA0", Reason::not_utf8, 1, 2, 3, 0, 0, 0, 0},
        {"cut short", "あ\xE3\x81", Reason::not_utf8, 1, 2, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Utf8ReadResult read = read_utf8_text(bytes_of(c.bytes));
        ASSERT_FALSE(read.text);
        const Utf8Refusal& r = read.refusal;
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(r.byte_offset, c.offset);
        EXPECT_EQ(r.character, c.character);
        EXPECT_EQ(r.other, c.other);
        EXPECT_EQ(r.other_line, c.other_line);
        EXPECT_EQ(r.other_column, c.other_column);
    }
}

// The form a file was read with decides how the text is written: line ends,
// the mark, and which form of each pair.
TEST(Utf8Text, WrittenAsTheFormSays) {
    // あ ～ − CR LF, then a lone LF.
    const std::string sjis = "\x82\xA0\x81\x60\x81\x7C\r\n\n";
    struct Case {
        const char* what;
        Utf8Form form;
        std::string file;
    };
    const Case cases[] = {
        {"as iconv reads it", {}, "あ～－\r\n\n"},
        {"LF line ends", {false, true, 0}, "あ～－\n\n"},
        {"a mark", {true, false, 0}, "\xEF\xBB\xBFあ～－\r\n\n"},
        {"the other form of ～", {false, false, 1}, "あ〜－\r\n\n"},
        {"the other forms of ～ and −", {false, false, 1 | 4}, "あ〜−\r\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(write_utf8_text(bytes_of(sjis), c.form), bytes_of(c.file));
    }
}

TEST(Utf8Text, CodesWithoutACharacterAreNotWritten) {
    struct Case {
        const char* what;
        std::string sjis;
        int line;
    };
    const Case cases[] = {
        {"0x80", "a\x80", 1},
        {"an unassigned code on line 3", "a\r\nb\r\n\x85\x40", 3},
        {"a lead byte at the end", "a\n\x82", 2},
        {"a lead byte before a line end", "\x82\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int line = 0;
        EXPECT_EQ(write_utf8_text(bytes_of(c.sjis), Utf8Form{false, true, 0}, &line), std::nullopt);
        EXPECT_EQ(line, c.line);
    }
}

}  // namespace
}  // namespace ruk
