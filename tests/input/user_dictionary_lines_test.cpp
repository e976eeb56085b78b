// user.dic's lines as the user dictionary reads, changes and writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "input/user_dictionary.h"

namespace ruk {
namespace {

// The sources spell Japanese in UTF-8, while the dictionary works on Shift-JIS bytes, so every
// Japanese literal passes through here before it is parsed or compared.
std::string sjis(const std::string& utf8) {
    return utf8_to_sjis(utf8);
}

// The result is a view that owns nothing: the string must outlive its use. A temporary is good
// only until the end of the full expression it appears in.
SjisSpan span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Gives the bytes that would be written to disk as a string, so that a test can compare a whole
// file at once, line ends and order included.
std::string file_of(const UserDictionary& user) {
    const std::vector<std::uint8_t> bytes = user.file_bytes();
    return {bytes.begin(), bytes.end()};
}

// Each input is parsed and written out again with no edit between, so any difference comes from
// normalising: lines sorted by reading, blank lines dropped, every line end made CR LF.
TEST(UserDictionaryLines, AFileIsReadSortedAndWrittenWithCrLf) {
    struct Case {
        const char* what;
        std::string file;
        std::string written;
    };
    // Order goes by the Shift-JIS bytes of the reading. After the shared か (82 A9), the k of かk is
    // 6B and the く of かく starts with 82, so かk sorts first; き (82 AB) comes after both.
    const std::string kaku = sjis("かく /画/各/");
    const std::string kak = sjis("かk /欠/");
    const std::string ki = sjis("き /黄/");
    const Case cases[] = {
        {"empty", "", ""},
        {"sorted, CR LF", kak + "\r\n" + kaku + "\r\n" + ki + "\r\n",
         kak + "\r\n" + kaku + "\r\n" + ki + "\r\n"},
        {"unsorted, LF, no last line end, blank lines", "\n" + ki + "\n\r\n" + kaku + "\n" + kak,
         kak + "\r\n" + kaku + "\r\n" + ki + "\r\n"},
        {"one reading twice keeps its order", kaku + "\r\n" + ki + "\r\n" + sjis("かく /二/\r\n"),
         kaku + "\r\n" + sjis("かく /二/\r\n") + ki + "\r\n"},
        {"half-width katakana and ASCII words", sjis("あ /ｱ/A b/\r\n"), sjis("あ /ｱ/A b/\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDictionary user;
        EXPECT_TRUE(user.parse(span(c.file)).ok());
        EXPECT_EQ(file_of(user), c.written);
        // The size is that of the file as it would be written, not as it was read: an input with
        // bare LF or no last line end still counts two bytes for each line kept.
        EXPECT_EQ(user.file_size_bytes(), c.written.size());
    }
}

TEST(UserDictionaryLines, ADamagedFileIsNotUsed) {
    struct Case {
        const char* what;
        std::string file;
        UserDictionaryProblem problem;
        int line_number;
    };
    // Put in front of a bad line, this valid one shows two things: line numbers count from 1,
    // blank lines included, and words read before the damage are dropped too.
    const std::string good = sjis("かく /画/\r\n");
    using P = UserDictionaryProblem;
    // Bytes are told apart from layout: a tab or a lone CR gives not_shift_jis, a misplaced slash
    // or space bad_line. The EUC-JP kana pass as half-width katakana; it is E8, a lead byte
    // followed by a slash, that fails. A file that is too large has no line to blame, hence 0.
    const Case cases[] = {
        {"a line without a slash", good + sjis("かく 画\r\n"), P::bad_line, 2},
        {"a comment line", sjis(";; okuri-ari entries.\r\n") + good, P::bad_line, 1},
        {"no space before the words", sjis("かく/画/\r\n"), P::bad_line, 1},
        {"an empty reading", sjis(" /画/\r\n"), P::bad_line, 1},
        {"a slash in the reading", sjis("か/く /画/\r\n"), P::bad_line, 1},
        {"no closing slash", good + "\r\n" + sjis("かく /画\r\n"), P::bad_line, 3},
        {"an empty word", sjis("かく /画//\r\n"), P::bad_line, 1},
        {"no word", sjis("かく /\r\n"), P::bad_line, 1},
        {"a space after the last slash", sjis("かく /画/ \r\n"), P::bad_line, 1},
        {"a lead byte without its trail byte", good + "\x82\xA9 /\x8A/\r\n", P::not_shift_jis, 2},
        {"EUC-JP bytes", "\xA4\xAB\xA4\xAF /\xB2\xE8/\r\n", P::not_shift_jis, 1},
        {"a control byte", good + good + sjis("かく /画\t/\r\n"), P::not_shift_jis, 3},
        {"a lone CR inside a line", sjis("かく /画/\r/\r\n"), P::not_shift_jis, 1},
        {"a line over the buffer", sjis("かく /") + std::string(UserLineMaxBytes, 'a') + "/\r\n",
         P::long_line, 1},
        {"over 64 KB", std::string(UserDictionaryMaxBytes + 1, '\n'), P::too_large, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDictionary user;
        const UserDictionaryCheck check = user.parse(span(c.file));
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.line_number, c.line_number);
        EXPECT_TRUE(user.empty()) << "nothing of a damaged file is used";
    }
    UserDictionary user;
    EXPECT_TRUE(user.parse(span(std::string(UserDictionaryMaxBytes, '\n'))).ok())
        << "64 KB exactly is used";
    // "か /" is 4 bytes and the closing slash 1, so the line is exactly UserLineMaxBytes long. The
    // limit leaves out the line end.
    const std::string longest = sjis("か /") + std::string(UserLineMaxBytes - 5, 'a') + "/";
    EXPECT_TRUE(user.parse(span(longest)).ok()) << "the longest line is used";
}

// Each edit on one file: what it did and what the file then is.
TEST(UserDictionaryLines, AddMoveAndRemoveWords) {
    enum class Edit { add, move, remove };
    struct Case {
        const char* what;
        Edit edit;
        const char* reading;
        const char* word;
        UserEditOutcome outcome;
        std::vector<std::string> after;
    };
    using O = UserEditOutcome;
    // かく stands on two lines so that the cases can tell a reading from a line: a new word joins
    // the first line, 二 is already in front on its own line and so does not move, and a line that
    // loses its only word disappears.
    const std::vector<std::string> before = {"かく /画/各/", "かく /二/", "き /黄/"};
    const Case cases[] = {
        {"add to a new reading, in its place",
         Edit::add,
         "かかく",
         "価格",
         O::changed,
         {"かかく /価格/", "かく /画/各/", "かく /二/", "き /黄/"}},
        {"add after every reading",
         Edit::add,
         "すまほ",
         "スマホ",
         O::changed,
         {"かく /画/各/", "かく /二/", "き /黄/", "すまほ /スマホ/"}},
        {"add to a reading's first line, in front",
         Edit::add,
         "かく",
         "欠",
         O::changed,
         {"かく /欠/画/各/", "かく /二/", "き /黄/"}},
        {"add a word already there moves it",
         Edit::add,
         "かく",
         "各",
         O::changed,
         {"かく /各/画/", "かく /二/", "き /黄/"}},
        {"add the first word again", Edit::add, "かく", "画", O::unchanged, before},
        {"move the second word",
         Edit::move,
         "かく",
         "各",
         O::changed,
         {"かく /各/画/", "かく /二/", "き /黄/"}},
        {"move on the second line", Edit::move, "かく", "二", O::unchanged, before},
        {"move a word not there", Edit::move, "き", "木", O::unchanged, before},
        {"remove a word",
         Edit::remove,
         "かく",
         "画",
         O::changed,
         {"かく /各/", "かく /二/", "き /黄/"}},
        {"remove a line's only word",
         Edit::remove,
         "かく",
         "二",
         O::changed,
         {"かく /画/各/", "き /黄/"}},
        {"remove the last word of the file",
         Edit::remove,
         "き",
         "黄",
         O::changed,
         {"かく /画/各/", "かく /二/"}},
        {"remove a word of another reading", Edit::remove, "き", "画", O::unchanged, before},
    };
    // Builds the expected file in the written form, Shift-JIS with CR LF after each line, so it
    // can be both parsed and compared.
    auto file = [](const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) bytes += sjis(line) + "\r\n";
        return bytes;
    };
    // A fresh dictionary is parsed for each case, so no edit builds on an earlier one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDictionary user;
        const std::string original = file(before);
        ASSERT_TRUE(user.parse(span(original)).ok());
        const std::string reading = sjis(c.reading);
        const std::string word = sjis(c.word);
        UserEditOutcome outcome = O::unchanged;
        switch (c.edit) {
            case Edit::add: outcome = user.add_word(span(reading), span(word)); break;
            case Edit::move: outcome = user.move_to_front(span(reading), span(word)); break;
            case Edit::remove: outcome = user.remove_word(span(reading), span(word)); break;
        }
        EXPECT_EQ(outcome, c.outcome);
        // Checked for unchanged outcomes as well: an edit that reports no change must leave every
        // byte as it was.
        EXPECT_EQ(file_of(user), file(c.after));
    }
}

// The ten words differ in their last digit because adding the same word again would move it and
// not lengthen the line.
TEST(UserDictionaryLines, ALineDoesNotGrowPastTheBuffer) {
    UserDictionary user;
    const std::string reading = sjis("か");
    // "か /" is 4 bytes, then each word and its slash.
    for (char digit = '0'; digit <= '9'; ++digit)
        ASSERT_EQ(user.add_word(span(reading), span(std::string(9, 'w') + digit)),
                  UserEditOutcome::changed);
    // Ten words of 10 bytes, each with its slash, take 110 bytes after the 4 of "か /". The last 1
    // is the slash after this word, which brings the line to exactly UserLineMaxBytes.
    const std::string fills(UserLineMaxBytes - 4 - 10 * 11 - 1, 'x');
    EXPECT_EQ(user.add_word(span(reading), span(fills)), UserEditOutcome::changed);
    // The 2 are the CR LF, which the file size counts and the line limit does not.
    EXPECT_EQ(user.file_size_bytes(), UserLineMaxBytes + 2);
    EXPECT_EQ(user.add_word(span(reading), span(std::string("y"))), UserEditOutcome::line_too_long);
    EXPECT_EQ(user.file_size_bytes(), UserLineMaxBytes + 2) << "the line stays as it was";
    // This word is already on the full line, so the limit has to be judged on the resulting line,
    // not on the old length plus the new word.
    EXPECT_EQ(user.add_word(span(reading), span(std::string(9, 'w') + '5')),
              UserEditOutcome::changed)
        << "a word moved to the front keeps the length";
}

TEST(UserDictionaryLines, WhatAWordAndAReadingMayHold) {
    struct Case {
        std::string bytes;
        bool word;
        bool reading;
    };
    // A space ends the reading in a line, so "A b" can be a word but not a reading. A slash ends a
    // word and is refused in both. 82 lacks its trail byte, 7F cannot be a trail byte, and 80 is
    // no character by itself.
    const Case cases[] = {
        {sjis("スマホ"), true, true}, {sjis("ｽﾏﾎ"), true, true},  {"A b", true, false},
        {"", false, false},           {"a/b", false, false},      {"\x82", false, false},
        {"a\tb", false, false},       {"\x81\x7F", false, false}, {"\x80", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(is_valid_user_word(span(c.bytes)), c.word);
        EXPECT_EQ(is_valid_user_reading(span(c.bytes)), c.reading);
    }
}

}  // namespace
}  // namespace ruk
