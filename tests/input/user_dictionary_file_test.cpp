// user.dic on disk: a damaged file is reported once at start and left as it
// is; every change reads the file again under the dictionary lock, so that
// editors changing it at the same time all keep their words.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary_fixture.h"
#include "host_common/sjis_utf8.h"
#include "input/user_dictionary_file.h"
#include "support/dictionary_files.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

std::string sjis(const std::string& utf8) {
    return utf8_to_sjis(utf8);
}

SjisSpan span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

UserUpdate add(test::LoadedDictionary& loaded, const std::string& reading,
               const std::string& word) {
    return update_user_dictionary(loaded.dictionary, loaded.platform.files(),
                                  {UserEdit::Kind::add, span(reading), span(word)});
}

// A session that converts かく and commits a candidate with learning on.
constexpr const char* ConvertKeys = "kaku Space Space Enter F3 n";

TEST(UserDictionaryFile, ADamagedFileIsReportedAtStartAndLeftAsItWas) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        std::string bytes;  // empty: user.dic is a folder
        const char* note;
    };
    const std::string good = sjis("かく /画/\r\n");
    const Case cases[] = {
        {"a line without a slash", good + sjis("かく 各\r\n"),
         "  user.dic 2行目が辞書の形式でないため使いません"},
        {"bytes that are not Shift-JIS", good + good + "\xA4\xAB /\xB2\xE8/\r\n",
         "  user.dic 3行目がShift-JISでないため使いません"},
        {"a line too long", sjis("かく /") + std::string(UserLineMaxBytes, 'a') + "/\r\n",
         "  user.dic 1行目が長すぎるため使いません"},
        {"over 64 KB", good + std::string(UserDictionaryMaxBytes, '\n'),
         "  user.dicが64KBを超えるため使いません"},
        {"a folder", "", "  user.dicを読めないため使いません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        const fs::path user_dic = space.root() / "dic" / "user.dic";
        if (c.bytes.empty())
            fs::create_directory(user_dic);
        else
            space.write(user_dic, c.bytes);
        test::WaitLog log;
        HeadlessSession session(space.root());
        log.attach(session);
        ASSERT_EQ(session.run({"ruk", "MEMO.TXT"}, ConvertKeys).status, 0);
        EXPECT_EQ(log.status.at(0), std::string("【MEMO.TXT】新規ファイルです") + c.note);
        EXPECT_EQ(log.status.at(1), "k＿") << "said once";
        EXPECT_EQ(log.status.at(5), "格＿") << "its words are not offered";
        if (!c.bytes.empty()) {
            EXPECT_EQ(space.read(user_dic), c.bytes);
        }

        // A change is not written into it, and holds for the session.
        test::LoadedDictionary loaded(space.root());
        EXPECT_EQ(add(loaded, sjis("すまほ"), sjis("スマホ")).outcome, UserUpdateOutcome::damaged);
        EXPECT_NE(loaded.dictionary.user.find(span(sjis("すまほ")), 0), nullptr);
        if (!c.bytes.empty()) {
            EXPECT_EQ(space.read(user_dic), c.bytes);
        }
    }
}

// user.dic is read again before each change: words another editor wrote
// since start-up stay, and a file damaged since is not written.
TEST(UserDictionaryFile, AChangeIsMadeToTheFileAsItNowStands) {
    test::Workspace space;
    const fs::path user_dic = space.root() / "dic" / "user.dic";
    test::LoadedDictionary loaded(space.root());
    EXPECT_TRUE(loaded.dictionary.user.empty());
    space.write(user_dic, sjis("かく /画/\r\n"));

    EXPECT_EQ(add(loaded, sjis("すまほ"), sjis("スマホ")).outcome, UserUpdateOutcome::written);
    EXPECT_EQ(space.read(user_dic), sjis("かく /画/\r\nすまほ /スマホ/\r\n"));
    EXPECT_NE(loaded.dictionary.user.find(span(sjis("かく")), 0), nullptr)
        << "the other editor's word is offered too";

    EXPECT_EQ(add(loaded, sjis("すまほ"), sjis("スマホ")).outcome, UserUpdateOutcome::unchanged);

    const std::string damaged = sjis("かく /画/\r\nすまほ スマホ\r\n");
    space.write(user_dic, damaged);
    EXPECT_EQ(add(loaded, sjis("かく"), sjis("各")).outcome, UserUpdateOutcome::damaged);
    EXPECT_EQ(space.read(user_dic), damaged);
    space.write(user_dic, sjis("かく /画/\r\n"));
    EXPECT_EQ(add(loaded, sjis("かく"), sjis("欠")).outcome, UserUpdateOutcome::damaged)
        << "once found damaged, left alone for the session";
    EXPECT_EQ(space.read(user_dic), sjis("かく /画/\r\n"));
}

// A change that would take the file past 64 KB is kept for the session only.
TEST(UserDictionaryFile, AFileDoesNotGrowPast64Kilobytes) {
    test::Workspace space;
    const fs::path user_dic = space.root() / "dic" / "user.dic";
    // Lines of at most 1,000 bytes with CR LF, up to 15 bytes short of the limit.
    constexpr std::size_t Room = 15;
    std::string bytes;
    for (int i = 1000; bytes.size() < UserDictionaryMaxBytes - Room; ++i) {
        const std::size_t left = UserDictionaryMaxBytes - Room - bytes.size();
        const std::size_t length =
            left < 2000 && left > 1000 ? left / 2 : std::min<std::size_t>(left, 1000);
        const std::string head = sjis("あ") + std::to_string(i) + " /";
        bytes += head + std::string(length - head.size() - 3, 'w') + "/\r\n";
    }
    ASSERT_EQ(bytes.size(), UserDictionaryMaxBytes - Room);
    space.write(user_dic, bytes);
    test::LoadedDictionary loaded(space.root());
    ASSERT_EQ(loaded.dictionary.user_file.found.problem, UserDictionaryProblem::none);

    // "き /", the word's 8 bytes, "/" and CR LF fill it exactly.
    EXPECT_EQ(add(loaded, sjis("き"), std::string(8, 'k')).outcome, UserUpdateOutcome::written);
    EXPECT_EQ(space.read(user_dic).size(), UserDictionaryMaxBytes);
    const std::string full = space.read(user_dic);
    EXPECT_EQ(add(loaded, sjis("き"), "k").outcome, UserUpdateOutcome::too_large);
    EXPECT_EQ(space.read(user_dic), full);
    EXPECT_NE(loaded.dictionary.user.find(span(sjis("き")), 0), nullptr);
}

// Without a dictionary folder of the user's own (the program has no own
// drive: its derived paths are relative ones and the installed pair is
// used) user.dic is neither read nor written.
TEST(UserDictionaryFile, WithoutAFolderOfTheUsersOwnNothingIsWritten) {
    test::Workspace space;
    const fs::path user_dic = space.work() / "ru" / "dic" / "user.dic";
    fs::create_directories(user_dic.parent_path());
    space.write(user_dic, sjis("かく /画/\r\n"));
    HeadlessPlatform platform(space.root());
    Dictionary dictionary;
    load_dictionary(platform, derive_data_paths("ruk"), dictionary);
    ASSERT_FALSE(dictionary.window.keeps_learning());
    EXPECT_TRUE(dictionary.user.empty());
    const std::string reading = sjis("すまほ");
    const std::string word = sjis("スマホ");
    EXPECT_EQ(update_user_dictionary(dictionary, platform.files(),
                                     {UserEdit::Kind::add, span(reading), span(word)})
                  .outcome,
              UserUpdateOutcome::not_kept);
    EXPECT_NE(dictionary.user.find(span(reading), 0), nullptr) << "kept for the session";
    EXPECT_EQ(space.read(user_dic), sjis("かく /画/\r\n"));
}

// A new user's copy of the pair is made at the first write; where that
// fails (here a file stands where the folder was), the installed pair is
// held in memory and the word lasts the session.
TEST(UserDictionaryFile, ACopyThatFailsAtTheFirstWriteLeavesTheSessionsWords) {
    test::Workspace space;
    const fs::path user = space.work().parent_path() / "data" / "ruk";
    HeadlessPlatform platform(space.root());
    platform.set_own_drive("ruk", user);
    Dictionary dictionary;
    load_dictionary(platform, derive_data_paths("ruk"), dictionary);
    ASSERT_TRUE(dictionary.window.keeps_learning()) << "the copy is to be made";
    ASSERT_TRUE(dictionary.user_file.kept);
    fs::remove_all(user / "dic");
    space.write(user / "dic", "a file, not a folder");

    const std::string reading = sjis("すまほ");
    const std::string word = sjis("スマホ");
    EXPECT_EQ(update_user_dictionary(dictionary, platform.files(),
                                     {UserEdit::Kind::add, span(reading), span(word)})
                  .outcome,
              UserUpdateOutcome::not_kept);
    EXPECT_NE(dictionary.user.find(span(reading), 0), nullptr) << "kept for the session";
    EXPECT_FALSE(dictionary.window.keeps_learning());
    EXPECT_GE(find_reading(dictionary, test::sjis_bytes(sjis("かんじ"))), 0)
        << "the installed pair is read from memory";
    EXPECT_EQ(space.read(user / "dic"), "a file, not a folder");
}

// Editors registering words at the same time, as real processes: every
// word of every editor is in user.dic afterwards.
TEST(UserDictionaryFile, EditorsRegisteringAtOnceKeepEveryWord) {
    test::Workspace space;
    constexpr int Editors = 4;
    constexpr int WordsEach = 25;
    std::vector<pid_t> children;
    for (int editor = 0; editor < Editors; ++editor) {
        pid_t pid = fork();
        if (pid == 0) {
            test::LoadedDictionary loaded(space.root());
            for (int i = 0; i < WordsEach; ++i) {
                const std::string reading = sjis(i % 2 ? "かく" : "き") + std::to_string(i % 5);
                const std::string word = "w" + std::to_string(editor) + "-" + std::to_string(i);
                if (add(loaded, reading, word).outcome != UserUpdateOutcome::written) _exit(1);
            }
            _exit(0);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an editor failed";
    }
    test::LoadedDictionary after(space.root());
    ASSERT_TRUE(after.dictionary.user_file.found.ok());
    const std::string file = space.read(space.root() / "dic" / "user.dic");
    for (int editor = 0; editor < Editors; ++editor)
        for (int i = 0; i < WordsEach; ++i) {
            const std::string word = "/w" + std::to_string(editor) + "-" + std::to_string(i) + "/";
            EXPECT_NE(file.find(word), std::string::npos) << word;
        }
    EXPECT_EQ(test::Workspace::listing(space.root() / "dic"),
              (std::vector<std::string>{"jisyo.dic", "jisyo.idx", "user.dic"}))
        << "no temporary file is left";
}

}  // namespace
}  // namespace ruk
