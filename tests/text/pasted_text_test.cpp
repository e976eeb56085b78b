// Text pasted from the desktop, through the whole editor: where it goes in,
// what it does to a composition or a conversion, and what happens at the
// text's capacity. The host's conversion from UTF-8 makes the pasted text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host_common/pasted_text.h"
#include "host_common/sjis_utf8.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

const std::string LimitMessage = "★作成限界です★(Press a key)";

struct PasteRun {
    std::string text;  // the document afterwards, Shift-JIS
    std::vector<std::string> status;
    std::vector<std::string> offered;  // lines offered to the desktop clipboard
};

// A session on A.TXT with kana input on, as the program starts; each Paste
// key of the script brings the next of `pasted`.
PasteRun run_with_pastes(const std::string& document, const std::string& keys,
                         const std::vector<PastedText>& pasted) {
    test::Workspace space;
    if (!document.empty()) space.write("A.TXT", document);
    HeadlessSession session(space.root());
    for (const PastedText& text : pasted) session.platform.queue_pasted_text(text);
    test::WaitLog log;
    log.attach(session);
    session.run({"ruk", "A.TXT"}, keys);
    const TextModel& t = session.editor.text;
    return {std::string(reinterpret_cast<const char*>(t.bytes()),
                        static_cast<std::size_t>(t.document_length())),
            log.status, session.platform.offered_lines};
}

bool shown(const PasteRun& run, const std::string& status) {
    return std::find(run.status.begin(), run.status.end(), status) != run.status.end();
}

TEST(Pasting, InsertedAtTheCursorInOneGo) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        std::string document;  // ASCII, after the cursor
        std::string keys;
        std::string pasted;  // UTF-8
        std::string text;    // what the document gains, UTF-8
    };
    const Case cases[] = {
        {"at the cursor, kana input on", "", "Paste", "日本 hello\n", "日本 hello\r\n"},
        {"kana input off", "", "F10 Paste", "x\ty", "x\ty"},
        {"lines and TABs, before the text", "xy\r\n", "Paste", "a\r\nb\rc\n\td",
         "a\r\nb\r\nc\r\n\td"},
        {"a composition is committed first", "", "kak Paste", "語", "かk語"},
        {"a pending n becomes ん first", "", "nihon Paste", "語", "にほん語"},
        {"a conversion commits its candidate first", "", "kanji Space Paste", "語", "漢字語"},
        {"typing goes on after a paste", "", "Paste ka Enter", "語", "語か"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PasteRun run = run_with_pastes(c.document, c.keys, {pasted_text_from_utf8(c.pasted)});
        EXPECT_EQ(run.text, utf8_to_sjis(c.text) + c.document);
        EXPECT_FALSE(shown(run, LimitMessage));
        const std::string& last = run.status.back();
        EXPECT_FALSE(last.size() >= 3 && last.substr(last.size() - 3) == "＿")
            << "no composition is left open: " << last;
    }
}

TEST(Pasting, WhatFitsGoesInAtCapacity) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        int free_bytes;
        PastedText pasted;
        std::string added;  // UTF-8, at the start of the text
        bool limit_shown;
    };
    PastedText cut = pasted_text_from_utf8("ab");
    cut.cut = true;
    const Case cases[] = {
        {"exactly fits", 4, pasted_text_from_utf8("あい"), "あい", false},
        {"no half character", 3, pasted_text_from_utf8("あい"), "あ", true},
        {"no half line end", 2, pasted_text_from_utf8("a\nb"), "a", true},
        {"nothing fits", 1, pasted_text_from_utf8("あ"), "", true},
        {"the host kept only the start", 10, cut, "ab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document(static_cast<std::size_t>(16000 - c.free_bytes), 'd');
        PasteRun run = run_with_pastes(document, "Paste x", {c.pasted});
        const std::string added = utf8_to_sjis(c.added);
        EXPECT_EQ(run.text, added + document);
        EXPECT_EQ(shown(run, LimitMessage), c.limit_shown);
    }
}

TEST(Pasting, CharactersWithoutAShiftJisFormAreCounted) {
    RUK_REQUIRE_FONT();
    PasteRun run = run_with_pastes("", "Paste", {pasted_text_from_utf8("café 😀")});
    EXPECT_EQ(run.text, "caf\x81\xAC \x81\xAC");
    EXPECT_EQ(run.status.back(), "【Shift-JISにない文字 2 個を〓にしました】");
}

// Ctrl+C and Ctrl+D offer the line they take to the host's clipboard.
TEST(Pasting, CopiedLinesAreOfferedToTheDesktop) {
    RUK_REQUIRE_FONT();
    PasteRun run = run_with_pastes(utf8_to_sjis("一行\r\ncd\r\n"), "C-c Down C-d", {});
    EXPECT_EQ(run.offered, (std::vector<std::string>{utf8_to_sjis("一行\r\n"), "cd\r\n"}));
}

}  // namespace
}  // namespace ruk
