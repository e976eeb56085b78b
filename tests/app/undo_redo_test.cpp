// Undo, redo and Delete end to end: a document, a key script, then the text
// bytes, the cursor, the view and ModifiedFlag, with the invariant checker
// (the table and the screen against a fresh layout) after every key.
#include <gtest/gtest.h>

#include <string>

#include "app/invariant_checker.h"
#include "host_common/pasted_text.h"
#include "host_common/sjis_utf8.h"
#include "support/key_scripts.h"
#include "support/workspace.h"

namespace ruk {
namespace {

// Everything is copied out of the session, because the session and its folder are gone when run()
// returns.
struct Outcome {
    std::string text;
    int line = 0;
    int column = 0;
    int top = 0;
    bool modified = false;
    std::string fault;  // the first broken invariant
    // Shift-JIS bytes, as the editor holds them, line end included.
    std::string clip;
    SessionResult result;
    std::string file;  // A.TXT at the end
};

// Runs `keys` on A.TXT holding `document`; kana input stays on only where
// the script does not begin with F10. A Paste key brings `pasted` (UTF-8).
Outcome run(const std::string& document, const std::string& keys, const std::string& pasted = "") {
    // Declared before the session, so it is destroyed after it and the folder outlasts the program
    // that uses it.
    test::Workspace space;
    space.write("A.TXT", document);
    HeadlessSession session(space.root());
    // Queued before the script starts; the text waits until a Paste key asks for it.
    if (!pasted.empty()) session.platform.queue_pasted_text(pasted_text_from_utf8(pasted));
    InvariantChecker checker;
    Outcome out;
    // The hook refers to locals of this function, which is enough because it is called only while
    // session.run() is at work. The checker looks after every key, but only the first fault is
    // kept: later ones may just follow from it.
    session.editor.after_key = [&](Editor& editor) {
        std::string fault = checker.check(editor);
        if (out.fault.empty() && !fault.empty()) out.fault = fault;
    };
    out.result = session.run({"ruk", "A.TXT"}, keys);
    const TextModel& t = session.editor.text;
    // The length is taken from the model, not from a terminating NUL.
    out.text.assign(reinterpret_cast<const char*>(t.bytes()),
                    static_cast<std::size_t>(t.document_length()));
    out.line = t.cursor.line;
    out.column = t.cursor.column;
    out.top = t.view.top_line;
    out.modified = session.editor.text.modified;
    out.clip.assign(reinterpret_cast<const char*>(session.editor.clipboard.clip_text),
                    session.editor.clipboard.clip_length);
    // Read after the last key, so it differs from `document` only if the script saved.
    out.file = space.read("A.TXT");
    return out;
}

using test::numbered_lines;
using test::repeat;

// Made before main() starts, as constants of the namespace, so utf8_to_sjis must not depend on
// another file's constants that are set up at run time: their order is not fixed.
const std::string Kanji = utf8_to_sjis("漢字");
const std::string Kana = utf8_to_sjis("かな");

// In a script a word such as xyz is typed letter by letter, C-z is Ctrl+Z and BS is Backspace.
// Each case gives the whole state after the last key, so an undo that restores the text but not
// the cursor or the view fails.
TEST(UndoRedo, KeyScripts) {
    struct Case {
        const char* name;
        std::string document;
        std::string keys;
        std::string text;
        // All count from 0, and a column counts characters, not bytes: after the two kanji, four
        // bytes, the column is 2.
        int line, column, top;
        bool modified;
    };
    const std::string three = "one\r\ntwo\r\nthree";
    const Case cases[] = {
        {"typing, then Ctrl+Z takes the whole run", "abc", "F10 End xyz C-z", "abc", 0, 3, 0,
         false},
        {"a move ends a run of typing", "abc", "F10 xy Left z C-z", "xyabc", 0, 1, 0, true},
        {"two undos go back past both runs", "abc", "F10 xy Left z C-z C-z", "abc", 0, 0, 0, false},
        {"a committed conversion is undone whole", "abc", "kanji Space Enter C-z", "abc", 0, 0, 0,
         false},
        {"and done again", "abc", "kanji Space Enter C-z C-y", Kanji + "abc", 0, 2, 0, true},
        {"each committed composition is one step", "abc", "kana Enter kana Enter C-z", Kana + "abc",
         0, 2, 0, true},
        {"Ctrl+Z inside a composition is ignored there", "abc", "ka C-z na Enter", Kana + "abc", 0,
         2, 0, true},
        {"Ctrl+D, then Ctrl+Z puts the line back", three, "F10 Down Right C-d C-z", three, 1, 1, 0,
         false},
        {"a paste is undone, the cursor back where it was", three,
         "F10 C-c Down Right Right C-v C-z", three, 1, 2, 0, false},
        {"a redone paste", three, "F10 C-c Down Right Right C-v C-z C-y",
         "one\r\none\r\ntwo\r\nthree", 2, 0, 0, true},
        {"a run of Backspaces is one step", "abcdef", "F10 End BS BS BS C-z", "abcdef", 0, 6, 0,
         false},
        {"a move splits the Backspaces", "abcdef", "F10 End BS BS Left BS C-z", "abcd", 0, 3, 0,
         true},
        {"Backspace joining lines, undone", three, "F10 Down BS C-z", three, 1, 0, 0, false},
        {"one Enter is one step", "abcdef", "F10 Right Enter Enter C-z", "a\r\nbcdef", 1, 0, 0,
         true},
        {"Delete deletes at the cursor", "abcdef", "F10 Right Del Del", "adef", 0, 1, 0, true},
        {"Delete takes a two-byte character", "\x88\x9F\x82\xA0", "F10 Del", "\x82\xA0", 0, 0, 0,
         true},
        {"Delete at a line end joins the lines", three, "F10 End Del", "onetwo\r\nthree", 0, 3, 0,
         true},
        {"Delete at the end marker does nothing", three, "F10 C-e Del", three, 2, 5, 0, false},
        {"a run of Deletes is one step", "abcdef", "F10 Right Del Del Del C-z", "abcdef", 0, 1, 0,
         false},
        {"redo after undo", "abc", "F10 xyz C-z C-y", "xyzabc", 0, 3, 0, true},
        {"redo twice, the second finds nothing", "abc", "F10 x Right y C-z C-z C-y C-y C-y",
         "xaybc", 0, 3, 0, true},
        {"a new edit after undo drops redo", "abc", "F10 xyz C-z q C-y", "qabc", 0, 1, 0, true},
        {"undo with nothing to undo", "abc", "F10 C-z C-y", "abc", 0, 0, 0, false},
        {"undo brings the view back", numbered_lines(30), "F10 " + repeat("Down", 3) + "x C-e C-z",
         numbered_lines(30), 3, 0, 0, false},
        {"redo brings the view of the step", numbered_lines(30), "F10 C-e x C-t C-z C-t C-y",
         numbered_lines(30) + "x", 30, 1, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out = run(c.document, c.keys);
        // Compared first, so that a broken table or screen is reported ahead of the differences it
        // causes.
        EXPECT_EQ(out.fault, "");
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.line, c.line);
        EXPECT_EQ(out.column, c.column);
        EXPECT_EQ(out.top, c.top);
        EXPECT_EQ(out.modified, c.modified);
    }
}

TEST(UndoRedo, APastedBlockIsOneStep) {
    struct Case {
        const char* name;
        std::string keys;
        std::string text;
        int line, column;
    };
    const std::string doc = "abc\r\ndef";
    const std::string block = utf8_to_sjis("日本\r\n語\tx\r\n");
    const Case cases[] = {
        {"undone whole", "F10 Right Paste C-z", doc, 0, 1},
        {"and done again", "F10 Right Paste C-z C-y", "a" + block + "bc\r\ndef", 2, 0},
        {"typing after it is a step of its own", "F10 Right Paste q C-z", "a" + block + "bc\r\ndef",
         2, 0},
        {"in a composition: the committed kana, then the paste", "ka Paste C-z",
         utf8_to_sjis("か") + doc, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is pasted with bare LF, while `block` expects CR LF: the conversion happens
        // before the editor inserts it.
        Outcome out = run(doc, c.keys, "日本\n語\tx\n");
        EXPECT_EQ(out.fault, "");
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.line, c.line);
        EXPECT_EQ(out.column, c.column);
    }
}

TEST(UndoRedo, TheClipboardKeepsWhatWasCut) {
    // Undoing the cut puts the line back into the text but leaves the clipboard alone. Down then
    // goes to "three", and C-v puts the second "two" above it.
    Outcome out = run("one\r\ntwo\r\nthree", "F10 Down C-d C-z Down C-v");
    EXPECT_EQ(out.fault, "");
    EXPECT_EQ(out.clip, "two\r\n");
    EXPECT_EQ(out.text, "one\r\ntwo\r\ntwo\r\nthree");
}

// Modified is not a flag that an edit sets for good: undo and redo clear it on reaching the saved
// text, or the loaded text if nothing was saved, and set it on leaving it.
TEST(UndoRedo, ModifiedFollowsTheSavedText) {
    struct Case {
        const char* name;
        std::string keys;
        std::string text;
        std::string file;
        bool modified;
        bool ended;  // F3 quit without a question
    };
    // F2 writes xabc to the file, and undoing past that point changes only the text in memory. In
    // the last case the edit q removes the way back to xabc: the undo ends at abc, which differs
    // from the file, so the text stays modified.
    const Case cases[] = {
        {"back at the saved text, F3 asks nothing", "F10 x F2 y y C-z F3", "xabc", "xabc", false,
         true},
        {"past the saved text it is modified again", "F10 x F2 y y C-z C-z", "abc", "xabc", true,
         false},
        {"and forward to it again", "F10 x F2 y y C-z C-z C-y", "xabc", "xabc", false, false},
        {"undone to the loaded text when nothing was saved", "F10 x Enter C-z C-z F3", "abc", "abc",
         false, true},
        {"an edit that drops the saved text's step", "F10 x F2 y C-z q C-z C-y C-z", "abc", "xabc",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out = run("abc", c.keys);
        EXPECT_EQ(out.fault, "");
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.file, c.file);
        EXPECT_EQ(out.modified, c.modified);
        // Had F3 asked a question, the script would have run out while waiting for the answer, and
        // there would be no status.
        EXPECT_EQ(out.result.status.has_value(), c.ended);
    }
}

// A long session of single steps (a typed character, then a move that ends
// the run) past the budget: every edit is made, and undo goes back as far
// as the budget holds, then stops.
TEST(UndoRedo, ALongSessionUndoesAsFarAsTheBudgetHolds) {
    test::Workspace space;
    HeadlessSession session(space.root());
    InvariantChecker checker;
    std::string fault;
    // Once a fault is found the checker is no longer called, so the first one is kept.
    session.editor.after_key = [&](Editor& editor) {
        if (fault.empty()) fault = checker.check(editor);
    };
    const int typed = 4000;
    // In keys::F10 the name before the :: is looked up among namespaces and types only, so the
    // vector of the same name does not hide the namespace.
    std::vector<KeyEvent> keys{keys::F10};
    for (int i = 0; i < typed; ++i) {
        // The letter follows from the position, so the text that is left can be checked against
        // it.
        keys.push_back(key_for_char(static_cast<std::uint8_t>('a' + i % 26)));
        keys.push_back(keys::Right);  // at the end of the text: moves nothing, ends the run
    }
    // One undo for every step made, more than the history can hold; the surplus ones find nothing
    // and must change nothing.
    for (int i = 0; i < typed; ++i) keys.push_back(ctrl_key('z'));
    session.run({"ruk", "NEW.TXT"}, keys);
    EXPECT_EQ(fault, "");

    const EditHistory& history = session.editor.text.history;
    const TextModel& text = session.editor.text;
    // NEW.TXT starts empty and each step typed one byte, so the bytes still there are the steps
    // that could not be undone. If 1000 were left, 3000 would have been undone.
    const int kept = typed - text.document_length();
    EXPECT_GT(kept, 2500) << "steps undone";
    EXPECT_LT(kept, typed) << "the oldest steps have left the history";
    EXPECT_EQ(history.undo_steps(), 0u);
    // Each step undone must have moved to the redo side, none lost on the way.
    EXPECT_EQ(history.redo_steps(), static_cast<std::size_t>(kept));
    EXPECT_LE(history.used_bytes(), history.budget_bytes());
    // What is left is the start of what was typed, and it is not the loaded text.
    for (int i = 0; i < text.document_length(); ++i) ASSERT_EQ(text.bytes()[i], 'a' + i % 26) << i;
    // The empty text it started from can no longer be reached, so running out of undo steps must
    // not count as being back at it.
    EXPECT_TRUE(session.editor.text.modified);
}

}  // namespace
}  // namespace ruk
