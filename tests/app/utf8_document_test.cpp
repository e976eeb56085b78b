// UTF-8 documents end to end on the headless host: a file on disk, a key
// script, then the status row, the console and the file's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sjis/unicode_codes.h"
#include "sjis/utf8_sequence.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string utf8_of(char32_t character) {
    std::string out;
    append_utf8(out, character);
    return out;
}

std::string editor_text(const HeadlessSession& session) {
    const auto* bytes = reinterpret_cast<const char*>(session.editor.text.bytes());
    return std::string(bytes, static_cast<std::size_t>(session.editor.text.document_length()));
}

// Lines of 39 kanji: 80 bytes of Shift-JIS with CR LF, 118 of UTF-8 with LF.
std::string kanji_lines(int lines, const std::string& kanji = "漢", const char* line_end = "\n") {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        for (int k = 0; k < 39; ++k) text += kanji;
        text += line_end;
    }
    return text;
}

// Opened, saved with nothing typed, and the file is what it was. The status
// row names UTF-8 for a UTF-8 document only; the editor's text is Shift-JIS.
TEST(Utf8Document, FilesComeBackAsTheyWereRead) {
    RUK_REQUIRE_FONT();
    struct Case {
        std::string what;
        std::string bytes;
        bool utf8;
        std::string text;  // what the editor holds; empty: the file's bytes
    };
    std::vector<Case> cases = {
        {"LF line ends", "メモ\n二行目\n", true,
         "\x83\x81\x83\x82\r\n\x93\xF1\x8D\x73\x96\xDA\r\n"},
        {"CR LF line ends", "メモ\r\n二\r\n", true, "\x83\x81\x83\x82\r\n\x93\xF1\r\n"},
        {"a byte-order mark", "\xEF\xBB\xBFメモ\n", true, "\x83\x81\x83\x82\r\n"},
        {"a byte-order mark alone", "\xEF\xBB\xBF", true, ""},
        {"mixed line ends", "メ\r\nモ\nx\ry", true, "\x83\x81\r\n\x83\x82\nx\ry"},
        {"no line end at all", "メモ", true, "\x83\x81\x83\x82"},
        {"ゔ, written for vu", "ゔ\n", true, "\x82\xF2\r\n"},
        {"control bytes", "メ\t\x1A\x00\n"s, true, "\x83\x81\t\x1A\x00\r\n"s},
        {"ASCII alone stays Shift-JIS", "plain\nascii\n", false, ""},
        {"Shift-JIS that is UTF-8 of two-byte characters", "\xC3\xA9\xCE\xBC\r\n", false, ""},
        {"Shift-JIS", "\x83\x81\x83\x82\n", false, ""},
        {"a text of exactly 16,000 bytes of Shift-JIS", kanji_lines(200), true,
         kanji_lines(200, "\x8A\xBF", "\r\n")},
    };
    for (const VariantPair& pair : VariantPairs)
        for (char32_t form : {pair.read_form, pair.other_form})
            cases.push_back({"the form " + utf8_of(form) + " twice",
                             "ア" + utf8_of(form) + "\n" + utf8_of(form), true,
                             "\x83\x41" +
                                 std::string{static_cast<char>(pair.code >> 8),
                                             static_cast<char>(pair.code & 0xFF)} +
                                 "\r\n" +
                                 std::string{static_cast<char>(pair.code >> 8),
                                             static_cast<char>(pair.code & 0xFF)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        space.write("DOC.TXT", c.bytes);
        test::WaitLog log;
        HeadlessSession session(space.root());
        log.attach(session);
        SessionResult result = session.run({"ruk", "DOC.TXT"}, "F2 y F3");
        ASSERT_EQ(result.status, 0);
        EXPECT_EQ(log.status.at(0),
                  std::string("【DOC.TXT】を開きました") + (c.utf8 ? "（UTF-8）" : ""));
        EXPECT_EQ(editor_text(session), c.utf8 ? c.text : c.bytes);
        EXPECT_EQ(space.read("DOC.TXT"), c.bytes);
        EXPECT_EQ(test::Workspace::listing(space.work()), std::vector<std::string>{"DOC.TXT"});
    }
}

// A file that would not come back the same is not opened: the console says
// what, where and why, the program ends with status 1 before it reads a key,
// and nothing on disk changes.
TEST(Utf8Document, FilesThatWouldChangeAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string bytes;
        std::string console;
    };
    const std::string exactly =
        "ruk keeps a UTF-8 file's text in Shift-JIS and opens only a file that it\n"
        "can save back exactly; the file is unchanged.\n";
    const Case cases[] = {
        {"an emoji",
         {"ruk", "DOC.TXT"},
         "ab\nあい😀\n",
         "File DOC.TXT is not opened: line 2, column 3 holds \"😀\" (U+1F600),\n"
         "which has no Shift-JIS form.\n" +
             exactly +
             "To see its characters up to there (iconv stops at position 9):\n"
             "iconv -f UTF-8 -t CP932 DOC.TXT\n"},
        {"é after a byte-order mark",
         {"ruk", "DOC.TXT"},
         "\xEF\xBB\xBF"
         "café",
         "File DOC.TXT is not opened: line 1, column 4 holds \"é\" (U+00E9),\n"
         "which has no Shift-JIS form.\n" +
             exactly +
             "To see its characters up to there (iconv stops at position 3):\n"
             "tail -c +4 DOC.TXT | iconv -f UTF-8 -t CP932\n"},
        {"¥",
         {"ruk", "DOC.TXT"},
         "値段は¥100",
         "File DOC.TXT is not opened: line 1, column 4 holds \"¥\" (U+00A5),\n"
         "which Shift-JIS keeps only as \"\\\" (U+005C).\n" +
             exactly},
        {"both forms of ～",
         {"ruk", "DOC.TXT"},
         "1〜2\n3～4\n",
         "File DOC.TXT is not opened: line 2, column 2 holds \"～\" (U+FF5E),\n"
         "and line 1, column 2 its other form \"〜\" (U+301C);\n"
         "Shift-JIS has one code for both, so saving would change one of them.\n" +
             exactly},
        {"Shift-JIS read as UTF-8",
         {"ruk", "--encoding=utf-8", "DOC.TXT"},
         "ab\r\n\x83\x81\x83\x82",
         "File DOC.TXT is not opened: line 2, column 1 (position 4) is not UTF-8.\n"
         "It was read as UTF-8 because of --encoding=utf-8; --encoding=shift-jis\n"
         "opens it as Shift-JIS.\n" +
             exactly +
             "To see its characters up to there (iconv stops at position 4):\n"
             "iconv -f UTF-8 -t CP932 DOC.TXT\n"},
        {"a byte-order mark before Shift-JIS",
         {"ruk", "DOC.TXT"},
         "\xEF\xBB\xBF\x83\x81",
         "File DOC.TXT is not opened: line 1, column 1 (position 3) is not UTF-8.\n"
         "It begins with a UTF-8 byte-order mark; --encoding=shift-jis opens it\n"
         "as Shift-JIS.\n" +
             exactly +
             "To see its characters up to there (iconv stops at position 0):\n"
             "tail -c +4 DOC.TXT | iconv -f UTF-8 -t CP932\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        const fs::path file = space.write("DOC.TXT", c.bytes);
        const auto written = fs::last_write_time(file);
        HeadlessSession session(space.root());
        SessionResult result = session.run(c.args, "F2 y F3");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(session.platform.keys_read(), 0);
        EXPECT_EQ(session.platform.console(), c.console);
        EXPECT_FALSE(session.platform.in_graphics());
        EXPECT_EQ(space.read("DOC.TXT"), c.bytes);
        EXPECT_EQ(fs::last_write_time(file), written);
        EXPECT_EQ(test::Workspace::listing(space.work()), std::vector<std::string>{"DOC.TXT"});
    }
}

// The limit is on the text as the editor keeps it: Shift-JIS with CR LF.
TEST(Utf8Document, TheLimitCountsTheShiftJisText) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string bytes;
        std::string console;
    };
    const std::string longer = "File DOC.TXT is longer than 16000 bytes";
    const Case cases[] = {
        {"one kanji past 16,000 bytes",
         {"ruk", "DOC.TXT"},
         kanji_lines(200) + "漢",
         longer + " in Shift-JIS; ruk cannot open it.\n"},
        {"LF lines that CR LF makes too long",
         {"ruk", "--encoding=utf-8", "DOC.TXT"},
         std::string(8001, '\n'),
         longer + " in Shift-JIS; ruk cannot open it.\n"},
        {"longer than any UTF-8 file of a text that fits",
         {"ruk", "DOC.TXT"},
         std::string(48004, 'a'),
         longer + "; ruk cannot open it.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        space.write("DOC.TXT", c.bytes);
        HeadlessSession session(space.root());
        SessionResult result = session.run(c.args, "F3");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(session.platform.console(), c.console);
        EXPECT_EQ(space.read("DOC.TXT"), c.bytes);
    }
}

// Typed text is written as the file writes its characters: LF line ends,
// the file's form of ～ for a typed ～.
TEST(Utf8Document, TypedTextIsSavedAsTheFileWritesIt) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    space.write("DOC.TXT", "1〜2\n");
    HeadlessSession session(space.root());
    // kana Enter, a line end, then a full-width ～ (F9 on ~).
    SessionResult result = session.run({"ruk", "DOC.TXT"}, "kana Enter Enter ~ F9 F2 y F3");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(space.read("DOC.TXT"), "かな\n〜1〜2\n");
}

// --encoding= decides instead of the bytes, and a new document takes it.
TEST(Utf8Document, TheEncodingOptionDecides) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string before;  // empty: no file
        std::string status;
        std::string after;
    };
    const Case cases[] = {
        {"a new UTF-8 document has LF line ends",
         {"ruk", "--encoding=utf-8", "DOC.TXT"},
         "",
         "【DOC.TXT】新規ファイルです（UTF-8）",
         "かな\n"},
        {"a new document is Shift-JIS without the option",
         {"ruk", "DOC.TXT"},
         "",
         "【DOC.TXT】新規ファイルです",
         "\x82\xA9\x82\xC8\r\n"},
        {"ASCII read as UTF-8, after the document",
         {"ruk", "DOC.TXT", "--encoding", "UTF8"},
         "a\n",
         "【DOC.TXT】を開きました（UTF-8）",
         "かな\na\n"},
        {"UTF-8 read as Shift-JIS is kept byte for byte",
         {"ruk", "--encoding=shift-jis", "DOC.TXT"},
         "メモ\n",
         "【DOC.TXT】を開きました",
         "\x82\xA9\x82\xC8\r\nメモ\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        if (!c.before.empty()) space.write("DOC.TXT", c.before);
        test::WaitLog log;
        HeadlessSession session(space.root());
        log.attach(session);
        SessionResult result = session.run(c.args, "kana Enter Enter F2 y F3");
        ASSERT_EQ(result.status, 0);
        EXPECT_EQ(log.status.at(0), c.status);
        EXPECT_EQ(space.read("DOC.TXT"), c.after);
    }
}

// A code that UTF-8 cannot hold (a byte no key of a US keyboard types) is
// not saved: the status row says where, the file and the text stay.
TEST(Utf8Document, TextThatUtf8CannotHoldIsNotSaved) {
    test::Workspace space;
    space.write("DOC.TXT", "メ\nモ\n");
    test::WaitLog log;
    HeadlessSession session(space.root());
    log.attach(session);
    SessionResult result = session.run({"ruk", "DOC.TXT"}, "Down F10 \"\x80\" F2 y Space F3 n");
    ASSERT_EQ(result.status, 0);
    // Waits: the open message, Down, F10, the byte, F2, y, Space, F3.
    ASSERT_EQ(log.status.size(), 8u);
    EXPECT_EQ(log.status[5], "File Write Error ! (line 2 holds a character UTF-8 lacks)");
    EXPECT_EQ(log.status[7], "修正テキストを保存しますか？（y/n/Esc）");
    EXPECT_TRUE(log.modified[6]);
    EXPECT_EQ(space.read("DOC.TXT"), "メ\nモ\n");
}

}  // namespace
}  // namespace ruk
