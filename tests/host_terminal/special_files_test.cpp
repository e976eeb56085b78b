// A FIFO (or any file that is not a regular file) where the document or a
// data file should be: the real program refuses it at once, with the message
// that file already has, a line naming it on the standard error, and the
// terminal as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "host_terminal/tmux_harness.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

TEST(SpecialFiles, AFifoInPlaceOfAnyFileIsRefusedWithTheTerminalRestored) {
    RUK_REQUIRE_FONT();
    RUK_REQUIRE_DICTIONARY();
    if (!test::TmuxPane::available()) {
        if (std::getenv("RUK_REQUIRE_DATA")) FAIL() << "tmux is missing";
        GTEST_SKIP() << "tmux not installed";
    }
    struct Case {
        const char* file;  // under the test's directory
        const char* message;
        const char* status;
    };
    const Case cases[] = {
        {"share/ruk/font/font.16", "ERROR --- cannot open font.16 !!", "255"},
        {"share/ruk/dic/jisyo.idx", "ERROR --- cannot open JISYO.IDX !!", "255"},
        {"share/ruk/dic/jisyo.dic", "ERROR --- cannot open JISYO.DIC !!", "255"},
        {"work/MEMO.TXT", "Illegal filename [MEMO.TXT]", "0"},
    };
    // The program finds its data beside its own bin/.
    test::TempDir dir;
    fs::create_directories(dir.path() / "bin");
    fs::copy_file(test::program(), dir.path() / "bin" / "ruk");
    fs::create_directories(dir.path() / "work");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (const char* name : {"font/font.16", "dic/jisyo.idx", "dic/jisyo.dic"}) {
            fs::create_directories((dir.path() / "share/ruk" / name).parent_path());
            fs::remove(dir.path() / "share/ruk" / name);
            fs::copy_file(test::data_root() / name, dir.path() / "share/ruk" / name);
        }
        fs::remove(dir.path() / "work/MEMO.TXT");
        fs::remove(dir.path() / c.file);
        ASSERT_EQ(mkfifo((dir.path() / c.file).c_str(), 0644), 0);
        fs::remove(dir.path() / "work/stty.after");
        const std::string command =
            "export HOME=\"$PWD/home\" XDG_DATA_HOME=\"$PWD/data\"; stty -g > stty.before; "
            "../bin/ruk MEMO.TXT; "
            "echo $? > status; stty -g > stty.part && mv stty.part stty.after; exec sleep 600";
        test::TmuxPane pane(dir.path() / "work", command);
        ASSERT_TRUE(pane.wait_for([&] { return fs::exists(dir.path() / "work/stty.after"); }))
            << "the program did not end: " << pane.line(0);
        EXPECT_EQ(dir.read("work/stty.after"), dir.read("work/stty.before")) << "terminal settings";
        EXPECT_FALSE(pane.alternate_screen());
        EXPECT_EQ(dir.read("work/status"), std::string(c.status) + "\n");
        auto lines = pane.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end()) << pane.line(0);
        std::string screen;  // rows joined, so that a line the pane wrapped is whole again
        for (const std::string& line : lines) screen += line;
        const std::string named =
            "ruk: " +
            (std::string(c.file).rfind("work/", 0) == 0 ? std::string("MEMO.TXT")
                                                        : (dir.path() / c.file).string()) +
            ": not a regular file";
        EXPECT_NE(screen.find(named), std::string::npos) << named;
    }
}

}  // namespace
}  // namespace ruk
