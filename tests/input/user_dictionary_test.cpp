// Learning in the user's own dictionary: the installed pair is copied to the
// user's folder and learnt in there; where there is no such folder, learning
// lasts the session and the status row says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "support/dictionary_files.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

std::string sjis(const std::string& utf8) {
    return utf8_to_sjis(utf8);
}

// 感じ is chosen (second candidate), then a word of another range makes the
// window load again, then かんじ again: learnt, 感じ comes first.
constexpr const char* LearningKeys =
    "kanji Space Space Enter nihongo Space Enter kanji Space Enter F2 y F3";

TEST(UserDictionary, InstalledPairIsCopiedAndLearntInTheCopy) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    const std::string installed_dic = space.read(space.root() / "dic" / "jisyo.dic");
    const std::string installed_idx = space.read(space.root() / "dic" / "jisyo.idx");
    const fs::path user = space.work().parent_path() / "data" / "ruk";
    std::string learned_dic = installed_dic;
    const std::string learned = sjis("かんじ /感じ/漢字/幹事/");
    learned_dic.replace(learned_dic.find(sjis("かんじ /漢字/")), learned.size(), learned);

    test::WaitLog log;
    HeadlessSession session(space.root());
    session.own_drive = user;
    log.attach(session);
    ASSERT_EQ(session.run({"ruk", "MEMO.TXT"}, LearningKeys).status, 0);
    EXPECT_EQ(log.status.at(0), "【MEMO.TXT】新規ファイルです")
        << "learning is kept: nothing to say";
    EXPECT_EQ(space.read("MEMO.TXT"), sjis("感じ日本語感じ"));
    EXPECT_EQ(space.read(user / "dic" / "jisyo.dic"), learned_dic);
    EXPECT_EQ(space.read(user / "dic" / "jisyo.idx"), installed_idx);
    EXPECT_EQ(test::Workspace::listing(user / "dic"),
              (std::vector<std::string>{"jisyo.dic", "jisyo.idx"}));
    EXPECT_EQ(space.read(space.root() / "dic" / "jisyo.dic"), installed_dic)
        << "the installed pair is untouched";

    // The next run finds the user's pair first and learns on in it.
    HeadlessSession next(space.root());
    next.own_drive = user;
    ASSERT_EQ(next.run({"ruk", "NEXT.TXT"}, "kanji Space Enter F2 y F3").status, 0);
    EXPECT_EQ(space.read("NEXT.TXT"), sjis("感じ"));
    EXPECT_EQ(space.read(space.root() / "dic" / "jisyo.dic"), installed_dic);
}

// A new user's pair is copied at the first write, not at start: a session
// that commits only first candidates reads the installed pair and leaves no
// copy; the first word learnt, or registered with F6, makes it.
TEST(UserDictionary, TheCopyIsMadeAtTheFirstWrite) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        const char* keys;
        const char* text;
        std::vector<std::string> listing;  // the user's dic folder afterwards
    };
    const Case cases[] = {
        {"first candidates only", "kanji Space Enter nihongo Space Enter", "漢字日本語", {}},
        {"a word learnt", "kanji Space Space Enter", "感じ", {"jisyo.dic", "jisyo.idx"}},
        {"a word registered",
         "sumaho F6 sumaho F7 Enter Enter",
         "スマホ",
         {"jisyo.dic", "jisyo.idx", "user.dic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        const fs::path user = space.work().parent_path() / "data" / "ruk";
        test::WaitLog log;
        HeadlessSession session(space.root());
        session.own_drive = user;
        log.attach(session);
        ASSERT_EQ(session.run({"ruk", "MEMO.TXT"}, std::string(c.keys) + " F2 y F3").status, 0);
        EXPECT_EQ(log.status.at(0), "【MEMO.TXT】新規ファイルです")
            << "learning is kept: nothing to say";
        EXPECT_EQ(space.read("MEMO.TXT"), sjis(c.text));
        EXPECT_EQ(test::Workspace::listing(user / "dic"), c.listing);
        if (!c.listing.empty()) {
            EXPECT_EQ(space.read(user / "dic" / "jisyo.idx"),
                      space.read(space.root() / "dic" / "jisyo.idx"));
        }
    }
}

// A user's folder holding only jisyo.idx and the temporary file of a
// jisyo.dic on its way is what a copy killed midway leaves: the installed
// pair is read, and the first word learnt copies it again, whole, and removes
// that temporary file (a file of the user's own of a like name stays).
TEST(UserDictionary, AnIndexWithoutItsCandidateFileIsCopiedAgain) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    const fs::path user = space.work().parent_path() / "data" / "ruk";
    space.write(user / "dic" / "jisyo.idx", "stale");
    space.write(user / "dic" / ".jisyo.dic.ruk-copy-Ab12Cd", "half a copy");
    space.write(user / "dic" / "jisyo.dic.ruk-backup", "the user's");
    HeadlessSession session(space.root());
    session.own_drive = user;
    ASSERT_EQ(session.run({"ruk", "MEMO.TXT"}, "kanji Space Enter kanji Space Space Enter F2 y F3")
                  .status,
              0);
    EXPECT_EQ(space.read("MEMO.TXT"), sjis("漢字感じ"));
    EXPECT_EQ(space.read(user / "dic" / "jisyo.idx"),
              space.read(space.root() / "dic" / "jisyo.idx"));
    EXPECT_EQ(space.read(user / "dic" / "jisyo.dic").size(),
              space.read(space.root() / "dic" / "jisyo.dic").size());
    EXPECT_EQ(test::Workspace::listing(user / "dic"),
              (std::vector<std::string>{"jisyo.dic", "jisyo.dic.ruk-backup", "jisyo.idx"}));
}

// A font or dictionary the user puts in the folder comes first.
TEST(UserDictionary, TheUsersOwnDictionaryComesFirst) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    const fs::path user = space.work().parent_path() / "data" / "ruk";
    test::write_dictionary(user, test::make_dictionary({"かんじ /幹事/"}));
    HeadlessSession session(space.root());
    session.own_drive = user;
    ASSERT_EQ(session.run({"ruk", "MEMO.TXT"}, "kanji Space Enter F2 y F3").status, 0);
    EXPECT_EQ(space.read("MEMO.TXT"), sjis("幹事"));
}

// No folder can be made (a file stands where it would go), or no folder is
// known at all: the installed pair is read, learning works for the session
// and the start message says that it is not kept.
TEST(UserDictionary, WithoutAFolderLearningLastsTheSession) {
    RUK_REQUIRE_FONT();
    for (bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "the folder cannot be made" : "no folder is known");
        test::Workspace space;
        const std::string installed_dic = space.read(space.root() / "dic" / "jisyo.dic");
        space.write(space.work().parent_path() / "data", "a file, not a folder");
        test::WaitLog log;
        HeadlessSession session(space.root());
        session.own_drive.reset();
        if (blocked) session.own_drive = space.work().parent_path() / "data" / "ruk";
        log.attach(session);
        ASSERT_EQ(session.run({"ruk", "MEMO.TXT"}, LearningKeys).status, 0);
        EXPECT_EQ(log.status.at(0), "【MEMO.TXT】新規ファイルです  辞書学習は保存されません")
            << "a full-width space reads as two blanks";
        EXPECT_EQ(log.status.at(1), "k＿") << "said once";
        EXPECT_EQ(space.read("MEMO.TXT"), sjis("感じ日本語感じ")) << "learnt in memory";
        EXPECT_EQ(space.read(space.root() / "dic" / "jisyo.dic"), installed_dic);
        EXPECT_EQ(test::Workspace::listing(space.work().parent_path()),
                  (std::vector<std::string>{"data", "share", "work"}));
    }
}

}  // namespace
}  // namespace ruk
