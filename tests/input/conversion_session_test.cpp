// Typing Japanese in the real editor: romaji, Space, Enter, a save, and the
// learned order in jisyo.dic.
#include <gtest/gtest.h>

#include <string>

#include "host_common/sjis_utf8.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

std::string sjis(const std::string& utf8) { return utf8_to_sjis(utf8); }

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

// The generated dictionary: nihongo gives 日本語; kanji with the second
// candidate rewrites just that line, and the next run of the program offers
// it first.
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
    EXPECT_EQ(run("A.TXT", "nihongo Space Enter F2 y F3"), sjis("日本語"));
    EXPECT_EQ(run("B.TXT", "kanji Space Enter F2 y F3"), sjis("漢字"));
    EXPECT_EQ(run("C.TXT", "kanji Space Space Enter F2 y F3"), sjis("幹事"));
    EXPECT_EQ(run("D.TXT", "kanji Space Enter F2 y F3"), sjis("幹事")) << "learned in the file";

    const std::string after = space.read(space.root() / "dic" / "jisyo.dic");
    ASSERT_EQ(after.size(), before.size());
    const std::size_t line = before.find("\n" + sjis("かんじ /漢字/幹事/")) + 1;
    ASSERT_NE(line, 0u);
    const std::string front = sjis("かんじ /幹事/漢字/");
    EXPECT_EQ(after.compare(line, front.size(), front), 0) << "幹事 moved to the front";
    const std::size_t end = before.find('\n', line);
    EXPECT_EQ(after.substr(0, line), before.substr(0, line));
    EXPECT_EQ(after.substr(end), before.substr(end)) << "no other line changed";
}

}  // namespace
}  // namespace ruk
