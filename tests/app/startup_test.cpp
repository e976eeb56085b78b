// Start-up: the order of the checks, their messages and statuses, on the
// headless host and on the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host_headless/session.h"
#include "support/dictionary_files.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

// A data root with a font file of ten blank records and the tiny dictionary:
// enough to start.
fs::path minimal_data_root(const test::TempDir& dir) {
    dir.write("share/font/font.16", std::string(320, '\0'));
    test::write_dictionary(dir.path() / "share", test::tiny_dictionary());
    return dir.path() / "share";
}

TEST(Startup, MessagesAndStatusesInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool font;
        bool graphics;
        std::string console;
        int status;
    };
    const Case cases[] = {
        {"no font comes before the usage", {"ruk"}, false, true, "ERROR --- cannot open font.16 !!\n", 255},
        {"no argument", {"ruk"}, true, true, "\nUSAGE: ruk [filename to open/create]\n", 0},
        {"invalid name printed as typed", {"ruk", "C:\\DOCS\\LETTER123.DOC"}, true, true,
         "\nInvalid filename [C:\\DOCS\\LETTER123.DOC]\n", 0},
        {"slash is part of the name", {"ruk", "docs/memo.txt"}, true, true,
         "\nInvalid filename [docs/memo.txt]\n", 0},
        {"empty argument", {"ruk", ""}, true, true, "\nInvalid filename []\n", 0},
        {"argument too long for the path buffer", {"ruk", std::string(76, 'D') + "\\A.B"}, true, true,
         "\nInvalid filename [" + std::string(76, 'D') + "\\A.B]\n", 0},
        {"name checked before graphics mode", {"ruk", "X.Y.Z"}, true, false, "\nInvalid filename [X.Y.Z]\n", 0},
        {"control bytes are echoed as escapes", {"ruk", "\x1B]0;owned\x07\x1B[2J.TXT\x7F\xC2\x9B"}, true, true,
         "\nInvalid filename [\\x1B]0;owned\\x07\\x1B[2J.TXT\\x7F\\xC2\\x9B]\n", 0},
        {"a recovery name of an invalid name", {"ruk", "LETTER123.DOC.sav"}, true, true,
         "\nInvalid filename [LETTER123.DOC.sav]\n", 0},
        {"no graphics mode", {"ruk", "MEMO.TXT"}, true, false,
         "This video card does not support CGA B/W mode.\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        fs::path root = c.font ? minimal_data_root(dir) : dir.path() / "empty";
        HeadlessSession session(root);
        session.platform.graphics_available = c.graphics;
        SessionResult result = session.run(c.args, std::vector<KeyEvent>{});
        ASSERT_TRUE(result.status.has_value());
        EXPECT_EQ(*result.status, c.status);
        EXPECT_EQ(session.platform.console(), c.console);
        EXPECT_FALSE(session.platform.in_graphics());
    }
}

TEST(Startup, ExtraArgumentsAreIgnoredAndF3EndsNormally) {
    test::TempDir dir;
    HeadlessSession session(minimal_data_root(dir));
    SessionResult result = session.run({"ruk", "NEW.TXT", "EXTRA", "MORE"}, "F3");
    ASSERT_TRUE(result.status.has_value());
    EXPECT_EQ(*result.status, 0);
    EXPECT_EQ(session.platform.console(), "");
    EXPECT_FALSE(session.platform.in_graphics()) << "the display is restored";
    EXPECT_EQ(session.screen_text(), std::string(12, '\n')) << "and the screen is blank";
}

TEST(Startup, NewDocumentShowsItsNameAndTheBar) {
    RUK_REQUIRE_FONT();
    // The workspace makes its folder current and gives the old one back.
    test::Workspace space;
    HeadlessSession session(space.root());
    SessionResult result = session.run({"ruk", "MEMO.TXT"}, "");
    EXPECT_TRUE(result.script_exhausted);
    EXPECT_TRUE(session.platform.in_graphics());
    EXPECT_EQ(session.row_text(0), "◂");
    EXPECT_EQ(session.row_text(11), "【MEMO.TXT】新規ファイルです");
    ScreenSnapshot screen = session.screen();
    EXPECT_EQ(screen.bar_row, 0);
    EXPECT_EQ(screen.bar_column, 1);
}

// The real program, started as a user starts it.
TEST(Startup, RealProgramMessages) {
    test::TempDir dir;
    fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    fs::copy_file(test::program(), bin / "ruk");
    std::string ruk = (bin / "ruk").string();

    auto no_font = test::run_command(ruk + " MEMO.TXT");
    EXPECT_EQ(no_font.output, "ERROR --- cannot open font.16 !!\n");
    EXPECT_EQ(no_font.status, 255);

    dir.write("share/ruk/font/font.16", std::string(320, '\0'));
    test::write_dictionary(dir.path() / "share" / "ruk", test::tiny_dictionary());
    auto usage = test::run_command(ruk);
    EXPECT_EQ(usage.output, "\nUSAGE: ruk [filename to open/create]\n");
    EXPECT_EQ(usage.status, 0);

    auto invalid = test::run_command(ruk + " 'MY FILE.TXT'");
    EXPECT_EQ(invalid.output, "\nInvalid filename [MY FILE.TXT]\n");
    EXPECT_EQ(invalid.status, 0);
}

}  // namespace
}  // namespace ruk
