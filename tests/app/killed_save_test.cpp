// A save that rewrites a hard-linked file in place, with the program killed
// (SIGKILL, nothing of it runs on) between two of the save's system calls:
// afterwards the file holds its old or its new text, or a recovery file beside
// it holds the old text and the next start names it.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/killing_calls.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

using test::KillAt;
using test::KillingCalls;

// Lines of letters with CR LF ends, `count` bytes in all.
std::string lines_of(char letter, std::size_t count) {
    std::string text;
    while (text.size() < count) text += std::string(46, letter) + "\r\n";
    text.resize(count);
    return text;
}

TEST(KilledSave, TheOldOrTheNewTextIsAlwaysThere) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        KillAt at;
    };
    const Case cases[] = {
        {"in the middle of the write", KillAt::mid_write},
        {"before the file is synced", KillAt::before_sync},
        {"before the copy of the old text goes", KillAt::before_unlink},
        {"not at all", KillAt::never},
    };
    const std::string old_text = lines_of('o', 15000);
    const std::string new_text = "new" + old_text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        const fs::path file = space.write("MEMO.TXT", old_text);
        fs::create_hard_link(file, space.work() / "LINK.TXT");
        pid_t child = fork();
        if (child == 0) {
            KillingCalls calls(c.at);
            HeadlessSession session(space.root());
            session.platform.set_file_calls(calls);
            SessionResult result = session.run({"ruk", "MEMO.TXT"}, "F10 n e w F2 y F3");
            _exit(result.status == 0 ? 0 : 1);
        }
        int raw = 0;
        ASSERT_EQ(waitpid(child, &raw, 0), child);
        if (c.at == KillAt::never) {
            ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
        } else {
            ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL);
        }

        const std::string left = space.read("MEMO.TXT");
        const bool whole = left == old_text || left == new_text;
        const bool copy = fs::exists(space.work() / "MEMO.TXT.sav");
        EXPECT_TRUE(whole || copy) << "the file is " << left.size() << " bytes of neither text";
        if (c.at == KillAt::mid_write) {
            EXPECT_FALSE(whole) << "the kill came while the file was half written";
        }
        if (copy) {
            EXPECT_EQ(space.read("MEMO.TXT.sav"), old_text) << "the copy brings the old text back";
            EXPECT_EQ(fs::status(space.work() / "MEMO.TXT.sav").permissions(),
                      fs::status(file).permissions());
        }
        if (c.at == KillAt::never) {
            EXPECT_EQ(left, new_text);
            EXPECT_FALSE(copy) << "a save that ends removes the copy";
        }
        EXPECT_EQ(space.read("LINK.TXT"), left) << "one file, two names";

        // The next start offers the copy as it offers a recovery file.
        test::WaitLog log;
        HeadlessSession next(space.root());
        log.attach(next);
        ASSERT_EQ(next.run({"ruk", "MEMO.TXT"}, "F3").status, 0);
        EXPECT_EQ(log.status.at(0), copy ? "【MEMO.TXT】を開きました。復元ファイル：MEMO.TXT.sav"
                                         : "【MEMO.TXT】を開きました");
    }
}

// Where the document's folder takes no new file (as nobody, since root may
// write anywhere), the old text goes to the user's data folder, under the
// whole path of the document's folder, and the next start names it there.
TEST(KilledSave, TheOldTextGoesToTheDataFolderWhenTheFolderTakesNoFile) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    const std::string old_text = lines_of('o', 15000);
    const fs::path docs = space.work() / "DOCS";
    const fs::path file = space.write(docs / "MEMO.TXT", old_text);
    fs::create_hard_link(file, docs / "LINK.TXT");
    fs::permissions(file, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
    fs::permissions(docs, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    struct Restore {
        fs::path dir;
        ~Restore() { fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add); }
    } restore{docs};
    fs::create_directories(space.data_home());
    fs::permissions(space.data_home(), fs::perms::all);
    // The editor opens its dictionary for reading and writing, also as nobody.
    fs::permissions(space.root() / "dic" / "jisyo.dic",
                    fs::perms::others_read | fs::perms::others_write, fs::perm_options::add);
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        KillingCalls calls(KillAt::mid_write);
        HeadlessSession session(space.root());
        session.platform.set_file_calls(calls);
        SessionResult result = session.run({"ruk", "DOCS/MEMO.TXT"}, "F10 n e w F2 y F3");
        _exit(result.status == 0 ? 0 : 1);
    }
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL) << "status " << raw;
    EXPECT_NE(space.read(file), old_text) << "the kill came while the file was half written";
    EXPECT_EQ(test::Workspace::listing(docs), (std::vector<std::string>{"LINK.TXT", "MEMO.TXT"}));
    const fs::path copy = space.data_home() / "ruk" / "recovery" /
                          fs::canonical(docs).relative_path() / "MEMO.TXT.sav";
    EXPECT_EQ(space.read(copy), old_text);

    test::WaitLog log;
    HeadlessSession next(space.root());
    log.attach(next);
    ASSERT_EQ(next.run({"ruk", "DOCS/MEMO.TXT"}, "F3").status, 0);
    EXPECT_EQ(log.status.at(0),
              "【MEMO.TXT】を開きました。データフォルダに復元ファイル：MEMO.TXT.sav");
}

}  // namespace
}  // namespace ruk
