// The real program run as another user (setpriv) saves a file it may write
// but does not own, in a folder where it may make no file: the file is
// rewritten in place and stays its owner's, with its mode and hard links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "host_terminal/installed_copy.h"
#include "host_terminal/tmux_harness.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

struct stat stat_of(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

TEST(SaveAsAnotherUser, ASharedFileKeepsItsOwnerModeAndLinks) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run the program as another user (setpriv)";
    RUK_REQUIRE_FONT();
    RUK_REQUIRE_DICTIONARY();
    if (!test::TmuxPane::available() ||
        test::run_command("command -v setpriv >/dev/null").status != 0) {
        if (std::getenv("RUK_REQUIRE_DATA")) FAIL() << "tmux or setpriv is missing";
        GTEST_SKIP() << "tmux or setpriv not installed";
    }
    test::InstalledCopy copy;
    // Everyone may reach the program and its data and learn in the
    // dictionary; the document is root's, writable by all, in root's folder.
    fs::permissions(copy.root(), fs::perms(0755));
    fs::permissions(copy.root() / "share/ruk/dic/jisyo.dic", fs::perms(0666));
    const fs::path document = copy.work() / "DOC.TXT";
    std::FILE* file = std::fopen(document.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("old\r\n", file);
    std::fclose(file);
    fs::permissions(document, fs::perms(0666));
    fs::create_hard_link(document, copy.work() / "LINK.TXT");
    const struct stat before = stat_of(document);

    test::TmuxPane pane(
        copy.work(), test::InstalledCopy::pane_command(
                         "setpriv --reuid=65534 --regid=65534 --clear-groups ../bin/ruk DOC.TXT"));
    ASSERT_TRUE(pane.wait_for_line(0, " old◂")) << pane.line(0);
    pane.keys("F10");
    pane.text("new ");
    ASSERT_TRUE(pane.wait_for_line(0, " new old◂"));
    ASSERT_TRUE(pane.ask("F2", "保存しますか", "y")) << pane.line(11);
    ASSERT_TRUE(pane.wait_for([&] { return copy.read("work/DOC.TXT") == "new old\r\n"; }))
        << pane.line(11);
    EXPECT_TRUE(pane.wait_for_line(11, "")) << "no error: " << pane.line(11);
    pane.keys("F3");
    ASSERT_TRUE(pane.wait_for([&] { return copy.ended(); }));
    EXPECT_EQ(copy.read("work/status"), "0\n");

    const struct stat after = stat_of(document);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(copy.read("work/LINK.TXT"), "new old\r\n");
    for (const auto& entry : fs::directory_iterator(copy.work()))
        EXPECT_EQ(entry.path().filename().string().find(".ruk-"), std::string::npos)
            << entry.path();
}

}  // namespace
}  // namespace ruk
