// Search and replace end to end: a document, a key script through the
// command loop (the strings typed in kana on the status row), then the text
// bytes, the cursor, the status row and the file, with the invariant checker
// each time the program waits for a key, inside the commands too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/invariant_checker.h"
#include "host_common/sjis_utf8.h"
#include "support/key_scripts.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

struct Outcome {
    std::string text;  // UTF-8, line ends as ␍␊
    std::string sjis;  // the same as bytes
    int offset = 0;    // of the cursor, in Shift-JIS bytes
    int line = 0;
    int top = 0;
    std::vector<std::string> status;  // at each wait
    std::string status_after;
    std::string fault;  // the first broken invariant
    std::string file;   // A.TXT at the end, UTF-8
    bool modified = false;
    std::size_t undo_steps = 0;
};

// Runs `keys` on A.TXT holding `document` (UTF-8, or Shift-JIS bytes as they
// are with `sjis`).
Outcome run(const std::string& document, const std::string& keys, bool sjis = false) {
    test::Workspace space;
    space.write("A.TXT", sjis ? document : utf8_to_sjis(document));
    HeadlessSession session(space.root());
    InvariantChecker checker;
    Outcome out;
    session.platform.on_wait = [&](const HeadlessPlatform&) {
        out.status.push_back(session.row_text(StatusRow));
        std::string fault = checker.check(session.editor);
        if (out.fault.empty() && !fault.empty()) out.fault = fault;
    };
    session.run({"ruk", "A.TXT"}, keys);
    const TextModel& t = session.editor.text;
    out.sjis.assign(reinterpret_cast<const char*>(t.bytes()),
                    static_cast<std::size_t>(t.document_length()));
    out.text = sjis_to_utf8(out.sjis);
    out.offset = t.cursor.offset;
    out.line = t.cursor.line;
    out.top = t.view.top_line;
    out.status_after = session.row_text(StatusRow);
    out.file = sjis_to_utf8(space.read("A.TXT"));
    out.modified = t.modified;
    out.undo_steps = t.history.undo_steps();
    return out;
}

bool shown(const Outcome& out, const std::string& row) {
    return std::find(out.status.begin(), out.status.end(), row) != out.status.end();
}

int sjis_bytes(const std::string& utf8) {
    return static_cast<int>(utf8_to_sjis(utf8).size());
}

TEST(Search, KeyScripts) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        std::string document;
        std::string keys;
        int offset;  // where the cursor ends, Shift-JIS bytes
        std::string status;
    };
    // With the test dictionary's かんじ /漢字/感じ/幹事/.
    const std::string doc = "漢字の本。かんじ、漢字";
    const int second = sjis_bytes("漢字の本。かんじ、");
    const Case cases[] = {
        {"Ctrl+F, a conversion, Enter", doc, "C-f kanji Space Enter Enter", second, ""},
        {"kana find kana only", doc, "C-f kanji Enter Enter", sjis_bytes("漢字の本。"), ""},
        {"round the end", doc, "C-e C-f kanji Space Enter Enter", 0, "先頭から検索しました"},
        {"F5 goes on", doc, "C-f kanji Space Enter Enter C-t F5", second, ""},
        {"F5 again goes round", doc, "C-f kanji Space Enter Enter F5", 0, "先頭から検索しました"},
        {"Enter alone takes the offered string", doc, "C-f kanji Space Enter Enter C-t C-f Enter",
         second, ""},
        {"Shift+F5 goes back", doc, "C-f kanji Space Enter Enter S-F5", 0, ""},
        {"Shift+F5 goes round the start", doc, "C-f kanji Space Enter Enter C-t S-F5", second,
         "末尾から検索しました"},
        {"not found: the cursor stays", doc, "Right C-f kana Enter Enter", 2,
         "見つかりません：かな"},
        {"F5 without a string asks for one", doc, "F5 kanji Space Enter Enter", second, ""},
        {"Esc leaves everything", doc, "Right C-f kanji Space Enter Esc", 2, ""},
        {"an empty line searches for nothing", doc, "Right C-f Enter", 2, ""},
        {"direct input and the case rule", "Abc abc ABC", "F10 C-f ABC Enter", 8, ""},
        {"lower case finds every case", "Abc abc ABC", "F10 C-f abc Enter F5", 8, ""},
        {"not the second byte of ソ", "ソ\\x", "C-e F10 C-f \\ Enter", 2, "先頭から検索しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.keys);
        Outcome out = run(c.document, c.keys);
        EXPECT_EQ(out.offset, c.offset);
        EXPECT_EQ(out.status_after, c.status);
        EXPECT_EQ(out.fault, "");
        EXPECT_FALSE(out.modified);
    }
}

// F5 stays unbound inside a composition: it neither searches nor ends it.
TEST(Search, F5InsideACompositionIsNoKey) {
    RUK_REQUIRE_FONT();
    Outcome out = run("漢字の漢字", "C-f kanji Space Enter Enter C-t ka F5 Enter");
    EXPECT_EQ(out.text, "か漢字の漢字");
    EXPECT_EQ(out.offset, 2);
    EXPECT_EQ(out.fault, "");
}

TEST(Search, ThePromptShowsTheLabelAndTheOffer) {
    RUK_REQUIRE_FONT();
    Outcome out = run("漢字", "C-f kanji Space Enter Enter C-f");
    EXPECT_TRUE(shown(out, "検索：＿"));
    EXPECT_TRUE(shown(out, "検索：かんじ＿"));
    EXPECT_TRUE(shown(out, "検索：漢字＿"));
    EXPECT_EQ(out.status.back(), "検索：＿（漢字）");
}

// The view follows the cursor onto a match far below, and back.
TEST(Search, TheViewFollows) {
    RUK_REQUIRE_FONT();
    std::string document = test::numbered_lines(60) + "漢字\r\n";
    Outcome down = run(document, "C-f kanji Space Enter Enter");
    EXPECT_EQ(down.line, 60);
    EXPECT_GT(down.top, 40);
    EXPECT_LE(down.top, 60);
    EXPECT_EQ(down.fault, "");
    Outcome back = run(document, "C-f kanji Space Enter Enter F10 C-f L05 Enter");
    EXPECT_EQ(back.line, 5);
    EXPECT_LE(back.top, 5);
    EXPECT_EQ(back.status_after, "先頭から検索しました");
    EXPECT_EQ(back.fault, "");
}

// Ctrl+R たなか → さとう: the strings typed in kana, then the answers.
const std::string Replace = "C-r tanaka Enter Enter satou Enter Enter ";

TEST(Replace, Answers) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        std::string document;
        std::string keys;
        std::string text;
        std::string status;
    };
    const std::string doc = "たなかとたなか、たなか";
    const Case cases[] = {
        {"y y y", doc, Replace + "y y y", "さとうとさとう、さとう", "3件置換しました"},
        {"n y n", doc, Replace + "n y n", "たなかとさとう、たなか", "1件置換しました"},
        {"a replaces the rest", doc, Replace + "n a", "たなかとさとう、さとう", "2件置換しました"},
        {"Esc stops", doc, Replace + "y Esc", "さとうとたなか、たなか", "1件置換しました"},
        {"other keys wait", doc, Replace + "x Enter Y N A", "さとうとたなか、さとう",
         "2件置換しました"},
        {"from the cursor on", doc, "Right Right " + Replace + "a", "たなかとさとう、さとう",
         "2件置換しました"},
        {"a longer replacement", doc, "C-r tanaka Enter Enter sasakiyama Enter Enter a",
         "ささきやまとささきやま、ささきやま", "3件置換しました"},
        {"a shorter one", doc, "C-r tanaka Enter Enter ki Enter Enter a", "きとき、き",
         "3件置換しました"},
        {"an empty one deletes", doc, "C-r tanaka Enter Enter Enter a", "と、", "3件置換しました"},
        {"a replacement that holds the string is not searched again", doc,
         "C-r tanaka Enter Enter tanakatanaka Enter Enter a",
         "たなかたなかとたなかたなか、たなかたなか", "3件置換しました"},
        {"no match", doc, "C-r kana Enter Enter satou Enter Enter", doc, "見つかりません：かな"},
        {"none after the cursor", doc, "C-e " + Replace, doc, "見つかりません：たなか"},
        {"Esc at the first prompt", doc, "C-r tanaka Enter Esc", doc, ""},
        {"Esc at the second", doc, "C-r tanaka Enter Enter satou Enter Esc", doc, ""},
        {"a match beside second bytes", "ソ\\ソ\\", "F10 C-r \\ Enter / Enter a", "ソ/ソ/",
         "2件置換しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.keys);
        Outcome out = run(c.document, c.keys);
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.status_after, c.status);
        EXPECT_EQ(out.fault, "");
        EXPECT_EQ(out.modified, c.text != c.document);
    }
}

TEST(Replace, TheQuestionStandsAtEachMatch) {
    RUK_REQUIRE_FONT();
    Outcome out = run("たなかとたなか", Replace + "n");
    EXPECT_TRUE(shown(out, "置換：たなか＿"));
    EXPECT_TRUE(shown(out, "置換後：さとう＿"));
    EXPECT_EQ(out.status.back(), "置換しますか？（y/n/a/Esc）");
    EXPECT_EQ(out.offset, sjis_bytes("たなかと"));
}

// One Ctrl+Z takes the whole command back, one Ctrl+Y does it again.
TEST(Replace, OneUndoStep) {
    RUK_REQUIRE_FONT();
    const std::string doc = "たなかとたなか\r\nそして、たなか";
    Outcome replaced = run(doc, "F10 x F10 " + Replace + "y n y");
    EXPECT_EQ(replaced.sjis, utf8_to_sjis("xさとうとたなか\r\nそして、さとう"));
    EXPECT_EQ(replaced.undo_steps, 2u);
    Outcome undone = run(doc, "F10 x F10 " + Replace + "y n y C-z");
    EXPECT_EQ(undone.sjis, utf8_to_sjis("x" + doc));
    EXPECT_EQ(undone.offset, 1) << "the cursor where Ctrl+R was pressed";
    EXPECT_EQ(undone.fault, "");
    Outcome redone = run(doc, "F10 x F10 " + Replace + "a C-z C-y");
    EXPECT_EQ(redone.sjis, utf8_to_sjis("xさとうとさとう\r\nそして、さとう"));
    EXPECT_EQ(redone.fault, "");
    Outcome both = run(doc, "F10 x F10 " + Replace + "a C-z C-z");
    EXPECT_EQ(both.sjis, utf8_to_sjis(doc));
    EXPECT_FALSE(both.modified);
}

// A replacement that would pass 16,000 bytes is not made: the limit message,
// then the count of those made before it, which stay.
TEST(Replace, StopsAtTheCapacity) {
    RUK_REQUIRE_FONT();
    // 15,996 bytes: three たなか (6 bytes each) become さとうさん (10 bytes):
    // the first takes the text to 16,000, the second would pass it.
    const std::string sjis = utf8_to_sjis("たなかたなかたなか") + std::string(15996 - 18, 'x');
    Outcome out = run(sjis, "C-r tanaka Enter Enter satousan Enter Enter a Space", /*sjis=*/true);
    const std::string start = "さとうさんたなかたなか";
    EXPECT_EQ(out.text.substr(0, start.size()), start);
    EXPECT_EQ(static_cast<int>(utf8_to_sjis(out.text).size()), 16000);
    EXPECT_TRUE(shown(out, "★作成限界です★(Press a key)"));
    EXPECT_EQ(out.status_after, "1件置換しました");
    EXPECT_EQ(out.fault, "");
}

// The cursor reaches display line 1024 and no further: a match beyond it is
// not gone to, and the limit message says why; the replacements before it stay.
TEST(Replace, StopsAtTheLastDisplayLine) {
    RUK_REQUIRE_FONT();
    // Line 1024 holds 78 y; each y made zz pushes the last of them further,
    // onto lines the cursor cannot reach.
    const std::string document = test::repeated("x\r\n", 1024) + std::string(78, 'y');
    Outcome out = run(document, "F10 C-r y Enter zz Enter a Space", /*sjis=*/true);
    EXPECT_TRUE(shown(out, "★作成限界です★(Press a key)"));
    const std::size_t made = out.sjis.find('y') - 3 * 1024;
    EXPECT_GT(made, 0u);
    EXPECT_EQ(made % 2, 0u);
    EXPECT_EQ(out.status_after, std::to_string(made / 2) + "件置換しました");
    EXPECT_EQ(out.sjis.size(), document.size() + made / 2) << out.sjis.substr(3072);
    EXPECT_LE(out.line, 1024);
    EXPECT_EQ(out.fault, "");
    Outcome search =
        run(document + "w", "C-e F10 C-r y Enter zz Enter a Space C-t C-f w Enter Space",
            /*sjis=*/true);
    EXPECT_LE(search.line, 1024);
    EXPECT_EQ(search.fault, "");
}

// What the writer does: 田中 into 佐藤 everywhere (pasted into the prompts,
// as the test dictionary has neither), saved, and one Ctrl+Z.
TEST(Replace, EveryMatchSavedAndTakenBack) {
    RUK_REQUIRE_FONT();
    std::string document;
    for (int i = 0; i < 30; ++i) document += "田中さんと会議。ソ\\田中\r\n";
    test::Workspace space;
    space.write("A.TXT", utf8_to_sjis(document));
    HeadlessSession session(space.root());
    for (const char* pasted : {"田中", "佐藤"}) {
        const std::string s = utf8_to_sjis(pasted);
        session.platform.queue_pasted_text(
            PastedText{std::vector<std::uint8_t>(s.begin(), s.end()), 0, false});
    }
    session.run({"ruk", "A.TXT"}, "C-r Paste Enter Paste Enter a F2 y");
    std::string expected = document;
    for (std::size_t at = 0; (at = expected.find("田中", at)) != std::string::npos;)
        expected.replace(at, std::string("田中").size(), "佐藤");
    EXPECT_TRUE(space.read("A.TXT") == utf8_to_sjis(expected));
    EXPECT_EQ(session.row_text(StatusRow), "");
    session.platform.push_keys({ctrl_key('z')});
    try {
        run_command_loop(session.editor);
    } catch (const ScriptExhausted&) {
    }
    const TextModel& t = session.editor.text;
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(t.bytes()),
                            static_cast<std::size_t>(t.document_length())) ==
                utf8_to_sjis(document))
        << "one Ctrl+Z takes every replacement back";
}

}  // namespace
}  // namespace ruk
