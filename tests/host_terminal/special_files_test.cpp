// A FIFO (or any file that is not a regular file) where the document or a
// data file should be: the real program refuses it at once, with the message
// that file already has, a line naming it on the standard error, and the
// terminal as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "host_terminal/installed_copy.h"
#include "host_terminal/tmux_harness.h"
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
        {"work/MEMO.TXT", "Illegal filename [MEMO.TXT]", "1"},
    };
    test::InstalledCopy copy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        copy.copy_data_files();
        fs::remove(copy.work() / "MEMO.TXT");
        fs::remove(copy.root() / c.file);
        ASSERT_EQ(mkfifo((copy.root() / c.file).c_str(), 0644), 0);
        test::TmuxPane pane(copy.work(), test::InstalledCopy::pane_command("../bin/ruk MEMO.TXT"));
        ASSERT_TRUE(pane.wait_for([&] { return copy.ended(); }))
            << "the program did not end: " << pane.line(0);
        EXPECT_EQ(copy.read("work/stty.after"), copy.read("work/stty.before"))
            << "terminal settings";
        EXPECT_FALSE(pane.alternate_screen());
        EXPECT_EQ(copy.read("work/status"), std::string(c.status) + "\n");
        auto lines = pane.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end()) << pane.line(0);
        std::string screen;  // rows joined, so that a line the pane wrapped is whole again
        for (const std::string& line : lines) screen += line;
        const std::string named =
            "ruk: " +
            (std::string(c.file).rfind("work/", 0) == 0 ? std::string("MEMO.TXT")
                                                        : (copy.root() / c.file).string()) +
            ": not a regular file";
        EXPECT_NE(screen.find(named), std::string::npos) << named;
    }
}

}  // namespace
}  // namespace ruk
