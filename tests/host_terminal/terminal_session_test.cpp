// The real program in a real terminal (tmux, 80x24): what the pane shows,
// where the cursor stands, the files written, and the terminal left as it
// was on every way out.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host_common/sjis_utf8.h"
#include "host_terminal/tmux_harness.h"
#include "support/dictionary_files.h"
#include "support/lock_holder.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

#define RUK_REQUIRE_TMUX()                                                    \
    do {                                                                      \
        RUK_REQUIRE_FONT();                                                   \
        if (!test::TmuxPane::available()) {                                   \
            if (std::getenv("RUK_REQUIRE_DATA")) FAIL() << "tmux is missing"; \
            GTEST_SKIP() << "tmux not installed";                             \
        }                                                                     \
    } while (0)

// The program on MEMO.TXT in a pane, with the terminal's settings recorded
// before it starts and after it ends, and its exit status. stty.after appears
// whole (renamed into place), so the test never reads it half written.
class TerminalSession : public ::testing::Test {
  protected:
    void start(const std::string& document = "MEMO.TXT") {
        // A home and data folder of the test's own, under its directory.
        std::string command =
            "export HOME=\"$PWD/home\" XDG_DATA_HOME=\"$PWD/data\"; stty -g > stty.before; " +
            test::shell_quote(test::program().string()) + " " + document +
            "; echo $? > status; stty -g > stty.part && mv stty.part stty.after; exec sleep 600";
        pane_ = std::make_unique<test::TmuxPane>(dir_.path(), command);
    }
    bool wait_for_end() const {
        return pane_->wait_for([&] { return fs::exists(dir_.path() / "stty.after"); });
    }
    std::string file(const std::string& name) const { return dir_.read(name); }
    void expect_terminal_restored() const {
        ASSERT_TRUE(wait_for_end()) << "the program did not end";
        EXPECT_EQ(file("stty.after"), file("stty.before")) << "terminal settings";
        EXPECT_FALSE(pane_->alternate_screen()) << "back on the normal screen";
    }

    test::TempDir dir_;
    std::unique_ptr<test::TmuxPane> pane_;
};

TEST_F(TerminalSession, OpenMoveSaveAndQuit) {
    RUK_REQUIRE_TMUX();
    dir_.write("MEMO.TXT", "abc\r\n\x82\xA0\x82\xA2x\r\n");
    start();
    ASSERT_TRUE(pane_->wait_for_line(1, " あいx◂")) << pane_->line(1);
    EXPECT_EQ(pane_->line(0), " abc◂");
    EXPECT_TRUE(pane_->alternate_screen());
    EXPECT_TRUE(pane_->wait_for_cursor(1, 0)) << "the cursor stands on the bar";
    pane_->keys("Down");
    EXPECT_TRUE(pane_->wait_for_cursor(1, 1));
    pane_->keys("Right");
    EXPECT_TRUE(pane_->wait_for_cursor(3, 1)) << "one full-width character is two columns";
    pane_->keys("F2");
    ASSERT_TRUE(pane_->wait_for(
        [&] { return pane_->line(11).find("テキストを保存しますか") != std::string::npos; }));
    pane_->keys("y");
    ASSERT_TRUE(pane_->wait_for_line(11, ""));
    EXPECT_EQ(file("MEMO.TXT"), "abc\r\n\x82\xA0\x82\xA2x\r\n");
    pane_->keys("F3");
    expect_terminal_restored();
    EXPECT_EQ(file("status"), "0\n");
}

// The program installed in a tree of the test's own and run by its name, as
// a user runs it: its data root (c:) is that tree's share/ruk and its own
// drive ("ru\\", the first two characters of "ruk") the user's data folder.
// A document typed as on either drive is the file of that Linux path,
// opened and saved there; the data files of the same name stay as they were.
TEST(TerminalProgram, DriveLikeNamesAreOpenedAndSavedWhereTyped) {
    RUK_REQUIRE_TMUX();
    test::TempDir dir;
    fs::create_directories(dir.path() / "bin");
    fs::copy_file(test::program(), dir.path() / "bin" / "ruk");
    fs::create_directories(dir.path() / "share" / "ruk" / "font");
    fs::copy_file(test::data_root() / "font" / "font.16",
                  dir.path() / "share" / "ruk" / "font" / "font.16");
    test::write_dictionary(dir.path() / "share" / "ruk", test::tiny_dictionary());
    const fs::path data_root_copy = dir.write("share/ruk/MEMO.TXT", "data root\r\n");
    const fs::path own_drive_copy = dir.write("data/ruk/MEMO.TXT", "own drive\r\n");
    struct Case {
        std::string typed;
        fs::path file;  // under the working directory
    };
    const Case cases[] = {
        {"c:MEMO.TXT", "c:MEMO.TXT"},
        {"ru\\MEMO.TXT", "ru/MEMO.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dir.write("work" / c.file, "typed\r\n");
        const std::string command =
            "export HOME=\"$PWD/home\" XDG_DATA_HOME=\"$PWD/data\" RUK_DISPLAY=terminal "
            "PATH=\"$PWD/bin:$PATH\"; cd work && ruk " +
            test::shell_quote(c.typed) + "; echo $? > ../status; exec sleep 600";
        fs::remove(dir.path() / "status");
        test::TmuxPane pane(dir.path(), command);
        ASSERT_TRUE(pane.wait_for_line(0, " typed◂")) << pane.line(0);
        EXPECT_EQ(pane.line(11), " 【MEMO.TXT】を開きました");
        pane.keys("F10");
        pane.text("new");
        ASSERT_TRUE(pane.wait_for_line(0, " newtyped◂"));
        pane.keys("F2");
        ASSERT_TRUE(pane.wait_for(
            [&] { return pane.line(11).find("テキストを保存しますか") != std::string::npos; }));
        pane.keys("y");
        ASSERT_TRUE(pane.wait_for_line(11, ""));
        pane.keys("F3");
        ASSERT_TRUE(pane.wait_for([&] { return fs::exists(dir.path() / "status"); }));
        EXPECT_EQ(dir.read("status"), "0\n");
        EXPECT_EQ(dir.read("work" / c.file), "newtyped\r\n");
        EXPECT_EQ(dir.read(data_root_copy), "data root\r\n");
        EXPECT_EQ(dir.read(own_drive_copy), "own drive\r\n");
    }
}

TEST_F(TerminalSession, TypedTextAndRomajiAreShownAndSaved) {
    RUK_REQUIRE_TMUX();
    start();
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    pane_->keys("F10");
    pane_->text("Hi ");
    pane_->keys("F10");
    pane_->text("kana");
    pane_->keys("Enter");
    ASSERT_TRUE(pane_->wait_for_line(0, " Hi かな◂")) << pane_->line(0);
    EXPECT_TRUE(pane_->wait_for_cursor(8, 0));
    ASSERT_TRUE(pane_->ask("F2", "保存しますか", "y")) << pane_->line(11);
    ASSERT_TRUE(pane_->wait_for([&] { return file("MEMO.TXT") == "Hi \x82\xA9\x82\xC8"; }))
        << file("MEMO.TXT");
    pane_->keys("F3");
    expect_terminal_restored();
}

// Pasted text and an input method's text go in as Shift-JIS, whatever the
// kana mode, after the open composition; bracketed paste ends with the
// program, so the shell after it reads a paste as plain text.
TEST_F(TerminalSession, PastedTextIsSavedAsShiftJis) {
    RUK_REQUIRE_TMUX();
    const std::string home = test::shell_quote(dir_.path().string());
    const std::string command = "HOME=" + home + " XDG_DATA_HOME=" + home + "/data " +
                                test::shell_quote(test::program().string()) +
                                " MEMO.TXT; head -n 1 | od -An -c > after-paste; exec sleep 600";
    pane_ = std::make_unique<test::TmuxPane>(dir_.path(), command);
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    pane_->text("ka");
    ASSERT_TRUE(pane_->wait_for([&] { return pane_->line(11).find("か＿") != std::string::npos; }));
    pane_->paste("日本語のテキスト hello\n\t〜ｶﾅ①é");
    ASSERT_TRUE(pane_->wait_for([&] {
        return pane_->line(11).find("〓にしました") != std::string::npos;
    })) << pane_->line(11);
    pane_->text("漢字");  // as an input method sends it: UTF-8 outside a paste
    ASSERT_TRUE(pane_->ask("F2", "保存しますか", "y")) << pane_->line(11);
    const std::string expected = utf8_to_sjis("か日本語のテキスト hello\r\n\t～ｶﾅ①〓漢字");
    ASSERT_TRUE(pane_->wait_for([&] { return file("MEMO.TXT") == expected; })) << file("MEMO.TXT");
    pane_->keys("F3");
    ASSERT_TRUE(pane_->wait_for([&] { return !pane_->alternate_screen(); }));
    pane_->paste("x\n");
    ASSERT_TRUE(pane_->wait_for(
        [&] { return fs::exists(dir_.path() / "after-paste") && !file("after-paste").empty(); }));
    EXPECT_EQ(file("after-paste").find("033"), std::string::npos) << file("after-paste");
}

// A terminal that lets a pasted end-of-paste marker through ends the paste
// there and types the rest as keys: F3, then n. The question F3 asks drops
// the n, which came before it; the text and the program stay.
TEST_F(TerminalSession, KeysAfterAPastedEndMarkerAnswerNoQuestion) {
    RUK_REQUIRE_TMUX();
    dir_.write("MEMO.TXT", "abc");
    start();
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    // ESC [200~ hello ESC [201~ ESC O R n ESC [201~, in one write.
    pane_->hex("1b 5b 32 30 30 7e 68 65 6c 6c 6f 1b 5b 32 30 31 7e 1b 4f 52 6e 1b 5b 32 30 31 7e");
    ASSERT_TRUE(pane_->wait_for([&] {
        return pane_->line(11).find("修正テキストを保存しますか") != std::string::npos;
    })) << pane_->line(11);
    EXPECT_EQ(pane_->line(0), " helloabc◂");
    pane_->keys("Escape");
    ASSERT_TRUE(pane_->wait_for_line(11, "")) << "Esc, not n, answered: " << pane_->line(11);
    ASSERT_TRUE(pane_->ask("F3", "保存しますか", "n"));
    expect_terminal_restored();
    EXPECT_EQ(file("MEMO.TXT"), "abc");
}

// Another program keeps the user's jisyo.dic (a copy made by learning in an
// earlier session) locked: Space waits for it with a word on the status row,
// and a signal that ends the program is acted on meanwhile, the changed text
// going to a recovery file within a second.
TEST_F(TerminalSession, ALockHeldElsewhereHoldsUpNeitherTheEditorNorASignal) {
    RUK_REQUIRE_TMUX();
    dir_.write("MEMO.TXT", "abc");
    const fs::path dic = dir_.path() / "data" / "ruk" / "dic" / "jisyo.dic";
    fs::create_directories(dic.parent_path());
    for (const char* name : {"jisyo.idx", "jisyo.dic"})
        fs::copy_file(test::data_root() / "dic" / name, dic.parent_path() / name);
    fs::permissions(dic, fs::perms::owner_read | fs::perms::owner_write);
    start();
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    pane_->keys("F10");
    pane_->text("x");
    pane_->keys("F10");
    ASSERT_TRUE(pane_->wait_for_line(0, " xabc◂")) << pane_->line(0);
    test::LockHolder holder(dic, test::LockHolder::Kind::exclusive);
    ASSERT_TRUE(holder.held());
    pane_->text("kanji");
    pane_->keys("Space");
    ASSERT_TRUE(pane_->wait_for([&] {
        return pane_->line(11).find("辞書が他で使用中です") != std::string::npos;
    })) << pane_->line(11);
    ASSERT_EQ(::kill(pane_->child_pid(), SIGTERM), 0);
    const auto written_by = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!fs::exists(dir_.path() / "MEMO.TXT.sav") &&
           std::chrono::steady_clock::now() < written_by)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(dir_.path() / "MEMO.TXT.sav")) << "no recovery file within a second";
    ASSERT_TRUE(pane_->wait_for([&] { return file("MEMO.TXT.sav") == "xabc"; }))
        << file("MEMO.TXT.sav");
    expect_terminal_restored();
    EXPECT_EQ(file("status"), "143\n") << "ended by SIGTERM";
}

TEST_F(TerminalSession, CtrlIInTheKittyFormShowsTheSizeAndTabDoesNot) {
    RUK_REQUIRE_TMUX();
    dir_.write("MEMO.TXT", "0123456789");
    start();
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    // Tab is text: the cursor moves to the next tab stop, no report.
    pane_->keys("Tab");
    ASSERT_TRUE(pane_->wait_for_cursor(9, 0));
    EXPECT_EQ(pane_->line(11).find("テキストサイズ"), std::string::npos) << pane_->line(11);
    pane_->hex("1b 5b 31 30 35 3b 35 75");  // CSI 105;5u
    EXPECT_TRUE(pane_->wait_for_line(11, " 【テキストサイズ = 11 : 0%】")) << pane_->line(11);
    ASSERT_TRUE(pane_->ask("F3", "保存しますか", "n")) << pane_->line(11);
    expect_terminal_restored();
}

// font.16 draws some characters alike: Greek and Cyrillic capitals and the
// full-width Latin ones, lines and bars, circles, the degree sign and the
// semi-voiced mark. The terminal shows each as the character the text
// holds, also after the text moved across the screen.
TEST_F(TerminalSession, LookAlikeCharactersShowAsThemselves) {
    RUK_REQUIRE_TMUX();
    const std::vector<std::string> lines = {
        "゜°〇○―─｜│ＡΑАＢΒВＥΕЕＨΗНＩΙＫΚＭΜ",
        "ＮΝＯΟОＰΡРＴΤТＸΧХＺΖａаｃсｅеｏоｐрΓГΦФ",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    dir_.write("MEMO.TXT", utf8_to_sjis(text));
    start();
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    // A character the terminal does not know the width of is followed by a
    // blank cell where it draws it one cell wide.
    auto shown = [&](int row) {
        std::string line = pane_->line(row);
        std::erase(line, ' ');
        return line;
    };
    for (int row = 0; row < 2; ++row)
        EXPECT_TRUE(pane_->wait_for([&] {
            return shown(row) == lines[static_cast<std::size_t>(row)] + "◂";
        })) << pane_->line(row);
    // A line inserted above moves both down a row.
    pane_->keys("Enter");
    for (int row = 1; row < 3; ++row)
        EXPECT_TRUE(pane_->wait_for([&] {
            return shown(row) == lines[static_cast<std::size_t>(row - 1)] + "◂";
        })) << pane_->line(row);
    ASSERT_TRUE(pane_->ask("F3", "保存しますか", "n")) << pane_->line(11);
    expect_terminal_restored();
}

TEST_F(TerminalSession, UndoRedoAndDeleteKeys) {
    RUK_REQUIRE_TMUX();
    dir_.write("MEMO.TXT", "abc");
    start();
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    pane_->keys("F10");
    pane_->text("xy");
    ASSERT_TRUE(pane_->wait_for_line(0, " xyabc◂"));
    pane_->hex("1a");  // Ctrl+Z: the typing is taken back, the program not suspended
    ASSERT_TRUE(pane_->wait_for_line(0, " abc◂")) << pane_->line(0);
    EXPECT_TRUE(pane_->wait_for_cursor(1, 0));
    pane_->hex("19");  // Ctrl+Y
    ASSERT_TRUE(pane_->wait_for_line(0, " xyabc◂")) << pane_->line(0);
    pane_->keys("DC");  // Delete, sent as ESC [3~
    ASSERT_TRUE(pane_->wait_for_line(0, " xybc◂")) << pane_->line(0);
    pane_->hex("1b 5b 31 32 32 3b 35 75");  // kitty Ctrl+Z
    ASSERT_TRUE(pane_->wait_for_line(0, " xyabc◂")) << pane_->line(0);
    pane_->hex("1b 5b 31 32 32 3b 36 75");  // kitty Ctrl+Shift+Z: redo
    ASSERT_TRUE(pane_->wait_for_line(0, " xybc◂")) << pane_->line(0);
    ASSERT_TRUE(pane_->ask("F2", "保存しますか", "y")) << pane_->line(11);
    ASSERT_TRUE(pane_->wait_for([&] { return file("MEMO.TXT") == "xybc"; })) << file("MEMO.TXT");
    pane_->keys("F3");
    expect_terminal_restored();
}

// What a writer does: Ctrl+F kaigi Space Enter lands on 会議 beside bytes
// that look like it, F5 and Shift+F5 (in xterm's form) go on and back,
// Ctrl+R makes every 田中 佐藤, the file is saved, and one Ctrl+Z takes the
// replace back.
TEST_F(TerminalSession, SearchAndReplaceJapaneseAndSave) {
    RUK_REQUIRE_TMUX();
    // ソ and 表 end in the byte of a backslash, 〜 in that of a backquote.
    const std::string document =
        utf8_to_sjis("議事録：ソ表と会議\r\n田中さん、田中さん。〜会議\r\n");
    dir_.write("MEMO.TXT", document);
    start();
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    const auto status_shows = [&](const std::string& text) {
        return pane_->wait_for([&] { return pane_->line(11).find(text) != std::string::npos; });
    };
    pane_->hex("06");  // Ctrl+F
    ASSERT_TRUE(status_shows("検索：＿")) << pane_->line(11);
    pane_->text("kaigi");
    ASSERT_TRUE(status_shows("検索：かいぎ＿")) << pane_->line(11);
    pane_->keys("Space");
    ASSERT_TRUE(status_shows("検索：会議＿")) << pane_->line(11);
    pane_->keys("Enter Enter");
    EXPECT_TRUE(pane_->wait_for_cursor(15, 0)) << "on 会議 after seven characters";
    pane_->keys("F5");
    EXPECT_TRUE(pane_->wait_for_cursor(23, 1)) << "on the next 会議, after 〜";
    pane_->hex("1b 5b 31 35 3b 32 7e");  // Shift+F5, CSI 15;2~
    EXPECT_TRUE(pane_->wait_for_cursor(15, 0)) << "back on the first";
    pane_->keys("C-t");
    pane_->hex("12");  // Ctrl+R
    ASSERT_TRUE(status_shows("置換：＿（会議）")) << pane_->line(11);
    pane_->text("tanaka");
    pane_->keys("Space Enter Enter");
    ASSERT_TRUE(status_shows("置換後：＿")) << pane_->line(11);
    pane_->text("satou");
    ASSERT_TRUE(status_shows("置換後：さとう＿")) << pane_->line(11);
    // Space offers the candidates of さとう, one after another, until 佐藤.
    std::string shown = pane_->line(11);
    for (int offered = 0; offered < 8 && shown.find("佐藤") == std::string::npos; ++offered) {
        pane_->keys("Space");
        ASSERT_TRUE(pane_->wait_for([&] { return pane_->line(11) != shown; })) << shown;
        shown = pane_->line(11);
    }
    ASSERT_TRUE(status_shows("置換後：佐藤＿")) << pane_->line(11);
    pane_->keys("Enter Enter");
    ASSERT_TRUE(status_shows("置換しますか？（y/n/a/Esc）")) << pane_->line(11);
    EXPECT_TRUE(pane_->wait_for_cursor(1, 1)) << "on the first 田中";
    pane_->keys("a");
    ASSERT_TRUE(status_shows("2件置換しました")) << pane_->line(11);
    EXPECT_TRUE(pane_->wait_for_line(1, " 佐藤さん、佐藤さん。～会議◂")) << pane_->line(1);
    pane_->keys("F2");
    ASSERT_TRUE(status_shows("テキストを保存しますか")) << pane_->line(11);
    pane_->keys("y");
    const std::string replaced =
        utf8_to_sjis("議事録：ソ表と会議\r\n佐藤さん、佐藤さん。〜会議\r\n");
    ASSERT_TRUE(pane_->wait_for([&] { return file("MEMO.TXT") == replaced; }));
    pane_->hex("1a");  // Ctrl+Z
    EXPECT_TRUE(pane_->wait_for_line(1, " 田中さん、田中さん。～会議◂")) << pane_->line(1);
    pane_->keys("F3");
    ASSERT_TRUE(status_shows("修正テキストを保存しますか")) << pane_->line(11);
    pane_->keys("n");
    expect_terminal_restored();
    EXPECT_EQ(file("MEMO.TXT"), replaced) << "the undone replace was not saved";
}

// Every signal that ends the program from outside saves the changed text
// under a new recovery name, with the document's permissions; the standard
// error says where. Each run here keeps the earlier runs' files, and the
// start of the next run names the latest on the status row.
TEST_F(TerminalSession, EndingSignalsWithUnsavedChangesLeaveRecoveryFiles) {
    RUK_REQUIRE_TMUX();
    dir_.write("MEMO.TXT", "old\r\n");
    ASSERT_EQ(chmod((dir_.path() / "MEMO.TXT").c_str(), 0600), 0);
    struct Case {
        int signal_number;
        const char* recovery;
        const char* notice;  // the end of the status row at the start
    };
    const Case cases[] = {
        {SIGHUP, "MEMO.TXT.sav", "】を開きました"},
        {SIGHUP, "MEMO.TXT.2.sav", "】を開きました。復元ファイル：MEMO.TXT.sav"},
        {SIGTERM, "MEMO.TXT.3.sav", "】を開きました。復元ファイル：MEMO.TXT.2.sav"},
        {SIGINT, "MEMO.TXT.4.sav", "】を開きました。復元ファイル：MEMO.TXT.3.sav"},
        {SIGQUIT, "MEMO.TXT.5.sav", "】を開きました。復元ファイル：MEMO.TXT.4.sav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recovery);
        fs::remove(dir_.path() / "stty.after");
        start();
        ASSERT_TRUE(pane_->wait_for_line(11, std::string(" 【MEMO.TXT") + c.notice))
            << pane_->line(11);
        pane_->keys("F10");
        const std::string typed = std::to_string(c.signal_number) + " ";
        pane_->text(typed);
        ASSERT_TRUE(pane_->wait_for_line(0, " " + typed + "old◂"));
        ::kill(pane_->child_pid(), c.signal_number);
        expect_terminal_restored();
        EXPECT_EQ(file(c.recovery), typed + "old\r\n");
        struct stat st {};
        ASSERT_EQ(stat((dir_.path() / c.recovery).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        auto lines = pane_->lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            std::string("ruk: the unsaved text was written to ") + c.recovery),
                  lines.end());
        pane_.reset();
    }
    EXPECT_EQ(file("MEMO.TXT"), "old\r\n") << "the document is untouched";
    EXPECT_EQ(file("MEMO.TXT.sav"), "1 old\r\n") << "the first hang-up's text is kept";
}

// Start notices that do not fit on the status row together: those that fit
// come first, each whole, and the key that asks for the rest is not typed.
TEST_F(TerminalSession, StartNoticesThatDoNotFitTogetherFollowAfterAKey) {
    RUK_REQUIRE_TMUX();
    dir_.write("MEMO.TXT", "old\r\n");
    dir_.write("MEMO.TXT.sav", "older\r\n");
    dir_.write("data/ruk/dic/user.dic", utf8_to_sjis("かく /画/\r\nかく 各\r\n"));
    start();
    ASSERT_TRUE(pane_->wait_for_line(
        11, " 【MEMO.TXT】を開きました。復元ファイル：MEMO.TXT.sav(Press a key)"))
        << pane_->line(11);
    pane_->keys("x");
    ASSERT_TRUE(pane_->wait_for_line(11, " user.dic 2行目が辞書の形式でないため使いません"))
        << pane_->line(11);
    pane_->keys("F10");
    pane_->text("a");
    ASSERT_TRUE(pane_->wait_for_line(0, " aold◂")) << pane_->line(0);
    ASSERT_TRUE(pane_->ask("F3", "修正テキストを保存しますか", "n")) << pane_->line(11);
    expect_terminal_restored();
    EXPECT_EQ(file("MEMO.TXT"), "old\r\n");
}

// A new document's recovery file is the user's alone.
TEST_F(TerminalSession, LostTerminalSavesANewDocumentForTheUserAlone) {
    RUK_REQUIRE_TMUX();
    start("NEW.TXT");
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    pane_->keys("F10");
    pane_->text("lost");
    ASSERT_TRUE(pane_->wait_for_line(0, " lost◂"));
    // The terminal goes: its pane is killed, as when a window is closed.
    const int pid = pane_->child_pid();
    pane_.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::kill(pid, 0) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(::kill(pid, 0), 0) << "the program did not end";
    EXPECT_EQ(file("NEW.TXT.sav"), "lost");
    struct stat st {};
    ASSERT_EQ(stat((dir_.path() / "NEW.TXT.sav").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(dir_.path() / "NEW.TXT"));
}

TEST_F(TerminalSession, HangUpWithoutChangesWritesNothing) {
    RUK_REQUIRE_TMUX();
    dir_.write("MEMO.TXT", "old\r\n");
    start();
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    ::kill(pane_->child_pid(), SIGHUP);
    expect_terminal_restored();
    EXPECT_FALSE(fs::exists(dir_.path() / "MEMO.TXT.sav"));
    EXPECT_EQ(file("status"), std::to_string(128 + SIGHUP) + "\n");
}

TEST_F(TerminalSession, TerminationAndCrashesRestoreTheTerminal) {
    RUK_REQUIRE_TMUX();
    for (int signal_number : {SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(signal_number);
        fs::remove(dir_.path() / "stty.after");
        start();
        ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
        ASSERT_TRUE(pane_->alternate_screen());
        ::kill(pane_->child_pid(), signal_number);
        expect_terminal_restored();
        EXPECT_NE(file("status"), "0\n");
        pane_.reset();
    }
}

TEST_F(TerminalSession, FatalMessageIsPrintedOnTheRestoredScreen) {
    RUK_REQUIRE_TMUX();
    // A directory by the document's name exists but cannot be read: the
    // program ends after taking the terminal.
    fs::create_directory(dir_.path() / "MEMO.TXT");
    start();
    expect_terminal_restored();
    EXPECT_EQ(file("status"), "1\n");
    auto lines = pane_->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Illegal filename [MEMO.TXT]"), lines.end())
        << "the message stands on the normal screen";
}

// A memo as any Linux tool writes it: UTF-8 with LF line ends and the
// wave dash as U+301C. Edited in Japanese and saved, it is UTF-8 again with
// only the change in it.
TEST_F(TerminalSession, AUtf8MemoIsEditedAndSavedAsUtf8) {
    RUK_REQUIRE_TMUX();
    dir_.write("notes.txt", "メモ\n10〜12時\n");
    start("notes.txt");
    ASSERT_TRUE(pane_->wait_for_line(11, " 【notes.txt】を開きました（UTF-8）")) << pane_->line(11);
    EXPECT_EQ(pane_->line(0), " メモ◂");
    EXPECT_EQ(pane_->line(1), " 10～12時◂");
    pane_->text("nikki");
    pane_->keys("Enter");
    ASSERT_TRUE(pane_->wait_for_line(0, " にっきメモ◂")) << pane_->line(0);
    pane_->keys("F2");
    ASSERT_TRUE(pane_->wait_for(
        [&] { return pane_->line(11).find("テキストを保存しますか") != std::string::npos; }));
    pane_->keys("y");
    ASSERT_TRUE(pane_->wait_for([&] { return file("notes.txt") == "にっきメモ\n10〜12時\n"; }))
        << file("notes.txt");
    pane_->keys("F3");
    expect_terminal_restored();
    EXPECT_EQ(file("status"), "0\n");
}

// A file ruk cannot keep exactly is not opened: the message says which
// character and where, on the restored screen; the file is untouched.
TEST_F(TerminalSession, AUtf8FileThatWouldChangeIsRefusedBeforeAnything) {
    RUK_REQUIRE_TMUX();
    dir_.write("notes.txt", "メモ\n晴れ☀️\n");
    start("notes.txt");
    expect_terminal_restored();
    EXPECT_EQ(file("status"), "1\n");
    auto lines = pane_->lines();
    const auto first =
        std::find(lines.begin(), lines.end(),
                  "File notes.txt is not opened: line 2, column 3 holds \"☀\" (U+2600),");
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(*std::next(first), "which has no Shift-JIS form.");
    EXPECT_EQ(file("notes.txt"), "メモ\n晴れ☀️\n");
}

TEST_F(TerminalSession, SmallTerminalShowsANoticeUntilResized) {
    RUK_REQUIRE_TMUX();
    dir_.write("MEMO.TXT", "abc");
    start();
    ASSERT_TRUE(pane_->wait_for_line(0, " abc◂"));
    pane_->resize(60, 10);
    EXPECT_TRUE(pane_->wait_for([&] { return pane_->line(0).find("80x12") != std::string::npos; }))
        << pane_->line(0);
    pane_->resize(80, 24);
    EXPECT_TRUE(pane_->wait_for_line(0, " abc◂")) << pane_->line(0);
    EXPECT_TRUE(pane_->wait_for_cursor(1, 0));
    pane_->keys("F3");
    expect_terminal_restored();
}

// A word the dictionary lacks, registered with F6 as a writer would: スマホ
// for すまほ goes into user.dic in the user's data folder, comes first when
// すまほ is converted again, and in the next session too.
TEST_F(TerminalSession, ARegisteredWordIsOfferedFirstFromThenOn) {
    RUK_REQUIRE_TMUX();
    start();
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    pane_->text("sumaho");
    pane_->keys("F6");
    ASSERT_TRUE(pane_->wait_for_line(11, " 【すまほ】登録：＿")) << pane_->line(11);
    pane_->text("sumaho");
    pane_->keys("F7 Enter");
    ASSERT_TRUE(pane_->wait_for_line(11, " 【すまほ】登録：スマホ＿")) << pane_->line(11);
    pane_->keys("Enter");
    ASSERT_TRUE(pane_->wait_for_line(0, " スマホ◂")) << pane_->line(0);
    pane_->text("sumaho");
    pane_->keys("Space");
    ASSERT_TRUE(pane_->wait_for_line(11, " スマホ＿")) << pane_->line(11);
    pane_->keys("Enter");
    ASSERT_TRUE(pane_->ask("F2", "保存しますか", "y")) << pane_->line(11);
    const std::string word = utf8_to_sjis("スマホ");
    ASSERT_TRUE(pane_->wait_for([&] { return file("MEMO.TXT") == word + word; }));
    EXPECT_EQ(file("data/ruk/dic/user.dic"), utf8_to_sjis("すまほ /スマホ/\r\n"));
    pane_->keys("F3");
    expect_terminal_restored();

    fs::remove(dir_.path() / "stty.after");
    start("NEXT.TXT");
    ASSERT_TRUE(pane_->wait_for_cursor(1, 0));
    pane_->text("sumaho");
    pane_->keys("Space");
    EXPECT_TRUE(pane_->wait_for_line(11, " スマホ＿")) << pane_->line(11);
    pane_->keys("Enter");
    ASSERT_TRUE(pane_->wait_for_line(0, " スマホ◂")) << pane_->line(0);
    pane_->keys("F3");
    ASSERT_TRUE(pane_->wait_for(
        [&] { return pane_->line(11).find("修正テキストを保存しますか") != std::string::npos; }));
    pane_->keys("n");
    expect_terminal_restored();
}

TEST(TerminalProgram, WithoutATerminalItPrintsTheAdapterMessage) {
    RUK_REQUIRE_FONT();
    test::TempDir dir;
    auto result =
        test::run_command("cd " + test::shell_quote(dir.path().string()) + " && " +
                          test::shell_quote(test::program().string()) + " MEMO.TXT < /dev/null");
    EXPECT_EQ(result.output, "This video card does not support CGA B/W mode.\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(fs::exists(dir.path() / "MEMO.TXT"));
}

}  // namespace
}  // namespace ruk
