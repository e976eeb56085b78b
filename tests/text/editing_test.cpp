// Editing end to end: a document, a key script, then the text bytes, the
// cursor, the view and the screen rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/text_keys.h"
#include "host_common/pasted_text.h"
#include "support/key_scripts.h"
#include "support/test_paths.h"
#include "support/workspace.h"
#include "text/editing.h"

namespace ruk {
namespace {

using test::with_mark;

// One editing session on A.TXT; kana input is switched off first unless the
// case wants it.
class Edit {
  public:
    // Each Paste key of the script brings the next of `pastes` (UTF-8).
    Edit(const std::string& document, const std::string& keys, bool kana = false,
         const std::vector<std::string>& pastes = {})
        : session_(space_.root()) {
        if (!document.empty()) space_.write("A.TXT", document);  // else a new file
        for (const std::string& pasted : pastes)
            session_.platform.queue_pasted_text(pasted_text_from_utf8(pasted));
        log_.attach(session_);
        session_.run({"ruk", "A.TXT"}, (kana ? "" : "F10 ") + keys);
    }

    std::string text() const {
        const TextModel& t = session_.editor.text;
        return std::string(reinterpret_cast<const char*>(t.bytes()),
                           static_cast<std::size_t>(t.document_length()));
    }
    int line() const { return session_.editor.text.cursor.line; }
    int column() const { return session_.editor.text.cursor.column; }
    int top() const { return session_.editor.text.view.top_line; }
    std::string row(int r) const { return session_.row_text(r); }
    bool modified() const { return session_.editor.text.modified; }
    const LineClipboard& clipboard() const { return session_.editor.clipboard; }
    const std::vector<std::string>& status() const { return log_.status; }
    Editor& editor() { return session_.editor; }
    int keys_left() const { return static_cast<int>(session_.platform.keys_left()); }

  private:
    test::Workspace space_;
    test::WaitLog log_;
    HeadlessSession session_;
};

using test::numbered_lines;
using test::repeat;
using test::repeat_lines;

const std::string LimitMessage = "★作成限界です★(Press a key)";

TEST(Editing, EnterSplitsALine) {
    Edit e("abcdef\r\nxyz", "Right Right Right Enter");
    EXPECT_EQ(e.text(), "abc\r\ndef\r\nxyz");
    EXPECT_EQ(e.line(), 1);
    EXPECT_EQ(e.column(), 0);
    EXPECT_EQ(e.row(0), with_mark("abc"));
    EXPECT_EQ(e.row(1), with_mark("def"));
    EXPECT_EQ(e.row(2), with_mark("xyz"));
    EXPECT_TRUE(e.modified());
}

TEST(Editing, EnterAtColumnZeroOfTheTopRowMovesTheViewBack) {
    // Down to line 13 scrolls the view to top_line 3; Up ten times reaches
    // line 3 on the top row.
    Edit e(numbered_lines(20), repeat("Down", 13) + repeat("Up", 10) + "Enter");
    EXPECT_EQ(e.top(), 2);
    EXPECT_EQ(e.line(), 4);
    EXPECT_EQ(e.column(), 0);
    EXPECT_EQ(e.row(0), with_mark("L02"));
    EXPECT_EQ(e.row(1), with_mark(""));
    EXPECT_EQ(e.row(2), with_mark("L03"));
    EXPECT_EQ(e.row(10), with_mark("L11"));
}

TEST(Editing, Backspace) {
    const std::string a77(77, 'a');
    struct Case {
        const char* what;
        std::string document, keys, text;
        int line, column;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"after CR LF it joins the lines",
         "ab\r\ncd",
         "Down BS",
         "abcd",
         0,
         2,
         {with_mark("abcd"), ""}},
        // The deleted a lets b move up onto line 0: its row is drawn again
        // and the cursor stands on the b, where the a was.
        {"after a wrapped line it deletes that line's last character",
         a77 + "bcd",
         "Down BS",
         std::string(76, 'a') + "bcd",
         0,
         76,
         {std::string(76, 'a') + "b", with_mark("cd")}},
        {"a second Backspace deletes the character before",
         a77 + "bcd",
         "Down BS BS",
         std::string(75, 'a') + "bcd",
         0,
         75,
         {std::string(75, 'a') + "bc", with_mark("d")}},
        {"at the start of the text it does nothing", "ab", "BS", "ab", 0, 0, {with_mark("ab")}},
        {"a lone CR is one character", "a\rb", "Down BS", "ab", 0, 1, {with_mark("ab"), ""}},
        {"a two-byte character goes whole",
         "x\x82\xA0y",
         "Right Right BS",
         "xy",
         0,
         1,
         {with_mark("xy")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit e(c.document, c.keys);
        EXPECT_EQ(e.text(), c.text);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(e.row(static_cast<int>(r)), c.rows[r]) << r;
        EXPECT_EQ(e.modified(), c.text != c.document);
    }
}

// Splits and joins move every line below by one index: the edit stops
// measuring where its lines meet the old layout, and the lines that fall off
// the end of the table, or come up from beyond it, must come out as a fresh
// layout would have them (the invariant checker compares the table and the
// screen with one after every key).
TEST(Editing, SplitsAndJoinsMoveTheLinesBelow) {
    // "L0000\r\n" ... : display line k starts at 7k.
    const auto lines = [](int n, const std::string& last) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            std::string number = std::to_string(i);
            s += "L" + std::string(4 - number.size(), '0') + number + "\r\n";
        }
        return s + last;
    };
    const auto inserted = [](std::string s, std::size_t at, const std::string& what) {
        return s.insert(at, what);
    };
    const auto erased = [](std::string s, std::size_t at, std::size_t n) { return s.erase(at, n); };
    const std::string beyond = lines(1030, "");       // goes on past display line 1024
    const std::string filled = lines(1024, "L1024");  // ends on display line 1024
    const std::string a77(77, 'a');
    struct Case {
        const char* what;
        std::string document, keys, text;
        int line, column;  // -1: not checked
    };
    const Case cases[] = {
        {"a split at line 1023 pushes line 1024 out of the table", beyond,
         "C-e Up Home Right Right Enter", inserted(beyond, 1023 * 7 + 2, "\r\n"), 1024, 0},
        // Refused: the cursor would go past the table (Editing.LineTableLimit).
        {"a split at line 1024", beyond, "C-e Home Right Right Enter", beyond, 1024, 2},
        {"a join at line 1024 brings line 1025 into the table", beyond, "C-e Home BS",
         erased(beyond, 1024 * 7 - 2, 2), 1023, 5},
        {"a join at line 1023", beyond, "C-e Up Home BS", erased(beyond, 1023 * 7 - 2, 2), 1022, 5},
        {"a cut at line 1023", beyond, "C-e Up C-d", erased(beyond, 1023 * 7, 7), 1023, 0},
        {"a paste at line 1024", beyond, "C-e Up C-c Down C-v", beyond, 1024, 0},
        {"a split pushes the last line of the text out of the table", filled,
         "C-e Up Home Right Enter", inserted(filled, 1023 * 7 + 1, "\r\n"), 1024, 0},
        {"a join at the end of the text", filled, "C-e Home BS", erased(filled, 1024 * 7 - 2, 2),
         1023, 5},
        {"a split and a join bring the last line back", filled, "C-e Up Home Right Enter BS",
         filled, 1023, 1},
        {"a split at a wrapped line's end takes the CR LF onto the line above",
         a77 + "bcd\r\n" + lines(30, ""), "Down Enter", a77 + "\r\nbcd\r\n" + lines(30, ""), 1, 0},
        {"Enter twice at the top", lines(40, "end"), "Enter Enter", "\r\n\r\n" + lines(40, "end"),
         2, 0},
        // High in the view the rows below move on the screen; low in it they are drawn.
        {"a join high in the view", lines(40, "end"), "Down Down BS",
         erased(lines(40, "end"), 2 * 7 - 2, 2), 1, 5},
        {"a split high in the view", lines(40, "end"), "Down Down Down Right Enter",
         inserted(lines(40, "end"), 3 * 7 + 1, "\r\n"), 4, 0},
        {"a split low in the view", lines(40, "end"),
         "Down Down Down Down Down Down Down Right Enter",
         inserted(lines(40, "end"), 7 * 7 + 1, "\r\n"), 8, 0},
        {"a join low in the view", lines(40, "end"), "Down Down Down Down Down Down Down BS",
         erased(lines(40, "end"), 7 * 7 - 2, 2), 6, 5},
        {"a join of the last line of a short text", lines(30, "end"), "C-e Home BS",
         erased(lines(30, "end"), 30 * 7 - 2, 2), 29, 5},
        {"a paste of a wrapped part makes its target line wrap",
         std::string(100, 'w') + lines(20, ""), "C-c Down Down Down C-v",
         inserted(std::string(100, 'w') + lines(20, ""), 100 + 2 * 7, std::string(77, 'w')), 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit e(c.document, c.keys);
        EXPECT_EQ(e.text(), c.text);
        if (c.line >= 0) {
            EXPECT_EQ(e.line(), c.line);
        }
        if (c.column >= 0) {
            EXPECT_EQ(e.column(), c.column);
        }
    }
}

TEST(Editing, DeletingATabAtColumnZero) {
    // Below the top row: "cd" joins nothing, the rows from the one above are drawn.
    Edit below("ab\r\n\tcd", "Down Right BS");
    EXPECT_EQ(below.text(), "ab\r\ncd");
    EXPECT_EQ(below.row(1), with_mark("cd"));
    EXPECT_EQ(below.line(), 1);
    EXPECT_EQ(below.column(), 0);
    // On the top row with top_line 5 the view moves back one line.
    std::string document = numbered_lines(5) + "\tcd\r\n" + numbered_lines(20).substr(30);
    Edit top(document, repeat("Down", 15) + repeat("Up", 10) + "Right BS");
    EXPECT_EQ(top.top(), 4);
    EXPECT_EQ(top.line(), 5);
    EXPECT_EQ(top.column(), 0);
    EXPECT_EQ(top.row(0), with_mark("L04"));
    EXPECT_EQ(top.row(1), with_mark("cd"));
}

TEST(Editing, CapacityLimit) {
    // 15,999 bytes take one more; the next is refused with the message, and
    // the key that ends the message is used up by it.
    Edit e(std::string(15999, 'z'), "C-e x y q");
    EXPECT_EQ(e.text(), std::string(15999, 'z') + "x");
    ASSERT_EQ(e.status().size(), 6u);
    EXPECT_EQ(e.status()[4], LimitMessage) << "after y";
    EXPECT_EQ(e.status()[5], "") << "q ended the message";
    EXPECT_EQ(e.keys_left(), 0);

    Edit full(std::string(16000, 'z'), "C-e Enter");
    EXPECT_EQ(full.text(), std::string(16000, 'z'));
    EXPECT_FALSE(full.modified()) << "a refused insertion changes nothing";
    EXPECT_EQ(full.status().back(), LimitMessage);
}

TEST(Editing, LineTableLimit) {
    // The table holds display lines 0 to 1024. An edit that would take the
    // cursor past line 1024 is refused with the limit message (its key used
    // up by the message) and the text as it was; the lines above, and line
    // 1024 itself, stay editable.
    const std::string full = repeat_lines("x", 1024);  // line 1024 is the empty last one
    const std::string longer = repeat_lines("x", 1030);
    struct Case {
        const char* what;
        std::string document;
        std::string keys;
        std::vector<std::string> pastes;
        std::string text;
        int line;
        int column;
        bool limited;
    };
    const Case cases[] = {
        {"Enter on the last line", full, "C-e abc Enter q def", {}, full + "abcdef", 1024, 6, true},
        {"typing past the last line's wrap",
         full + std::string(76, 'a'),
         "C-e End b c q",
         {},
         full + std::string(76, 'a') + "b",
         1024,
         77,
         true},
        {"a paste of lines on the last line",
         full,
         "C-e a Paste q",
         {"p\nq"},
         full + "a",
         1024,
         1,
         true},
        {"a paste that stays on the last line",
         full,
         "C-e Paste",
         {"pq"},
         full + "pq",
         1024,
         2,
         false},
        {"Enter on line 1023 pushes the last line out of the table",
         full,
         "C-e Up Enter",
         {},
         repeat_lines("x", 1023) + "\r\nx\r\n",
         1024,
         0,
         false},
        {"typing on line 1024 of a longer text",
         longer,
         "C-e Home y",
         {},
         repeat_lines("x", 1024) + "yx\r\n" + repeat_lines("x", 5),
         1024,
         1,
         false},
        {"Enter on line 1024 of a longer text",
         longer,
         "C-e Home Enter q",
         {},
         longer,
         1024,
         0,
         true},
        {"Ctrl+V on line 1024 of a longer text",
         longer,
         "C-c C-e Home C-v q",
         {},
         longer,
         1024,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit e(c.document, c.keys, false, c.pastes);
        const std::string text = e.text();
        EXPECT_TRUE(text == c.text)
            << "the text ends in " << text.substr(text.size() < 20 ? 0 : text.size() - 20);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
        const bool limited =
            std::find(e.status().begin(), e.status().end(), LimitMessage) != e.status().end();
        EXPECT_EQ(limited, c.limited);
        if (c.limited) {
            EXPECT_EQ(e.status().back(), "") << "the last key ended the message";
        }
        EXPECT_EQ(e.keys_left(), 0);
    }
}

TEST(Editing, SingleByteAtColumn77GoesOntoTheNextLine) {
    Edit e(std::string(77, 'a') + "\r\n", "End b");
    EXPECT_EQ(e.text(), std::string(77, 'a') + "b\r\n");
    EXPECT_EQ(e.line(), 1);
    EXPECT_EQ(e.column(), 1);
    EXPECT_EQ(e.row(0), std::string(77, 'a'));
    EXPECT_EQ(e.row(1), with_mark("b"));
}

TEST(Editing, TypingInTheMiddleRedrawsFromTheCursor) {
    Edit e("abc\r\n" + std::string(76, 'x') + "yz\r\nend", "Down Right Right Right Right q");
    EXPECT_EQ(e.text(), "abc\r\nxxxxq" + std::string(72, 'x') + "yz\r\nend");
    EXPECT_EQ(e.row(1), "xxxxq" + std::string(72, 'x'));
    EXPECT_EQ(e.row(2), with_mark("yz"));
    EXPECT_EQ(e.row(3), with_mark("end"));
    EXPECT_EQ(e.line(), 1);
    EXPECT_EQ(e.column(), 5);
}

TEST(Editing, PrintableKeysInBothModes) {
    // Direct input: letters, the at sign, space and Ctrl+Backspace (0x7F) are bytes.
    Edit direct("", "a @ Space C-BS");
    EXPECT_EQ(direct.text(), "a@ \x7F");
    // Kana input: space and 0x7F still go straight into the text.
    Edit kana("", "Space C-BS", true);
    EXPECT_EQ(kana.text(), " \x7F");
    // Bytes no key of a US keyboard types, handed over as a host might.
    for (int ch : {0x80, 0xA1, 0xDF, 0xFD, 0xFF}) {
        Edit e("", "");
        handle_text_key(e.editor(), static_cast<std::uint8_t>(ch));
        EXPECT_EQ(e.text(), std::string(1, static_cast<char>(ch))) << ch;
    }
    for (int ch : {0x81, 0x9F, 0xE0, 0xFC, 0x1B, 0x00, 0x01}) {
        Edit e("", "");
        handle_text_key(e.editor(), static_cast<std::uint8_t>(ch));
        EXPECT_EQ(e.text(), "") << ch;
        EXPECT_FALSE(e.modified());
    }
}

TEST(Clipboard, CopyAndPasteALine) {
    Edit e("abc\r\nxyz\r\n", "C-c Down C-v");
    EXPECT_EQ(e.clipboard().clip_length, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.clipboard().clip_text)), "abc\r\n");
    EXPECT_EQ(e.text(), "abc\r\nabc\r\nxyz\r\n");
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(e.column(), 0);
    EXPECT_EQ(e.row(1), with_mark("abc"));
    EXPECT_EQ(e.row(2), with_mark("xyz"));
}

TEST(Clipboard, AWrappedPartJoinsTheTargetLine) {
    Edit e(std::string(80, 'a') + "\r\nxyz", "C-c Down Down C-v");
    EXPECT_EQ(e.clipboard().clip_length, 77);
    EXPECT_EQ(e.text(), std::string(80, 'a') + "\r\n" + std::string(77, 'a') + "xyz");
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.column(), 0);
    EXPECT_EQ(e.row(3), with_mark("xyz"));
}

TEST(Clipboard, CutTheLastLines) {
    // Three characters before the end marker: the marker stays as an empty last line.
    Edit last("ab\r\ncde", "Down C-d");
    EXPECT_EQ(last.text(), "ab\r\n");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(last.clipboard().clip_text)), "cde");
    EXPECT_EQ(last.line(), 1);
    EXPECT_EQ(last.row(1), with_mark(""));
    EXPECT_EQ(last.row(2), "");
    // On the empty last line the line above goes, CR LF and all.
    Edit empty("ab\r\ncd\r\n", "Down Down C-d");
    EXPECT_EQ(empty.text(), "ab\r\n");
    EXPECT_EQ(empty.clipboard().clip_length, 4);
    EXPECT_EQ(empty.line(), 1);
    EXPECT_EQ(empty.row(1), with_mark(""));
    EXPECT_EQ(empty.row(2), "");
    // An empty document: nothing to copy or cut.
    Edit none("", "C-d");
    EXPECT_EQ(none.clipboard().clip_length, 0);
    EXPECT_FALSE(none.modified());
}

TEST(Clipboard, CopyOnTheBottomRowScrollsOneLine) {
    Edit e(numbered_lines(20), repeat("Down", 10) + "C-c");
    EXPECT_EQ(e.top(), 1);
    EXPECT_EQ(e.line(), 10);
    EXPECT_EQ(e.line() - e.top(), 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.clipboard().clip_text)), "L10\r\n");
    EXPECT_FALSE(e.modified());
}

TEST(Clipboard, CutOnTheTopRowBelowAWrappedLine) {
    // Line 0 is 74 a, and the TAB after them wraps onto line 1; with line 1
    // on the top row cut, "b" moves up onto line 0, and the view moves back
    // to show it.
    std::string document = std::string(74, 'a') + "\t\r\nb\r\n" + numbered_lines(15);
    Edit e(document, repeat("Down", 11) + repeat("Up", 10) + "C-d");
    EXPECT_EQ(e.text(), std::string(74, 'a') + "b\r\n" + numbered_lines(15));
    EXPECT_EQ(e.top(), 0);
    EXPECT_EQ(e.row(0), with_mark(std::string(74, 'a') + "b"));
}

TEST(Clipboard, PasteKeepsNulBytesAndIsLimited) {
    Edit e(std::string("a\0b\r\n", 5) + "x", "C-c Down C-v");
    EXPECT_EQ(e.text(), std::string("a\0b\r\na\0b\r\nx", 11));
    // A refused paste still leaves the cursor at column 0 of its line.
    Edit refused("abc\r\n" + std::string(15994, 'z'), "C-c Down End C-v q");
    EXPECT_EQ(refused.text(), "abc\r\n" + std::string(15994, 'z'));
    EXPECT_EQ(refused.column(), 0);
    EXPECT_EQ(refused.status().back(), "");
    EXPECT_EQ(refused.keys_left(), 0);
    Edit nothing("abc", "C-v");
    EXPECT_EQ(nothing.text(), "abc");
    EXPECT_FALSE(nothing.modified());
}

}  // namespace
}  // namespace ruk

namespace ruk {
namespace {

TEST(Editing, ADocumentEndingInALoneLeadByte) {
    // The lead byte has no second byte of its own: it must not take the end
    // marker's CR, so the cursor stops on the marker and edits stay inside.
    Edit e("a\x82", "End x BS BS BS");
    EXPECT_EQ(e.text(), "");
    Edit typed("a\x82", "End x Enter");
    EXPECT_EQ(typed.text(), "a\x82x\r\n");
}

}  // namespace
}  // namespace ruk
