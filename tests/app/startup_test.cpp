// Start-up: the order of the checks, their messages and statuses, on the
// headless host and on the real program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/command_line_help.h"
#include "host_headless/session.h"
#include "screen/kanji_font.h"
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
        {"no font comes before the usage",
         {"ruk"},
         false,
         true,
         "ERROR --- cannot open font.16 !!\n",
         255},
        {"no argument", {"ruk"}, true, true, "\nUSAGE: ruk [filename to open/create]\n", 1},
        {"invalid name printed as typed",
         {"ruk", "C:\\DOCS\\LETTER123.DOC"},
         true,
         true,
         "\nInvalid filename [C:\\DOCS\\LETTER123.DOC]\n",
         1},
        {"a slash separates directories: the base name is checked",
         {"ruk", "docs/LETTER123.DOC"},
         true,
         true,
         "\nInvalid filename [docs/LETTER123.DOC]\n",
         1},
        {"a name ending in a slash has an empty base name",
         {"ruk", "docs/"},
         true,
         true,
         "\nInvalid filename [docs/]\n",
         1},
        {"empty argument", {"ruk", ""}, true, true, "\nInvalid filename []\n", 1},
        {"argument too long for the path buffer",
         {"ruk", std::string(76, 'D') + "\\A.B"},
         true,
         true,
         "\nInvalid filename [" + std::string(76, 'D') + "\\A.B]\n",
         1},
        {"name checked before graphics mode",
         {"ruk", "X.Y.Z"},
         true,
         false,
         "\nInvalid filename [X.Y.Z]\n",
         1},
        {"control bytes are echoed as escapes",
         {"ruk", "\x1B]0;owned\x07\x1B[2J.TXT\x7F\xC2\x9B"},
         true,
         true,
         "\nInvalid filename [\\x1B]0;owned\\x07\\x1B[2J.TXT\\x7F\\xC2\\x9B]\n",
         1},
        {"a recovery name of an invalid name",
         {"ruk", "LETTER123.DOC.sav"},
         true,
         true,
         "\nInvalid filename [LETTER123.DOC.sav]\n",
         1},
        {"an encoding without a document",
         {"ruk", "--encoding=utf-8"},
         true,
         true,
         "\nUSAGE: ruk [filename to open/create]\n",
         1},
        {"an unknown encoding, before or after the document",
         {"ruk", "MEMO.TXT", "--encoding=latin\x1B"},
         true,
         true,
         "\nUnknown encoding [latin\\x1B]: --encoding=utf-8 or --encoding=shift-jis\n",
         1},
        {"an encoding without a name",
         {"ruk", "--encoding=", "MEMO.TXT"},
         true,
         true,
         "\nUnknown encoding []: --encoding=utf-8 or --encoding=shift-jis\n",
         1},
        {"the document after an encoding is checked",
         {"ruk", "--encoding=UTF8", "X.Y.Z"},
         true,
         true,
         "\nInvalid filename [X.Y.Z]\n",
         1},
        {"no graphics mode",
         {"ruk", "MEMO.TXT"},
         true,
         false,
         "This video card does not support CGA B/W mode.\n",
         1},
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

    // --help and --version need no data files and make no user folder.
    auto help = test::run_command(ruk + " --help EXTRA");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output, help_text());
    EXPECT_TRUE(help.output.starts_with("Usage: ruk FILE\n")) << help.output;
    EXPECT_NE(help.output.find("man ruk"), std::string::npos);
    auto version = test::run_command(ruk + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, RamFontBuild ? "ruk 1.10 (RAMFONT)\n" : "ruk 1.10\n");
    EXPECT_FALSE(fs::exists(fs::path(std::getenv("XDG_DATA_HOME")) / "ruk"));

    auto no_font = test::run_command(ruk + " MEMO.TXT");
    EXPECT_EQ(no_font.output, "ERROR --- cannot open font.16 !!\n");
    EXPECT_EQ(no_font.status, 255);

    dir.write("share/ruk/font/font.16", std::string(320, '\0'));
    test::write_dictionary(dir.path() / "share" / "ruk", test::tiny_dictionary());
    auto usage = test::run_command(ruk);
    EXPECT_EQ(usage.output, "\nUSAGE: ruk [filename to open/create]\n");
    EXPECT_EQ(usage.status, 1);

    auto invalid = test::run_command(ruk + " 'MY FILE.TXT'");
    EXPECT_EQ(invalid.output, "\nInvalid filename [MY FILE.TXT]\n");
    EXPECT_EQ(invalid.status, 1);
}

}  // namespace
}  // namespace ruk
