// Cursor movement end to end: a document, a key script, then at every wait
// the text rows, the cursor bar's place, the view and the cursor, and which
// rows the key drew anew, moved or left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/invariant_checker.h"
#include "host_common/sjis_utf8.h"
#include "support/workspace.h"

namespace ruk {
namespace {

// Where each text row's picture came from during one key: its own row (left
// alone), a neighbour (moved by the one-row scroll) or nowhere (drawn anew).
using Origins = std::array<int, TextRows>;
constexpr int DrawnAnew = -1;

constexpr Origins untouched() {
    Origins o{};
    for (int r = 0; r < TextRows; ++r) o[static_cast<std::size_t>(r)] = r;
    return o;
}
constexpr Origins scrolled_up() {  // rows 1..10 moved into 0..9, row 10 drawn
    Origins o{};
    for (int r = 0; r < TextRows; ++r) o[static_cast<std::size_t>(r)] = r + 1;
    o[TextRows - 1] = DrawnAnew;
    return o;
}
constexpr Origins scrolled_down() {  // rows 0..9 moved into 1..10, row 0 drawn
    Origins o{};
    for (int r = 0; r < TextRows; ++r) o[static_cast<std::size_t>(r)] = r - 1;
    return o;
}
constexpr Origins all_drawn() {
    Origins o{};
    o.fill(DrawnAnew);
    return o;
}

struct Frame {
    std::vector<std::string> rows;  // text rows 0..10 as UTF-8
    std::optional<int> bar_row;
    std::optional<int> bar_column;  // the bar stands just left of this byte column
    int top_line = 0;
    int line = 0;
    int column = 0;
    bool modified = false;  // ModifiedFlag
    Origins origins{};      // what the key before this wait did to each row
};

// Each text row carries a stain in a pixel column the text never reaches
// (x 633..636, inside what a row redraw clears): the row number plus one in
// four bits. A redraw wipes it, the one-row scroll carries it to the
// neighbouring row, anything else leaves it where it was. The stains are put
// on at every wait and taken off again as soon as the key has been handled,
// before the invariant checker compares the screen with the view.
std::size_t stain_byte(int row) {
    return scanline_offset(row_top_px(row) + 8) + 79;
}

class Recorder {
  public:
    Recorder(HeadlessSession& session, bool check_invariants) : session_(session) {
        session.platform.on_wait = [this](const HeadlessPlatform&) { record(); };
        session.editor.after_key = [this, check_invariants](Editor& editor) {
            take_stains_off();
            if (check_invariants) {
                std::string fault = checker_.check(editor);
                EXPECT_EQ(fault, "") << "after key " << frames.size();
            }
        };
    }
    std::vector<Frame> frames;

  private:
    void take_stains_off() {
        if (!stained_) return;
        VideoMemory& memory = session_.platform.adapter().memory_for_writing();
        for (int r = 0; r < TextRows; ++r) {
            std::uint8_t& b = memory[stain_byte(r)];
            int origin = DrawnAnew;
            if ((b & 0x87) == 0 && b != 0) origin = (b >> 3) - 1;
            origins_[static_cast<std::size_t>(r)] = origin;
            b = 0;
        }
        stained_ = false;
    }

    void record() {
        // A wait inside a prompt or the help page comes without a handled key.
        take_stains_off();
        Frame frame;
        frame.origins = frames.empty() ? all_drawn() : origins_;
        ScreenSnapshot snapshot = session_.screen();
        for (int r = 0; r < TextRows; ++r) frame.rows.push_back(sjis_to_utf8(snapshot.row_sjis(r)));
        frame.bar_row = snapshot.bar_row;
        frame.bar_column = snapshot.bar_column;
        const TextModel& text = session_.editor.text;
        frame.top_line = text.view.top_line;
        frame.line = text.cursor.line;
        frame.column = text.cursor.column;
        frame.modified = session_.editor.text.modified;
        frames.push_back(std::move(frame));
        VideoMemory& memory = session_.platform.adapter().memory_for_writing();
        for (int r = 0; r < TextRows; ++r)
            memory[stain_byte(r)] = static_cast<std::uint8_t>((r + 1) << 3);
        stained_ = true;
    }

    HeadlessSession& session_;
    InvariantChecker checker_;
    Origins origins_{};
    bool stained_ = false;
};

// A session on A.TXT holding `document`; frames[0] is the first screen,
// frames[k] the screen after the k-th key.
struct KeyRun {
    std::vector<Frame> frames;
    std::string saved;  // A.TXT afterwards
};

KeyRun run_keys(const std::string& document, const std::string& keys,
                bool check_invariants = true) {
    test::Workspace space;
    space.write("A.TXT", document);
    HeadlessSession session(space.root());
    Recorder recorder(session, check_invariants);
    session.run({"ruk", "A.TXT"}, keys);
    for (std::size_t k = 0; k < recorder.frames.size(); ++k)
        EXPECT_FALSE(recorder.frames[k].modified) << "movement changes no text, after key " << k;
    return {recorder.frames, space.read("A.TXT")};
}

// n lines "line 00", "line 01", ..., or with a prefix and width of their own.
std::vector<std::string> numbered_lines(int n, const std::string& prefix = "line ",
                                        std::size_t digits = 2) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        std::string number = std::to_string(i);
        lines.push_back(prefix + std::string(digits - std::min(digits, number.size()), '0') +
                        number);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines, bool final_line_end = false) {
    std::string document;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        document += lines[i];
        if (i + 1 < lines.size() || final_line_end) document += "\r\n";
    }
    return document;
}

// The text rows showing `lines` (each ended by CR LF or the end marker) from `top`.
std::vector<std::string> view_of(const std::vector<std::string>& lines, int top) {
    std::vector<std::string> rows;
    for (int r = 0; r < TextRows; ++r) {
        auto k = static_cast<std::size_t>(top + r);
        rows.push_back(k < lines.size() ? test::with_mark(lines[k]) : "");
    }
    return rows;
}

std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key + " ";
    return keys;
}

// The view and the cursor, and the bar in the cursor's row.
void expect_cursor(const Frame& frame, int top_line, int line, int column) {
    EXPECT_EQ(frame.top_line, top_line);
    EXPECT_EQ(frame.line, line);
    EXPECT_EQ(frame.column, column);
    EXPECT_EQ(frame.bar_row, line - top_line);
}

// The bar just left of a half-width column of the text.
void expect_bar_at(const Frame& frame, int half_width_column) {
    EXPECT_EQ(frame.bar_column, 1 + half_width_column);
}

TEST(Movement, KeysAtTheEdgesChangeNothing) {
    const std::string three = "abcdef\r\nabcdef\r\nabcdef";
    const std::string twenty = joined(numbered_lines(20));
    const std::string fifteen = joined(numbered_lines(15));
    const std::string eight = joined(numbered_lines(8));
    const std::string beyond_table = joined(numbered_lines(1100, "", 4), true);
    struct Case {
        const char* what;
        const std::string& document;
        std::string before;  // keys that lead to the place
        std::string key;
    };
    const Case cases[] = {
        {"Up on line 0 keeps the column", three, "Right Right Right", "Up"},
        {"Down on the last line keeps the column", three, "Right Right Right Down Down", "Down"},
        {"Left at the start of the text", three, "", "Left"},
        {"Right on the end marker", three, "C-e", "Right"},
        {"Page Up at top_line 0 with the cursor below line 0", twenty, "Down Down Down", "PgUp"},
        {"Page Down on a text of one screen", eight, "Down", "PgDn"},
        {"Page Down on the last page", fifteen, "PgDn", "PgDn"},
        {"Down on display line 1024 of a longer text", beyond_table, "C-e", "Down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyRun run = run_keys(c.document, c.before + " " + c.key);
        ASSERT_GE(run.frames.size(), 2u);
        const Frame& before = run.frames[run.frames.size() - 2];
        const Frame& after = run.frames.back();
        ASSERT_TRUE(before.bar_row.has_value());
        EXPECT_EQ(after.rows, before.rows);
        EXPECT_EQ(after.bar_row, before.bar_row);
        EXPECT_EQ(after.bar_column, before.bar_column);
        expect_cursor(after, before.top_line, before.line, before.column);
        EXPECT_EQ(after.origins, untouched()) << "nothing is drawn";
        EXPECT_EQ(run.saved, c.document);
    }
}

TEST(Movement, OneLineStepsScrollOneRowAtTheEdgesOfTheView) {
    const std::vector<std::string> lines = numbered_lines(20);
    // 10 Downs reach row 10, 5 more scroll; 10 Ups reach row 0 (line 5), one more scrolls.
    KeyRun run = run_keys(joined(lines), repeat("Down", 15) + repeat("Up", 11));
    ASSERT_EQ(run.frames.size(), 27u);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        expect_cursor(run.frames[static_cast<std::size_t>(k)], 0, k, 0);
        EXPECT_EQ(run.frames[static_cast<std::size_t>(k)].origins, untouched());
    }
    for (int k = 11; k <= 15; ++k) {
        SCOPED_TRACE(k);
        const Frame& frame = run.frames[static_cast<std::size_t>(k)];
        expect_cursor(frame, k - 10, k, 0);
        EXPECT_EQ(frame.rows, view_of(lines, k - 10));
        EXPECT_EQ(frame.origins, scrolled_up()) << "rows move up, only row 10 is drawn";
    }
    expect_cursor(run.frames[25], 5, 5, 0);
    EXPECT_EQ(run.frames[25].origins, untouched());
    // Up on row 0 with top_line 5.
    const Frame& last = run.frames[26];
    expect_cursor(last, 4, 4, 0);
    EXPECT_EQ(last.rows, view_of(lines, 4));
    EXPECT_EQ(last.origins, scrolled_down()) << "rows move down, only row 0 is drawn";
}

TEST(Movement, CharacterStepsAcrossTheEdgesOfTheViewScrollToo) {
    const std::vector<std::string> lines = numbered_lines(20);
    // Right from the CR of line 10 (row 10) to line 11; Left from there back.
    KeyRun run = run_keys(joined(lines), repeat("Down", 10) + "End Right Left");
    ASSERT_EQ(run.frames.size(), 14u);
    expect_cursor(run.frames[11], 0, 10, 7);
    expect_bar_at(run.frames[11], 7);
    const Frame& right = run.frames[12];
    expect_cursor(right, 1, 11, 0);
    EXPECT_EQ(right.rows, view_of(lines, 1));
    EXPECT_EQ(right.origins, scrolled_up());
    const Frame& left = run.frames[13];
    expect_cursor(left, 1, 10, 7);
    EXPECT_EQ(left.origins, untouched());
    // And from column 0 of row 0 back onto the CR of the line above the view.
    KeyRun back = run_keys(joined(lines), repeat("Down", 11) + repeat("Up", 10) + "Left");
    const Frame& scrolled = back.frames.back();
    expect_cursor(scrolled, 0, 0, 7);
    expect_bar_at(scrolled, 7);
    EXPECT_EQ(scrolled.rows, view_of(lines, 0));
    EXPECT_EQ(scrolled.origins, scrolled_down());
}

TEST(Movement, PagesMoveTheViewAndKeepTheCursorsRow) {
    struct Case {
        const char* what;
        int lines;
        std::string keys;
        int top_line;
        int line;
    };
    const Case cases[] = {
        {"Page Up from top_line 7 with the cursor on row 3", 30,
         repeat("Down", 17) + repeat("Up", 7) + "PgUp", 0, 3},
        {"Page Down on 15 lines shows lines 4 to 14", 15, "Down Down PgDn", 4, 6},
        {"the last page puts the last line on row 10", 30, "PgDn PgDn", 19, 19},
        {"Page Up after two pages", 30, "Down PgDn PgDn PgUp", 8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = numbered_lines(c.lines);
        KeyRun run = run_keys(joined(lines), c.keys);
        const Frame& frame = run.frames.back();
        expect_cursor(frame, c.top_line, c.line, 0);
        EXPECT_EQ(frame.rows, view_of(lines, c.top_line));
        EXPECT_EQ(frame.origins, all_drawn());
    }
    // The start of the first case: top_line 7 with the cursor on row 3.
    KeyRun run = run_keys(joined(numbered_lines(30)), repeat("Down", 17) + repeat("Up", 7));
    expect_cursor(run.frames.back(), 7, 10, 0);
}

TEST(Movement, TextEndOnMoreLinesThanTheTableHolds) {
    // 1,100 numbered lines: only display lines 0 to 1024 are laid out.
    const std::vector<std::string> lines = numbered_lines(1100, "", 4);
    const std::string document = joined(lines, true);
    KeyRun run = run_keys(document, "C-e Right End C-t F2 y");
    ASSERT_EQ(run.frames.size(), 7u);
    const Frame& end = run.frames[1];
    expect_cursor(end, 1014, 1024, 4);
    expect_bar_at(end, 4);
    EXPECT_EQ(end.rows, view_of(lines, 1014)) << "row 10 shows line 1024 and nothing of line 1025";
    EXPECT_EQ(end.origins, all_drawn());
    // Line 1024 has no extra count: a step forward from its CR stays on the line.
    expect_cursor(run.frames[2], 1014, 1024, 0);
    expect_cursor(run.frames[3], 1014, 1024, 4);
    const Frame& top = run.frames[4];
    expect_cursor(top, 0, 0, 0);
    EXPECT_EQ(top.rows, view_of(lines, 0));
    EXPECT_EQ(top.origins, all_drawn());
    EXPECT_EQ(run.saved, document) << "the lines beyond the table are saved";
}

TEST(Movement, TextEndOnAShortTextKeepsTheViewAtTheTop) {
    const std::vector<std::string> lines = {"first", "second", "end"};
    KeyRun run = run_keys(joined(lines), "C-e");
    const Frame& frame = run.frames.back();
    expect_cursor(frame, 0, 2, 3);
    expect_bar_at(frame, 3);
    EXPECT_EQ(frame.rows, view_of(lines, 0));
}

TEST(Movement, ClampedColumnStaysClamped) {
    // 40 characters, 10 characters, 40 characters.
    const std::string document = std::string(40, 'a') + "\r\n0123456789\r\n" + std::string(40, 'c');
    KeyRun run = run_keys(document, repeat("Right", 30) + "Down Down Up Up");
    ASSERT_EQ(run.frames.size(), 35u);
    expect_cursor(run.frames[30], 0, 0, 30);
    const int expected[][2] = {{1, 10}, {2, 10}, {1, 10}, {0, 10}};  // line, column
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Frame& frame = run.frames[31 + i];
        expect_cursor(frame, 0, expected[i][0], expected[i][1]);
        expect_bar_at(frame, 10);
        EXPECT_EQ(frame.origins, untouched());
    }
}

TEST(Movement, WrappedLineEdges) {
    // 77 characters fill display line 0; the 78th and CR LF make line 1.
    std::string wrapped;
    for (int i = 0; i < 78; ++i) wrapped += static_cast<char>('A' + i % 26);
    const std::string document = wrapped + "\r\nnext";
    KeyRun run = run_keys(document, "Down Left Right Up End Down Home");
    ASSERT_EQ(run.frames.size(), 8u);
    EXPECT_EQ(run.frames[0].rows[0], wrapped.substr(0, 77)) << "no line-end mark on a wrapped line";
    EXPECT_EQ(run.frames[0].rows[1], test::with_mark(wrapped.substr(77)));
    // Left from column 0 below the wrapped line lands on its last character.
    expect_cursor(run.frames[2], 0, 0, 76);
    expect_bar_at(run.frames[2], 76);
    // Right from there goes to column 0 of the line below.
    expect_cursor(run.frames[3], 0, 1, 0);
    // End puts the cursor after the row's last character; Down clamps it
    // onto line 1's CR, and Home brings it to column 0.
    expect_cursor(run.frames[5], 0, 0, 77);
    expect_bar_at(run.frames[5], 77);
    expect_cursor(run.frames[6], 0, 1, 1);
    expect_cursor(run.frames[7], 0, 1, 0);
    for (std::size_t k = 1; k < run.frames.size(); ++k)
        EXPECT_EQ(run.frames[k].origins, untouched()) << k;
    // Right never reaches column 77 of the wrapped line.
    run = run_keys(document, repeat("Right", 77));
    expect_cursor(run.frames[76], 0, 0, 76);
    expect_cursor(run.frames[77], 0, 1, 0);

    // 39 two-byte characters end at the right edge; their CR LF is a line of
    // its own. The invariants are not checked here: hiding the bar blanks its
    // pixel column, the right column of the glyph left of the cursor, and
    // most glyphs of the generated font.16 have pixels there.
    std::string kanji;
    for (int i = 0; i < 39; ++i) kanji += "\x8A\xBF";
    run = run_keys(kanji + "\r\nnext", "Down Left End Down", false);
    ASSERT_EQ(run.frames.size(), 5u);
    expect_cursor(run.frames[1], 0, 1, 0);
    expect_cursor(run.frames[2], 0, 0, 38);
    expect_bar_at(run.frames[2], 2 * 38);
    expect_cursor(run.frames[3], 0, 0, 39);
    expect_bar_at(run.frames[3], 2 * 39);
    expect_cursor(run.frames[4], 0, 1, 0);
}

}  // namespace
}  // namespace ruk
