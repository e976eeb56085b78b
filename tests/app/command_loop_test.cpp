// The command loop: the binding table, the F2 and F3 questions, the mode
// switches and the size report, driven end to end with key scripts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/key_bindings.h"
#include "app/text_size.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/key_script.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

const std::string SavePrompt = "テキストを保存しますか？（y/n/Esc）";
const std::string QuitPrompt = "修正テキストを保存しますか？（y/n/Esc）";
// The status row at the first wait, once the file is loaded.
const std::string Opened = "【A.TXT】を開きました";

// Gives 0 when the file cannot be examined. A save that renames a new file over the old one
// changes the inode, which shows the save even when the bytes are the same.
ino_t inode_of(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(KeyBindings, BothCodesMustMatch) {
    struct Case {
        KeyEvent key;
        Command command;
    };
    const Case bound[] = {
        {keys::F1, Command::help},
        {keys::F2, Command::save},
        {keys::F3, Command::quit},
        {keys::F10, Command::toggle_kana},
        {keys::F4, Command::toggle_learning},
        {keys::Left, Command::cursor_left},
        {keys::Right, Command::cursor_right},
        {keys::Up, Command::line_up},
        {keys::Down, Command::line_down},
        {keys::PageUp, Command::page_up},
        {keys::PageDown, Command::page_down},
        {keys::Home, Command::line_home},
        {keys::End, Command::line_end},
        {ctrl_key('e'), Command::text_end},
        {ctrl_key('t'), Command::text_top},
        {ctrl_key('c'), Command::copy_line},
        {ctrl_key('d'), Command::cut_line},
        {ctrl_key('v'), Command::paste_line},
        {KeyEvent{0x09, 0x17}, Command::text_size},
        {keys::Delete, Command::delete_char},
        {ctrl_key('z'), Command::undo},
        {ctrl_key('y'), Command::redo},
        {keys::Paste, Command::paste_text},
        {ctrl_key('f'), Command::search},
        {keys::F5, Command::search_forward},
        {keys::ShiftF5, Command::search_backward},
        {ctrl_key('r'), Command::replace},
    };
    // Equal sizes make a binding added to the table without a case here fail the test.
    EXPECT_EQ(key_bindings().size(), std::size(bound));
    for (const Case& c : bound) {
        SCOPED_TRACE(testing::Message()
                     << "ascii " << int(c.key.ascii) << " scan " << int(c.key.scan));
        EXPECT_EQ(find_binding(c.key), c.command);
        // Both lookups need a bound key whose scan code is not 0 and whose character code is not
        // 0x61; otherwise they would find the key itself.
        EXPECT_EQ(find_binding(KeyEvent{c.key.ascii, 0x00}), std::nullopt) << "another scan code";
        EXPECT_EQ(find_binding(KeyEvent{0x61, c.key.scan}), std::nullopt)
            << "another character code";
    }
    // These must stay out of the table so that the loop can pass them on or ignore them. Tab has
    // the character code 0x09 of the text size binding, so only the scan code tells the two apart.
    const KeyEvent unbound[] = {keys::Tab,        keys::ShiftTab, keys::Enter,   keys::Backspace,
                                keys::Esc,        keys::F6,       keys::F7,      keys::F8,
                                keys::F9,         keys::Insert,   ctrl_key('h'), ctrl_key('m'),
                                key_for_char('e')};
    for (KeyEvent key : unbound)
        EXPECT_EQ(find_binding(key), std::nullopt) << int(key.ascii) << "/" << int(key.scan);
}

// One session on A.TXT ("abc"), ModifiedFlag set at the first wait when asked.
struct DocumentRun {
    SessionResult result;
    test::WaitLog log;
    // Judged by the inode, so saving an unchanged text counts as well.
    bool rewritten;
    std::string bytes;
};

DocumentRun run_on_document(const std::string& keys, bool modified) {
    test::Workspace space;
    fs::path file = space.write("A.TXT", "abc");
    // Taken before the session starts, as the state to compare with afterwards.
    ino_t before = inode_of(file);
    DocumentRun run;
    // Wait 0 comes after the load, which clears the flag, and before the first key is handled. The
    // flag alone is set; the text stays "abc".
    if (modified) run.log.modify_at_wait = 0;
    HeadlessSession session(space.root());
    // Attached before the run, or the first wait would be missing from the log.
    run.log.attach(session);
    run.result = session.run({"ruk", "A.TXT"}, keys);
    run.rewritten = inode_of(file) != before;
    run.bytes = space.read(file);
    return run;
}

TEST(Prompts, AnswersAndIgnoredKeys) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        bool modified;
        std::string keys;
        std::vector<std::string> status;  // at each wait after the first
        // False when the keys ran out with the editor still waiting.
        bool ended;
        bool rewritten;
    };
    // Each key that leaves the editor running adds one status row. In "F3 Esc F3 N" the first
    // three keys give the question, a blank row and the question again; N ends the program and
    // adds none. A key that is no answer leaves the question standing, so its text is repeated.
    const Case cases[] = {
        {"F3 on an unchanged text ends at once", false, "F3", {}, true, false},
        {"F3 after a change, Esc, then F3 and N",
         true,
         "F3 Esc F3 N",
         {QuitPrompt, "", QuitPrompt},
         true,
         false},
        {"F3 and n", true, "F3 n", {QuitPrompt}, true, false},
        {"F3 and Y saves and ends", true, "F3 Y", {QuitPrompt}, true, true},
        {"arrows and letters at the quit prompt",
         true,
         "F3 Up Left a Y",
         {QuitPrompt, QuitPrompt, QuitPrompt, QuitPrompt},
         true,
         true},
        {"F2 and Esc", false, "F2 Esc", {SavePrompt, ""}, false, false},
        {"F2 and n", true, "F2 n", {SavePrompt, ""}, false, false},
        {"F2 and N", false, "F2 N", {SavePrompt, ""}, false, false},
        {"F2 and y on an unchanged text", false, "F2 y", {SavePrompt, ""}, false, true},
        {"arrows and letters at the save prompt",
         false,
         "F2 Down Right x Enter y F3",
         {SavePrompt, SavePrompt, SavePrompt, SavePrompt, SavePrompt, ""},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentRun run = run_on_document(c.keys, c.modified);
        ASSERT_FALSE(run.log.status.empty());
        EXPECT_EQ(run.log.status[0], Opened);
        // The open message was checked above; what remains lines up with the keys.
        std::vector<std::string> after(run.log.status.begin() + 1, run.log.status.end());
        EXPECT_EQ(after, c.status);
        EXPECT_EQ(run.result.status.has_value(), c.ended);
        // The status is empty while the session still runs, so it is read only for a case that
        // ends.
        if (c.ended) {
            EXPECT_EQ(*run.result.status, 0);
        }
        EXPECT_EQ(run.rewritten, c.rewritten);
        // Holds for saved cases too, since the flag was set without an edit.
        EXPECT_EQ(run.bytes, "abc");
    }
}

TEST(Prompts, EscKeepsTheChangedText) {
    DocumentRun run = run_on_document("F3 Esc", true);
    EXPECT_TRUE(run.result.script_exhausted);
    // Three waits: after opening, at the question and after Esc.
    EXPECT_EQ(run.log.modified, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(run.rewritten);
}

TEST(Prompts, EveryAnswerIsReadBetweenTwoFlushes) {
    test::Workspace space;
    space.write("A.TXT", "abc");
    HeadlessSession session(space.root());
    // Up, q and y answer the save prompt, Space ends the help page; the
    // command loop's own reads of F2 and F1 do not flush.
    SessionResult result = session.run({"ruk", "A.TXT"}, "F2 Up q y F1 Space");
    EXPECT_TRUE(result.script_exhausted);
    // Four answers (Up, q, y and Space) with two flushes each make 8.
    EXPECT_EQ(session.platform.flushes(), 8);
}

// Keys that came all at once (a fast typist, a paste, a terminal that lets
// a paste's end marker through and so types the rest of it): none of them
// answers a question shown after they came, nor is a key that came with an
// answer used afterwards.
TEST(Prompts, KeysTypedAheadAnswerNoQuestion) {
    // As long as a document may be, so one more character is refused with a message that waits for
    // a key.
    const std::string full(16000, 'z');
    struct Case {
        const char* what;
        std::string document;
        std::string before;    // keys typed one at a time
        std::string together;  // then these, all at once
        std::string after;     // then these, one at a time
        bool ended;
        std::string text;  // the text afterwards
        int offset;        // of the cursor
        std::string file;  // A.TXT afterwards
    };
    // F10 turns kana input off, so x goes in directly. In the first case F3 asks, the n that came
    // with it is dropped, and Esc returns to the text; had n counted, the session would have
    // ended. In the full text y is dropped and Left only answers the message, leaving the cursor
    // at 16000. When q answers the message, w is dropped and Left is free to move to 15999. The
    // last case shows that an n typed after the question does end the session.
    const Case cases[] = {
        {"F3 and n", "abc", "F10 x", "F3 n", "Esc", false, "xabc", 1, "abc"},
        {"F2 and y", "abc", "F10 x", "F2 y", "n", false, "xabc", 1, "abc"},
        {"a paste, then F3 and n", "abc", "", "Paste F3 n", "Esc", false, "helloabc", 5, "abc"},
        {"a key past the limit and one after it", full, "F10 C-e", "x y", "Left", false, full,
         16000, full},
        {"the limit message's answer and a key after it", full, "F10 C-e x", "q w", "Left", false,
         full, 15999, full},
        {"an answer after the question", "abc", "F10 x F3", "", "n", true, "xabc", 1, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        fs::path file = space.write("A.TXT", c.document);
        HeadlessSession session(space.root());
        // The three groups are queued in order before the run, whose own script is therefore
        // empty.
        session.platform.push_keys(*parse_key_script(c.before));
        session.platform.push_keys_together(*parse_key_script(c.together));
        session.platform.push_keys(*parse_key_script(c.after));
        // Queued for every case, but only the Paste key brings it into the text.
        session.platform.queue_pasted_text(PastedText{{'h', 'e', 'l', 'l', 'o'}, 0, false});
        SessionResult result = session.run({"ruk", "A.TXT"}, "");
        EXPECT_EQ(result.status.has_value(), c.ended);
        const TextModel& text = session.editor.text;
        // Compared as a bool, so that a mismatch does not print 16,000 characters.
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(text.bytes()),
                                static_cast<std::size_t>(text.document_length())) == c.text);
        EXPECT_EQ(text.cursor.offset, c.offset);
        EXPECT_TRUE(space.read(file) == c.file);
        // Dropped keys must be gone as well, not left over for a later read.
        EXPECT_EQ(session.platform.keys_left(), 0u);
    }
}

TEST(Modes, SwitchesShowTheNewState) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    test::WaitLog log;
    HeadlessSession session(space.root());
    log.attach(session);
    session.run({"ruk", "NEW.TXT"}, "F10 F4 F10 F4");
    // The open message, then one row for each of the four keys.
    EXPECT_EQ(log.status,
              (std::vector<std::string>{"【NEW.TXT】新規ファイルです", "【直接】",
                                        "【辞書学習OFF】", "【かな】", "【辞書学習ON】"}));
    // Both modes start on, and two switches bring each back.
    EXPECT_TRUE(session.editor.flags.kana_mode);
    EXPECT_TRUE(session.editor.flags.learning_mode);
    // A mode switch is no change of the text, so quitting would not ask.
    EXPECT_FALSE(session.editor.text.modified);
}

TEST(Modes, KeysWithoutAMeaningChangeNothing) {
    test::Workspace space;
    space.write("A.TXT", "abc\r\ndef");
    test::WaitLog log;
    HeadlessSession session(space.root());
    log.attach(session);
    session.run({"ruk", "A.TXT"}, "F6 F7 F8 F9 Esc Ins S-Tab M-x C-b");
    // One wait after opening and one after each of the nine keys.
    ASSERT_EQ(log.screens.size(), 10u);
    // Starts at 1 because screen 0 is the one the others are compared with.
    for (std::size_t i = 1; i < log.screens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.screens[i], log.screens[0]);
        EXPECT_FALSE(log.modified[i]);
    }
}

TEST(TextSize, ReportBytes) {
    // Half-width " = ", " : " and "%" between the full-width brackets.
    const std::string expected =
        "\x81\x79" + utf8_to_sjis("テキストサイズ") + " = 1234 : 7%\x81\x7A";
    // The argument counts the two bytes of the end marker, the report does not: 1236 gives 1234.
    // The percentage fits 1236 * 100 / 16000 = 7.7, cut to 7.
    EXPECT_EQ(text_size_report(1236), expected);
}

TEST(TextSize, CtrlIShowsBytesAndPercent) {
    RUK_REQUIRE_FONT();
    struct Case {
        int bytes;  // -1: a new document
        std::string status;
    };
    // The sizes sit on both sides of a step in the percentage, which fits (bytes + 2) * 100 /
    // 16000 rounded down: 157 gives 99 hundredths and so 0, 158 gives exactly 1. 15998 reaches
    // 100, and 16000 stays there because the small excess is cut off.
    const Case cases[] = {
        {-1, "【テキストサイズ = 0 : 0%】"},          {157, "【テキストサイズ = 157 : 0%】"},
        {158, "【テキストサイズ = 158 : 1%】"},       {15998, "【テキストサイズ = 15998 : 100%】"},
        {16000, "【テキストサイズ = 16000 : 100%】"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        test::Workspace space;
        // Without a file the same name opens as a new document, the case of 0 bytes.
        if (c.bytes >= 0) space.write("A.TXT", std::string(static_cast<std::size_t>(c.bytes), 'z'));
        test::WaitLog log;
        HeadlessSession session(space.root());
        log.attach(session);
        session.run({"ruk", "A.TXT"}, "C-i");
        // The open message and the report.
        ASSERT_EQ(log.status.size(), 2u);
        EXPECT_EQ(log.status[1], c.status);
    }
}

}  // namespace
}  // namespace ruk
