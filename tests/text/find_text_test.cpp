// Search over the text's bytes: matches on characters only, whatever the
// second bytes of the two-byte characters around them look like, the case
// rule, and going round the ends.
#include "text/find_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "host_common/sjis_utf8.h"
#include "text/layout.h"
#include "text_buffers.h"

namespace ruk {
namespace {

using test::buffer_of;

// Views the string's bytes in place without copying them, so the string must outlive the span.
// Both tests keep the converted pattern in a named local for that reason.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

constexpr SearchDirection Forward = SearchDirection::forward;
constexpr SearchDirection Backward = SearchDirection::backward;

// One search from a cursor. The strings are written in UTF-8 but searched as Shift-JIS, so the
// offsets count converted bytes: in 会議の会議 the second 会議 is at 6, after three two-byte characters,
// where UTF-8 would give 9.
struct Case {
    const char* what;
    std::string document;  // UTF-8
    int from;              // byte offset of the cursor
    std::string pattern;   // UTF-8
    SearchDirection direction;
    // Empty when no match is expected; wrapped is then not compared.
    std::optional<int> found;  // byte offset
    // True when the match is reached only by going round an end. The match at the cursor itself
    // comes last, so 会議x searched forward from 0 expects offset 0 with wrapped set.
    bool wrapped = false;
};

// Second bytes that are ASCII codes: ァ 83 40 (@), 。 81 42 (B), 〜 81 60 (`),
// ソ 83 5C and 表 95 5C (\), ア 83 41 (A), ヂ 83 61 (a); ャ is 83 83, so
// ャA holds the bytes of ア from its second byte on.
const Case Cases[] = {
    {"@ after ァ", "ァ@", 0, "@", Forward, 2},
    {"` after 〜", "〜`", 0, "`", Forward, 2},
    {"\\ after ソ and 表", "ソ表\\", 0, "\\", Forward, 4},
    {"an upper-case A after ア", "アA", 0, "A", Forward, 2},
    {"a folded b after 。 (whose second byte is B)", "。。b", 0, "b", Forward, 4},
    {"a folded a after ヂ and ア", "ヂアa", 0, "a", Forward, 4},
    {"nothing but second bytes", "。ァアソ", 0, "b", Forward, std::nullopt},
    {"a two-byte character from another's second byte", "ャA", 0, "ア", Forward, std::nullopt},
    {"... and where it stands", "ャAア", 0, "ア", Forward, 3},
    {"a two-byte character", "会議の会議", 0, "会議", Forward, 6},
    {"a half-width character is not half of a two-byte one", "アA", 0, "ア", Forward, 0, true},
    {"after a tab", "a\tbc", 0, "bc", Forward, 2},
    {"after a line end", "ab\r\ncd", 0, "cd", Forward, 4},
    {"not across a line end", "ab\r\ncd", 0, "bc", Forward, std::nullopt},
    {"from the line end, the character after it", "a\r\nab", 1, "a", Forward, 3},
    {"at the very end", "xyz会議", 0, "会議", Forward, 3},
    {"the match must end inside the text", "xyz会", 0, "会議", Forward, std::nullopt},
    {"from after the cursor", "会議会議", 0, "会議", Forward, 4},
    {"round the end", "会議 会議", 5, "会議", Forward, 0, true},
    {"the match at the cursor, found going round", "会議x", 0, "会議", Forward, 0, true},
    {"from the end of the text", "ab", 2, "a", Forward, 0, true},
    {"not found", "会議", 0, "会話", Forward, std::nullopt},
    {"an empty string is nowhere", "abc", 0, "", Forward, std::nullopt},
    {"lower case finds any case", "Abc aBc", 0, "abc", Forward, 4},
    {"... the first one going round", "Abc aBc", 4, "abc", Forward, 0, true},
    {"an upper-case letter matches exactly", "abc ABC aBc", 0, "aBc", Forward, 8},
    {"second bytes are not folded", "ヂ", 0, "ア", Forward, std::nullopt},
    {"a second byte is no upper-case letter", "xアB", 0, "アb", Forward, 1},
    {"full-width letters match only themselves", "ＡＢ ａｂ", 0, "ａｂ", Forward, 5},
    {"backward: the last before the cursor", "会議 会議 会議", 10, "会議", Backward, 5},
    {"backward from the first", "会議 会議 会議", 5, "会議", Backward, 0},
    {"backward round the start", "会議 会議 会議", 0, "会議", Backward, 10, true},
    {"backward: the match at the cursor going round", "x会議", 1, "会議", Backward, 1, true},
    {"backward past second bytes", "@ァ", 3, "@", Backward, 0},
    {"backward over a line end", "ab\r\nab", 4, "b", Backward, 1},
};

TEST(FindText, Table) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const TextBuffer buffer = buffer_of(utf8_to_sjis(c.document));
        const std::string pattern = utf8_to_sjis(c.pattern);
        const std::optional<TextMatch> match =
            find_text(buffer, static_cast<std::uint16_t>(c.from), bytes_of(pattern), c.direction);
        // An assertion rather than an expectation, because the offset check below dereferences
        // c.found. A mismatch ends the whole test, leaving the later rows unrun.
        ASSERT_EQ(match.has_value(), c.found.has_value());
        // Past the assertion both sides are empty or both are set, so a row that expects no match
        // is finished here.
        if (!match) continue;
        EXPECT_EQ(match->offset, *c.found);
        EXPECT_EQ(match->wrapped, c.wrapped);
    }
}

// Unlike the table above, a match standing exactly at the starting offset counts here, and the
// search stops at the end of the text.
TEST(FindText, FromTheCursorOnWithoutGoingRound) {
    struct FromCase {
        const char* what;
        std::string document;
        // May fall inside a character: offset 1 in 田中と田中 is the second byte of 田, and the next
        // match is at 6.
        int from;
        std::optional<int> found;
        // Zero, the start of the text, is a character start in any document. The last row breaks
        // the rule on purpose: 8 lies beyond its from of 2, and the match at 6 must still be
        // found.
        int walk_from = 0;  // a character start at or before from
    };
    const FromCase cases[] = {
        {"the match at the cursor", "田中と田中", 0, 0},
        {"the next one", "田中と田中", 1, 6},
        {"none after the last", "田中と田中", 7, std::nullopt},
        {"not on a second byte", "ャA田中", 0, 3},
        {"walked from a line's start", "ャA\r\nャA田中", 5, 8, 5},
        {"the walk from a line's start keeps to characters", "田中\r\nャA田中", 7, 9, 6},
        {"a walk that would begin after from begins at the start", "田中と田中", 2, 6, 8},
    };
    const std::string pattern = utf8_to_sjis("田中");
    for (const FromCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TextBuffer buffer = buffer_of(utf8_to_sjis(c.document));
        // Compares the optionals whole, so a missing match and a wrong offset both fail without a
        // dereference, and the remaining rows still run.
        EXPECT_EQ(find_text_from(buffer, static_cast<std::uint16_t>(c.from), bytes_of(pattern),
                                 static_cast<std::uint16_t>(c.walk_from)),
                  c.found);
    }
}

}  // namespace
}  // namespace ruk
