// Typing Japanese in the real editor: romaji, Space, Enter, a save, and the
// learned order in jisyo.dic.
#include <gtest/gtest.h>

#include <string>

#include "host_common/sjis_utf8.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

std::string sjis(const std::string& utf8) {
    return utf8_to_sjis(utf8);
}

// The tiny dictionary: かんじ /漢字/感じ/幹事/. The second candidate is
// chosen, so the line is learned.
TEST(ConversionSession, RomajiSpaceEnterOnTheTinyDictionary) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    test::WaitLog log;
    HeadlessSession session(space.root());
    log.attach(session);
    std::string expected_dic = space.read(space.root() / "dic" / "jisyo.dic");
    const std::string learned = sjis("かんじ /感じ/漢字/幹事/");
    expected_dic.replace(expected_dic.find(sjis("かんじ /漢字/")), learned.size(), learned);

    SessionResult result = session.run({"ruk", "MEMO.TXT"}, "kanji Space Space Enter F2 y F3");
    EXPECT_EQ(result.status, 0);
    // Waits: five keys of the composition, then the conversion's two.
    ASSERT_GE(log.status.size(), 8u);
    EXPECT_EQ(log.status.at(5), "かんじ＿");
    EXPECT_EQ(log.status.at(6), "漢字＿");
    EXPECT_EQ(log.status.at(7), "感じ＿");
    EXPECT_EQ(log.status.at(8), "") << "the composition blanks the row when it ends";
    EXPECT_EQ(log.screens.at(8).substr(0, log.screens.at(8).find('\n')), test::with_mark("感じ"));
    EXPECT_EQ(space.read("MEMO.TXT"), sjis("感じ"));
    EXPECT_EQ(space.read(space.root() / "dic" / "jisyo.dic"), expected_dic);
}

// The generated dictionary: everyday words at the first Space, and learning:
// kanji with the second candidate of its line rewrites just that line, and the
// next run of the program offers that candidate first.
TEST(ConversionSession, EverydayWordsOnTheGeneratedDictionary) {
    RUK_REQUIRE_FONT();
    RUK_REQUIRE_DICTIONARY();
    test::Workspace space;
    ASSERT_TRUE(space.use_generated_dictionary());
    const std::string before = space.read(space.root() / "dic" / "jisyo.dic");
    auto run = [&space](const char* document, const char* keys) {
        HeadlessSession session(space.root());
        EXPECT_EQ(session.run({"ruk", document}, keys).status, 0) << keys;
        return space.read(document);
    };
    // What the first Space shows, on the status row, for whole kana typed.
    auto first_space = [&space](const std::string& romaji) {
        test::WaitLog log;
        HeadlessSession session(space.root());
        log.attach(session);
        EXPECT_EQ(session.run({"ruk", "SHOWN.TXT"}, romaji + " Space Esc Esc F3").status, 0);
        // Wait 0 comes before the first key; the Space is key romaji.size() + 1.
        return log.status.size() > romaji.size() + 1 ? log.status.at(romaji.size() + 1) : "";
    };
    EXPECT_EQ(first_space("yoi"), "良い＿");
    EXPECT_EQ(first_space("miru"), "見る＿");
    EXPECT_EQ(run("A.TXT", "nihongo Space Enter F2 y F3"), sjis("日本語"));

    // The かんじ line's own first two candidates, whatever the word counts made them.
    const std::size_t line = before.find("\n" + sjis("かんじ /")) + 1;
    ASSERT_NE(line, 0u);
    const std::size_t end = before.find('\n', line);
    const std::string text = before.substr(line, end + 1 - line);
    const std::size_t c1 = text.find('/') + 1;
    const std::size_t c2 = text.find('/', c1) + 1;
    const std::size_t c3 = text.find('/', c2);
    ASSERT_NE(c3, std::string::npos) << "かんじ has two candidates";
    const std::string first = text.substr(c1, c2 - 1 - c1);
    const std::string second = text.substr(c2, c3 - c2);
    EXPECT_EQ(run("B.TXT", "kanji Space Enter F2 y F3"), first);
    EXPECT_EQ(run("C.TXT", "kanji Space Space Enter F2 y F3"), second);
    EXPECT_EQ(run("D.TXT", "kanji Space Enter F2 y F3"), second) << "learned in the file";

    const std::string after = space.read(space.root() / "dic" / "jisyo.dic");
    ASSERT_EQ(after.size(), before.size());
    const std::string front = sjis("かんじ /") + second + "/" + first + "/";
    EXPECT_EQ(after.compare(line, front.size(), front), 0) << "the second moved to the front";
    EXPECT_EQ(after.compare(line + front.size(), end - line - front.size(), before,
                            line + front.size(), end - line - front.size()),
              0)
        << "the rest of the line as it was";
    EXPECT_EQ(after.substr(0, line), before.substr(0, line));
    EXPECT_EQ(after.substr(end), before.substr(end)) << "no other line changed";
}

}  // namespace
}  // namespace ruk
