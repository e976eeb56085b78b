// A dictionary the host brings after start-up, as the web page fetches it:
// the editor starts and takes typing without it, the first conversion waits
// for it with a note on the status row and converts once it is there, and a
// dictionary that does not come, or comes broken, leaves the editor running
// with the kana unconverted and a message that says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "support/dictionary_files.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

const std::string Comes = "辞書を読み込み中です";
const std::string NoConversion = "【辞書がないため変換できません】(Press a key)";
const std::string NoRegistration = "【辞書がないため登録できません】(Press a key)";

struct AwaitedCase {
    const char* name;
    DictionaryArrival comes;
    // What stands in the data root's dic/ once the wait ends (none: nothing).
    std::optional<test::DictionaryFiles> files;
    const char* keys;
    const char* saved;               // the document's text, UTF-8
    std::vector<std::string> shown;  // status rows among those of the key waits
    std::string error;               // in the host's error lines
};

std::vector<AwaitedCase> awaited_cases() {
    // An index whose last range runs past the end of jisyo.dic.
    test::DictionaryFiles broken = test::tiny_dictionary();
    broken.dic.resize(broken.dic.size() / 2);
    return {
        {"comes_and_converts",
         DictionaryArrival::here,
         test::tiny_dictionary(),
         "nihongo Space Enter F2 y",
         "日本語",
         {"日本語＿"},
         ""},
        // Esc answers the message; Enter then commits the kana as they are.
        {"does_not_come",
         DictionaryArrival::absent,
         std::nullopt,
         "nihongo Space Esc Enter F2 y",
         "にほんご",
         {NoConversion, "にほんご＿"},
         ""},
        {"comes_broken",
         DictionaryArrival::here,
         broken,
         "nihongo Space Esc Enter F2 y",
         "にほんご",
         {NoConversion},
         "JISYO.IDX points outside JISYO.DIC"},
        // F6 in the composition registers a word: without a dictionary it says so.
        {"registration_without_it",
         DictionaryArrival::absent,
         std::nullopt,
         "sumaho F6 Esc Enter F2 y",
         "すまほ",
         {NoRegistration, "すまほ＿"},
         ""},
    };
}

void PrintTo(const AwaitedCase& c, std::ostream* out) {
    *out << c.name;
}

class AwaitedDictionary : public testing::TestWithParam<AwaitedCase> {};

TEST_P(AwaitedDictionary, StartsWithoutItAndConvertsOnceItIsThere) {
    RUK_REQUIRE_FONT();
    const AwaitedCase& c = GetParam();
    test::Workspace space;
    // Nothing of the dictionary is there at start: reading it then would end
    // the program.
    fs::remove_all(space.root() / "dic");
    HeadlessSession session(space.root());
    test::WaitLog log;
    log.attach(session);
    session.platform.dictionary_state = DictionaryArrival::coming;
    session.platform.dictionary_comes = c.comes;
    std::string shown_while_waiting;
    session.platform.on_dictionary_wait = [&](HeadlessPlatform&) {
        shown_while_waiting = session.row_text(StatusRow);
        if (c.files) test::write_dictionary(space.root(), *c.files);
    };
    // A second conversion after the first: the dictionary is waited for once.
    const SessionResult result =
        session.run({"ruk", "A.TXT"}, std::string(c.keys) + " F10 a Enter nihongo Space Esc Enter");
    EXPECT_TRUE(result.script_exhausted);
    EXPECT_EQ(session.platform.dictionary_waits, 1);
    EXPECT_EQ(shown_while_waiting, Comes);
    EXPECT_EQ(space.read("A.TXT"), utf8_to_sjis(c.saved));
    for (const std::string& row : c.shown)
        EXPECT_NE(std::find(log.status.begin(), log.status.end(), row), log.status.end()) << row;
    if (c.error.empty())
        EXPECT_EQ(session.platform.errors(), "");
    else
        EXPECT_NE(session.platform.errors().find(c.error), std::string::npos)
            << session.platform.errors();
    // The start message did not call learning lost before the dictionary came.
    EXPECT_EQ(log.status.front().find("辞書学習は保存されません"), std::string::npos)
        << log.status.front();
}

INSTANTIATE_TEST_SUITE_P(Arrivals, AwaitedDictionary, testing::ValuesIn(awaited_cases()),
                         [](const testing::TestParamInfo<AwaitedCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace ruk
