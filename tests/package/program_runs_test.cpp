// The real program as a shell meets it: every way a start fails, with its
// message and exit status, and documents named by absolute, relative and
// backslash paths (and an empty one) opened, edited and saved in a terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host_terminal/tmux_harness.h"
#include "support/dictionary_files.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

// An installed tree of the program with the data the case wants.
struct ProgramTree {
    // The tree's root: bin and share/ruk lie side by side under it, and work is the folder the
    // program is started in.
    test::TempDir dir;
    fs::path program() const { return dir.path() / "bin" / "ruk"; }
    // A font of blank glyphs, or the real one where the screen is read.
    explicit ProgramTree(bool font = true, bool dictionary = true, bool real_font = false) {
        // The program runs from a copy, so that a font or dictionary the case leaves out is absent
        // from the tree around it.
        fs::create_directories(dir.path() / "bin");
        fs::create_directories(dir.path() / "work");
        fs::copy_file(test::program(), program());
        // Blank glyphs are enough to get past the font check: the case without a dictionary
        // reaches its own message with this font.
        if (font) dir.write("share/ruk/font/font.16", std::string(320, '\0'));
        // This needs font as well: the write above makes the font folder, and overwriting is
        // allowed because the blank file already stands there, where copy_file would otherwise
        // throw.
        if (real_font)
            fs::copy_file(test::data_root() / "font" / "font.16",
                          dir.path() / "share/ruk/font/font.16",
                          fs::copy_options::overwrite_existing);
        if (dictionary)
            test::write_dictionary(dir.path() / "share" / "ruk", test::tiny_dictionary());
    }
};

TEST(ProgramRuns, EveryFailureHasItsMessageAndStatus) {
    const std::string Usage = "Usage: ruk [--encoding=utf-8|shift-jis] [--] FILE\n";
    struct Case {
        const char* what;
        bool font, dictionary;
        // Pasted in unquoted, so a case can add 2>&1 to have a message on standard error captured.
        std::string arguments;  // as the shell is given them
        bool terminal;          // in a pseudo-terminal of 80x24
        std::string message;
        int status;
    };
    // The cases also fix the order of the checks. Help and version are answered with neither font
    // nor dictionary present, and a bad file name is reported without a terminal, ahead of the
    // missing display.
    const Case cases[] = {
        {"no font", false, true, "MEMO.TXT", false, "ERROR --- cannot open font.16 !!\n", 255},
        {"no dictionary", true, false, "MEMO.TXT", false, "ERROR --- cannot open JISYO.IDX !!\n",
         255},
        {"no document named", true, true, "", false, "\nUSAGE: ruk [filename to open/create]\n", 1},
        {"a base name that is no 8.3 name", true, true, "docs/LETTER123.DOC", false,
         "\nInvalid filename [docs/LETTER123.DOC]\n", 1},
        {"no display", true, true, "MEMO.TXT", false,
         "This video card does not support CGA B/W mode.\n", 1},
        {"a directory as the document", true, true, "DIR", true, "Illegal filename [DIR]", 1},
        {"a file over 16,000 bytes", true, true, "BIG.TXT", true,
         "File BIG.TXT is longer than 16000 bytes; ruk cannot open it.", 1},
        {"a UTF-8 file ruk cannot keep exactly", true, true, "SUN.TXT", true,
         "File SUN.TXT is not opened: line 1, column 3 holds \"☀\" (U+2600),", 1},
        {"an unknown encoding", true, true, "--encoding=latin1 MEMO.TXT 2>&1", false,
         "ruk: unknown encoding latin1 (--encoding=utf-8 or --encoding=shift-jis)\n", 1},
        {"a normal end: --help", false, false, "--help", false, Usage, 0},
        {"a normal end: -h", false, false, "-h", false, Usage, 0},
        {"a normal end: -V", false, false, "-V", false, "ruk 1.10", 0},
        {"an unknown option", true, true, "-x 2>&1", false,
         "ruk: unknown option -x (for a document of that name: ruk ./-x)\n", 1},
        {"a normal end: --version", false, false, "--version", false, "ruk 1.10", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramTree tree(c.font, c.dictionary);
        // DIR, BIG.TXT and SUN.TXT are made for every case, though just the case that names one
        // opens it. BIG.TXT is one byte over the limit, and the sun sign is the third character of
        // its line, hence column 3.
        fs::create_directories(tree.dir.path() / "work" / "DIR");
        tree.dir.write("work/BIG.TXT", std::string(16001, 'a'));
        tree.dir.write("work/SUN.TXT", "晴れ☀\n");
        const std::string run = test::shell_quote(tree.program().string()) + " " + c.arguments;
        // script gives the program a pseudo-terminal, and its -e passes the program's exit status
        // on. The size is set before exec puts ruk in the shell's place. A program that starts
        // after all and waits for keys is ended by timeout, so the case fails on its status
        // instead of hanging.
        const std::string command =
            "cd " + test::shell_quote((tree.dir.path() / "work").string()) + " && " +
            (c.terminal ? "timeout 20 script -qec " +
                              test::shell_quote("stty rows 24 cols 80; exec " + run) +
                              " /dev/null < /dev/null"
                        : run + " < /dev/null");
        test::CommandResult result = test::run_command(command);
        // In the case without a display this message is the expected one, so just terminal cases
        // skip on it. The skip returns from the whole test, leaving out the cases after it.
        if (c.terminal && result.output.find("This video card") != std::string::npos)
            GTEST_SKIP() << "this host has no terminal the program can use";
        EXPECT_EQ(result.status, c.status) << result.output;
        // Terminal output may hold screen control sequences around the message, and its line ends
        // arrive as CR LF. So the message is searched for, and those of the terminal cases contain
        // no newline.
        if (c.terminal) {
            EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        } else {
            // A normal end is held to its beginning alone, since more text may follow, as after
            // "ruk 1.10". A failure must print its message and nothing else.
            EXPECT_EQ(result.output.substr(0, c.message.size()), c.message);
            if (c.status != 0) {
                EXPECT_EQ(result.output, c.message);
            }
        }
    }
}

// Each document is opened (or begun), gets an x at its start in direct
// input, is saved with F2 and the program quits with status 0.
TEST(ProgramRuns, PathsAreOpenedAndSavedWhereTheySay) {
    RUK_REQUIRE_FONT();
    // Where RUK_REQUIRE_DATA is set, a missing tmux is a failure, so the test cannot drop out
    // unnoticed there.
    if (!test::TmuxPane::available()) {
        if (std::getenv("RUK_REQUIRE_DATA")) FAIL() << "tmux is missing";
        GTEST_SKIP() << "tmux not installed";
    }
    struct Case {
        const char* what;
        std::string argument;  // $T is the tree's folder
        fs::path file;         // under the tree's folder
        const char* before;    // nullptr: a new document
        std::string after;
    };
    // The backslash path is sub\\BS.TXT once C++ has read it; the shell takes one backslash away
    // and the program gets sub\BS.TXT.
    const Case cases[] = {
        {"an absolute path", "$T/docs/ABS.TXT", "docs/ABS.TXT", "old\r\n", "xold\r\n"},
        {"a relative path upwards, new", "../UP.TXT", "UP.TXT", nullptr, "x"},
        {"a backslash path", "sub\\\\BS.TXT", "work/sub/BS.TXT", "abc", "xabc"},
        {"a new document in a folder", "sub/NEW.TXT", "work/sub/NEW.TXT", nullptr, "x"},
        {"an empty file", "EMPTY.TXT", "work/EMPTY.TXT", "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramTree tree(true, true, true);
        fs::create_directories(tree.dir.path() / "docs");
        fs::create_directories(tree.dir.path() / "work" / "sub");
        // An empty string still makes a file, which is then opened; nullptr makes none, so the
        // document is new.
        if (c.before) tree.dir.write(c.file, c.before);
        std::string argument = c.argument;
        if (argument.starts_with("$T")) argument.replace(0, 2, tree.dir.path().string());
        const std::string base = c.file.filename().string();
        // The exit status goes to a file in the tree's root, one above work. The sleep keeps the
        // pane alive after the program has quit.
        const std::string command = test::shell_quote(tree.program().string()) + " " + argument +
                                    "; echo $? > ../status; exec sleep 600";
        test::TmuxPane pane(tree.dir.path() / "work", command);
        const std::string opened =
            "【" + base + (c.before ? "】を開きました" : "】新規ファイルです");
        // Each step waits for its sign on the screen or on disk before the next key is sent, so no
        // key arrives before the program is ready for it.
        ASSERT_TRUE(pane.wait_for([&] { return pane.line(11).find(opened) != std::string::npos; }))
            << pane.line(11);
        // Without F10 the x would go into a romaji composition instead of the text.
        pane.keys("F10");
        pane.text("x");
        pane.keys("F2");
        ASSERT_TRUE(
            pane.wait_for([&] { return pane.line(11).find("保存しますか") != std::string::npos; }));
        pane.keys("y");
        // The bytes after the x must be unchanged, CR LF included: old\r\n becomes xold\r\n.
        ASSERT_TRUE(pane.wait_for([&] { return tree.dir.read(c.file) == c.after; }))
            << tree.dir.read(c.file);
        pane.keys("F3");
        ASSERT_TRUE(pane.wait_for([&] { return tree.dir.read("status") == "0\n"; }))
            << tree.dir.read("status");
        // EMPTY.TXT belongs in work itself, so the check is left out for it. For ../UP.TXT, a
        // work/UP.TXT would mean that the folder part of the path was dropped.
        if (c.file.parent_path() != "work") {
            EXPECT_FALSE(fs::exists(tree.dir.path() / "work" / base))
                << "nothing lands in the working folder";
        }
    }
}

}  // namespace
}  // namespace ruk
