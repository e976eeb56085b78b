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
    // 320 bytes make ten records of 32, two bytes for each of the 16 scanlines. The headless
    // session takes the returned folder itself as its data root, so font/ and the dictionary lie
    // directly in it.
    dir.write("share/font/font.16", std::string(320, '\0'));
    test::write_dictionary(dir.path() / "share", test::tiny_dictionary());
    return dir.path() / "share";
}

// Some rows break two conditions at once, and the message shows which check comes first. The row
// without a font also has no argument, yet expects the font error and 255. X.Y.Z runs with
// graphics off, yet expects the message about its name. A change in the order of the checks
// therefore fails here even if each message stays the same.
TEST(Startup, MessagesAndStatusesInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool font;
        bool graphics;
        std::string console;
        int status;
        // The default lets a row leave out its last value, which then expects nothing on the
        // standard error, as the usage and graphics rows do.
        std::string errors = {};  // the reason on the standard error
    };
    // The bad names sit just past their limits. LETTER123 has nine characters where eight are
    // allowed, and 76 D's plus the four of \A.B make a path of 80 where 79 are allowed. A.B is a
    // valid name by itself, so only the length of the path can refuse that row.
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
         1,
         "ruk: C:\\DOCS\\LETTER123.DOC: a document's name is at most 8 characters, a dot and at "
         "most 3 (an 8.3 name)\n"},
        {"a slash separates directories: the base name is checked",
         {"ruk", "docs/LETTER123.DOC"},
         true,
         true,
         "\nInvalid filename [docs/LETTER123.DOC]\n",
         1,
         "ruk: docs/LETTER123.DOC: a document's name is at most 8 characters, a dot and at most 3 "
         "(an 8.3 name)\n"},
        {"a name ending in a slash has an empty base name",
         {"ruk", "docs/"},
         true,
         true,
         "\nInvalid filename [docs/]\n",
         1,
         "ruk: docs/: the path ends without a document's name (an 8.3 name such as MEMO.TXT)\n"},
        {"empty argument",
         {"ruk", ""},
         true,
         true,
         "\nInvalid filename []\n",
         1,
         "ruk: : the path ends without a document's name (an 8.3 name such as MEMO.TXT)\n"},
        {"argument too long for the path buffer",
         {"ruk", std::string(76, 'D') + "\\A.B"},
         true,
         true,
         "\nInvalid filename [" + std::string(76, 'D') + "\\A.B]\n",
         1,
         "ruk: " + std::string(76, 'D') + "\\A.B: the path is at most 79 characters\n"},
        {"name checked before graphics mode",
         {"ruk", "X.Y.Z"},
         true,
         false,
         "\nInvalid filename [X.Y.Z]\n",
         1,
         "ruk: X.Y.Z: a document's name has at most one dot (an 8.3 name)\n"},
        {"control bytes are echoed as escapes",
         {"ruk", "\x1B]0;owned\x07\x1B[2J.TXT\x7F\xC2\x9B"},
         true,
         true,
         "\nInvalid filename [\\x1B]0;owned\\x07\\x1B[2J.TXT\\x7F\\xC2\\x9B]\n",
         1,
         "ruk: \\x1B]0;owned\\x07\\x1B[2J.TXT\\x7F\\xC2\\x9B: a document's name holds only ASCII "
         "letters, digits and signs other than \"*+,/:;<=>?[\\]| (no spaces, no Japanese)\n"},
        {"a recovery name of an invalid name",
         {"ruk", "LETTER123.DOC.sav"},
         true,
         true,
         "\nInvalid filename [LETTER123.DOC.sav]\n",
         1,
         "ruk: LETTER123.DOC.sav: a document's name has at most one dot (an 8.3 name)\n"},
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
        // The folder "empty" is never created, so the session finds neither font nor dictionary
        // there.
        fs::path root = c.font ? minimal_data_root(dir) : dir.path() / "empty";
        HeadlessSession session(root);
        // This has to be set before run(), which makes the start-up checks.
        session.platform.graphics_available = c.graphics;
        // No keys are given because each row has to end during start-up, before the editor would
        // wait for one.
        SessionResult result = session.run(c.args, std::vector<KeyEvent>{});
        // The status is an optional that holds a value only if the program ended. The assertion
        // stops the test before the next line would dereference an empty one.
        ASSERT_TRUE(result.status.has_value());
        EXPECT_EQ(*result.status, c.status);
        EXPECT_EQ(session.platform.console(), c.console);
        // Without a font the standard error names the font file instead.
        if (c.font) {
            EXPECT_EQ(session.platform.errors(), c.errors);
        }
        // This holds for the refusals before graphics mode and for the failed switch alike: the
        // message must be left on a text display.
        EXPECT_FALSE(session.platform.in_graphics());
    }
}

// Options before anything else: -h and -V as their long forms, -- ends them,
// and an unknown one is refused rather than begun as a document.
TEST(Startup, OptionsAreReadLikeAnyLinuxProgram) {
    const std::string unknown = "ruk: unknown option ";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string console;
        std::string errors;
        std::string saved;  // the document saved in the working directory, if any
    };
    // The first of --help and --version decides, so "--version -h" prints the version. An option
    // is also recognised after the document's name, which is why "MEMO.TXT -x" is refused and
    // MEMO.TXT is not begun. After --, or with ./ in front, -x is an ordinary name. An encoding
    // without a document still ends in the usage message.
    const Case cases[] = {
        {{"ruk", "-h"}, 0, std::string(help_text()), "", ""},
        {{"ruk", "-V"}, 0, std::string(version_text()), "", ""},
        {{"ruk", "--help", "EXTRA"}, 0, std::string(help_text()), "", ""},
        {{"ruk", "--version", "-h"}, 0, std::string(version_text()), "", ""},
        {{"ruk", "-x"}, 1, "", unknown + "-x (for a document of that name: ruk ./-x)\n", ""},
        {{"ruk", "--helpx"},
         1,
         "",
         unknown + "--helpx (for a document of that name: ruk ./--helpx)\n",
         ""},
        {{"ruk", "MEMO.TXT", "-x"},
         1,
         "",
         unknown + "-x (for a document of that name: ruk ./-x)\n",
         ""},
        {{"ruk", "-"}, 1, "", unknown + "- (for a document of that name: ruk ./-)\n", ""},
        {{"ruk", "--"}, 1, "\nUSAGE: ruk [filename to open/create]\n", "", ""},
        {{"ruk", "--", "-x"}, 0, "", "", "-x"},
        {{"ruk", "./-x"}, 0, "", "", "-x"},
        {{"ruk", "--", "--help"}, 0, "", "", "--help"},
        {{"ruk", "--encoding=latin1\x1B", "MEMO.TXT"},
         1,
         "",
         "ruk: unknown encoding latin1\\x1B (--encoding=utf-8 or --encoding=shift-jis)\n",
         ""},
        {{"ruk", "MEMO.TXT", "--encoding="},
         1,
         "",
         "ruk: unknown encoding  (--encoding=utf-8 or --encoding=shift-jis)\n",
         ""},
        {{"ruk", "MEMO.TXT", "--encoding"},
         1,
         "",
         "ruk: --encoding needs a name: utf-8 or shift-jis\n",
         ""},
        {{"ruk", "--encoding=utf-8"}, 1, "\nUSAGE: ruk [filename to open/create]\n", "", ""},
        {{"ruk", "--encoding", "SJIS", "NEW.TXT"}, 0, "", "", "NEW.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // The workspace's folder becomes the current one, so relative names such as -x are created
        // in space.work(), where the checks below look.
        test::Workspace space;
        HeadlessSession session(space.root());
        // One script serves all rows: where a document opens, F2 and y save it and F3 leaves. Rows
        // refused at start-up end without needing these keys.
        SessionResult result = session.run(c.args, "F2 y F3");
        ASSERT_TRUE(result.status.has_value());
        EXPECT_EQ(*result.status, c.status);
        EXPECT_EQ(session.platform.console(), c.console);
        EXPECT_EQ(session.platform.errors(), c.errors);
        if (!c.saved.empty()) {
            EXPECT_TRUE(fs::is_regular_file(space.work() / c.saved));
        }
        // A directory iterator equals the default-constructed end iterator only when the folder is
        // empty. The folder must thus be empty exactly when the row names no saved document.
        EXPECT_EQ(fs::directory_iterator(space.work()) == fs::directory_iterator(), c.saved.empty())
            << "nothing else is begun";
    }
}

TEST(Startup, ExtraArgumentsAreIgnoredAndF3EndsNormally) {
    test::TempDir dir;
    HeadlessSession session(minimal_data_root(dir));
    // F3 alone is enough because nothing was typed. If the editor asked about saving, the script
    // would run out and the status would be missing.
    SessionResult result = session.run({"ruk", "NEW.TXT", "EXTRA", "MORE"}, "F3");
    ASSERT_TRUE(result.status.has_value());
    EXPECT_EQ(*result.status, 0);
    EXPECT_EQ(session.platform.console(), "");
    EXPECT_FALSE(session.platform.in_graphics()) << "the display is restored";
    // Twelve line ends and nothing else: each of the twelve text rows is empty.
    EXPECT_EQ(session.screen_text(), std::string(12, '\n')) << "and the screen is blank";
}

TEST(Startup, NewDocumentShowsItsNameAndTheBar) {
    RUK_REQUIRE_FONT();
    // The workspace makes its folder current and gives the old one back.
    test::Workspace space;
    HeadlessSession session(space.root());
    // With an empty script the session stops while the editor waits for its first key, so the
    // checks below see the opening screen, still in graphics mode.
    SessionResult result = session.run({"ruk", "MEMO.TXT"}, "");
    EXPECT_TRUE(result.script_exhausted);
    EXPECT_TRUE(session.platform.in_graphics());
    EXPECT_EQ(session.row_text(0), "◂");
    // Rows count from 0, so 11 is the last of the twelve, the status row.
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
    // The program is copied because it looks for its data beside its own folder, in share/ruk next
    // to bin. A copy in a fresh folder starts with no data, and the test adds it later.
    fs::copy_file(test::program(), bin / "ruk");
    std::string ruk = (bin / "ruk").string();

    // --help and --version need no data files and make no user folder.
    auto help = test::run_command(ruk + " --help EXTRA");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output, help_text());
    // The literal first line pins the wording, since a comparison with help_text() alone would
    // follow any change to it.
    EXPECT_TRUE(help.output.starts_with("Usage: ruk [--encoding=utf-8|shift-jis] [--] FILE\n"))
        << help.output;
    EXPECT_NE(help.output.find("man ruk"), std::string::npos);
    auto version = test::run_command(ruk + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, RamFontBuild ? "ruk 1.10 (RAMFONT)\n" : "ruk 1.10\n");
    // XDG_DATA_HOME must be set in the test's environment, because a path cannot be built from a
    // null pointer. The check stands before the runs that go beyond the options, so it speaks for
    // --help and --version only.
    EXPECT_FALSE(fs::exists(fs::path(std::getenv("XDG_DATA_HOME")) / "ruk"));

    auto no_font = test::run_command(ruk + " MEMO.TXT");
    EXPECT_EQ(no_font.output, "ERROR --- cannot open font.16 !!\n");
    EXPECT_EQ(no_font.status, 255);

    // From here on the font and dictionary exist, so the same program gets past the font error and
    // reaches the checks of its arguments.
    dir.write("share/ruk/font/font.16", std::string(320, '\0'));
    test::write_dictionary(dir.path() / "share" / "ruk", test::tiny_dictionary());
    auto usage = test::run_command(ruk);
    EXPECT_EQ(usage.output, "\nUSAGE: ruk [filename to open/create]\n");
    EXPECT_EQ(usage.status, 1);

    // The quotes keep the name one argument for the shell. Without them MY would be the document
    // and FILE.TXT an ignored extra. The space is what makes the name invalid.
    auto invalid = test::run_command(ruk + " 'MY FILE.TXT'");
    EXPECT_EQ(invalid.output, "\nInvalid filename [MY FILE.TXT]\n");
    EXPECT_EQ(invalid.status, 1);
}

}  // namespace
}  // namespace ruk
