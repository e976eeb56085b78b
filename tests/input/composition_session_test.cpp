// Kana input through the whole editor: keys from the command loop into the
// composition, the committed text in the document, on screen and on disk,
// and commits refused at the text's capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

const std::string LimitMessage = "★作成限界です★(Press a key)";

// One session on A.TXT (a new file for an empty document) with kana input
// on, as the program starts.
class KanaSession {
  public:
    KanaSession(const std::string& document, const std::string& keys) : session_(space_.root()) {
        if (!document.empty()) space_.write("A.TXT", document);
        log_.attach(session_);
        result_ = session_.run({"ruk", "A.TXT"}, keys);
    }

    std::string text() const {
        const TextModel& t = session_.editor.text;
        return std::string(reinterpret_cast<const char*>(t.bytes()),
                           static_cast<std::size_t>(t.document_length()));
    }
    std::string file() const { return space_.read("A.TXT"); }
    const std::vector<std::string>& status() const { return log_.status; }
    std::string row(int r) const { return session_.row_text(r); }
    const SessionResult& result() const { return result_; }
    bool modified() const { return session_.editor.text.modified; }

  private:
    test::Workspace space_;
    test::WaitLog log_;
    HeadlessSession session_;
    SessionResult result_;
};

TEST(KanaInput, TypedConvertedAndSaved) {
    RUK_REQUIRE_FONT();
    // かっこ and １ go in as kana, the space between them directly, and
    // にほんご converts to 日本語; F2 y saves.
    KanaSession s("", "kakko Enter Space 1 Enter nihongo Space Enter F2 y");
    const std::string expected = utf8_to_sjis("かっこ １日本語");
    EXPECT_EQ(s.file(), expected);
    EXPECT_EQ(s.row(0), test::with_mark("かっこ １日本語"));
    // The status row while composing, converting and after each commit.
    const std::vector<std::string>& status = s.status();
    auto shown = [&](const std::string& text) {
        return std::find(status.begin(), status.end(), text) != status.end();
    };
    EXPECT_TRUE(shown("にほんご＿"));
    EXPECT_TRUE(shown("日本語＿"));
    EXPECT_TRUE(shown("かっこ＿"));
    EXPECT_TRUE(shown("１＿"));
}

// A sentence typed in one go fills the composition line to its 40 bytes and
// is committed whole; a word ending in n keeps its ん through the conversion.
TEST(KanaInput, EveryTypedKeyReachesTheFile) {
    RUK_REQUIRE_FONT();
    KanaSession s("", "watashihanihongonobenkyouwoshiteimasu Enter jikan Space Enter F2 y");
    EXPECT_EQ(s.file(), utf8_to_sjis("わたしはにほんごのべんきょうをしていますじかん"));
    const std::vector<std::string>& status = s.status();
    EXPECT_NE(std::find(status.begin(), status.end(), "わたしはにほんごのべんきょうをしています＿"),
              status.end());
}

TEST(KanaInput, CommitsGoInAtTheCursor) {
    RUK_REQUIRE_FONT();
    // Into the middle of a line: after "ab", before "cd".
    KanaSession s("abcd\r\n", "Right Right ka Enter");
    EXPECT_EQ(s.text(), "ab" + utf8_to_sjis("か") + "cd\r\n");
    EXPECT_TRUE(s.modified());
    EXPECT_EQ(s.status().back(), "");
}

// Text that does not fit is refused with the limit message; the composition
// ends as if it had committed, and a finished unit still lets the next key
// begin a new composition.
TEST(KanaInput, CommitsRefusedAtCapacity) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        int free_bytes;
        std::string keys;
        std::string added;  // Shift-JIS
        bool limit_shown;
    };
    const Case cases[] = {
        {"Enter with two bytes free", 2, "ka Enter", utf8_to_sjis("か"), false},
        {"Enter with one byte free", 1, "ka Enter x", "", true},
        {"F8 commits one byte", 1, "a F8", "a", false},
        {"F9 needs two", 1, "a F9 x", "", true},
        // １ fills the text; k then begins a new composition that a is added
        // to, and its Enter is refused.
        {"a finished unit, then a refused one", 2, "1ka Enter x", utf8_to_sjis("１"), true},
        // The limit message takes the key after k; Enter then commits the
        // pending k, which fits.
        {"a refused unit", 1, "1k x Enter", "k", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document(static_cast<std::size_t>(16000 - c.free_bytes), 'd');
        KanaSession s(document, c.keys);
        // The cursor stands at the start of the text.
        const std::string text = s.text();
        EXPECT_EQ(text.size(), document.size() + c.added.size());
        EXPECT_EQ(text.substr(0, c.added.size() + 1), c.added + "d");
        const std::vector<std::string>& status = s.status();
        EXPECT_EQ(std::find(status.begin(), status.end(), LimitMessage) != status.end(),
                  c.limit_shown);
        EXPECT_EQ(status.back(), "") << "the composition is over and the status row blank";
        EXPECT_TRUE(s.result().script_exhausted);
    }
}

}  // namespace
}  // namespace ruk
