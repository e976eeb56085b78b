// The text layer without a screen: each edit and move changes the model and
// says what it changed (the view's steps, the cursor before and after,
// whether the view moved). The steps, painted over the rows the view showed
// before in the order given, must leave every row showing what the new
// layout puts there.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "painted_rows.h"
#include "platform/screen_geometry.h"
#include "text/editing.h"
#include "text/movement.h"
#include "text/text_model.h"

namespace ruk {
namespace {

std::string numbered_lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "L" + std::to_string(i) + "\r\n";
    return text;
}

// A model holding `document`, laid out as a load lays it out, with the
// cursor on `line` and `column` and the view from `top`.
struct Model {
    TextModel text;
    Model(const std::string& document, int line, int column, int top) {
        EXPECT_TRUE(text.reserve());
        std::memcpy(text.bytes(), document.data(), document.size());
        text.set_text_length(static_cast<std::uint16_t>(document.size()));
        text.view.top_line = static_cast<std::int16_t>(top);
        text.set_cursor(column, line);
    }
    std::string document() const {
        return std::string(reinterpret_cast<const char*>(text.bytes()),
                           static_cast<std::size_t>(text.document_length()));
    }
};

using test::Rows;

Rows rows_of(const TextModel& text, int top) {
    Rows rows;
    for (int row = 0; row < TextRows && top + row < text.table.line_count; ++row) {
        const int line = top + row;
        const char* start = reinterpret_cast<const char*>(text.bytes()) +
                            text.table.line_start[static_cast<std::size_t>(line)];
        rows[static_cast<std::size_t>(row)] =
            "|" + std::string(start, static_cast<std::size_t>(text.line_byte_count(line)));
    }
    return rows;
}

// What the rows show once each step is painted over `shown`: a row drawn
// (whole or from the cursor) shows the line of the step's top line that the
// text now has there.
Rows painted(Rows shown, const TextModel& text, const TextChange& change) {
    for (const ViewStep& step : change.steps)
        shown = test::painted(shown, rows_of(text, step.top_line), step.damage);
    return shown;
}

struct Place {
    int line;
    int column;
};

// A step as the table writes it: the scroll, the rows drawn and cleared (bit
// r: row r), the row drawn from the cursor, the top line.
struct Step {
    int scroll;
    unsigned drawn;
    unsigned cleared;
    int from_cursor;
    int top;
};

struct Case {
    const char* name;
    std::string document;
    Place start;
    int top;
    std::function<TextChange(TextModel&)> act;
    std::string expected_document;
    std::vector<Step> steps;
    Place end;
    bool view_moved;
};

TextChange edit(EditResult result) {
    return result.change;
}

const std::string Wrapped = std::string(77, 'a') + "bc\r\nL1";
const std::uint8_t X[] = {'x'};

const Case Cases[] = {
    {"typing inside a line draws its row from the cursor",
     "abc\r\nL1",
     {0, 1},
     0,
     [](TextModel& t) { return edit(insert_bytes_at_cursor(t, X, 1)); },
     "axbc\r\nL1",
     {{0, 0, 0, 0, 0}},
     {0, 2},
     false},
    // 77 half-width characters fill a display line: "bc" wraps onto line 1.
    {"a delete across a wrap pulls the next character up",
     Wrapped,
     {0, 76},
     0,
     [](TextModel& t) { return edit(delete_at_cursor(t, 1)); },
     std::string(76, 'a') + "bc\r\nL1",
     {{0, 1u << 1, 0, 0, 0}},
     {0, 76},
     false},
    {"typing at the wrap pushes the cursor onto the next line",
     Wrapped,
     {0, 77},
     0,
     [](TextModel& t) { return edit(insert_bytes_at_cursor(t, X, 1)); },
     std::string(77, 'a') + "xbc\r\nL1",
     {{0, 1u << 1, 0, -1, 0}},
     {1, 1},
     false},
    // The rows below move up on the screen, and row 0, which the move takes
    // away, is drawn again: cheaper than drawing two rows and clearing one.
    {"a cut line takes the rows below it up",
     numbered_lines(3),
     {1, 0},
     0,
     [](TextModel& t) {
         LineClipboard clip;
         clip.clip_length = 4;
         std::memcpy(clip.clip_text, "L1\r\n", 4);
         return edit(cut_copied_line(t, clip));
     },
     "L0\r\nL2\r\n",
     {{-1, 1u, 0, -1, 0}},
     {1, 0},
     false},
    {"Down on the bottom row scrolls one row up",
     numbered_lines(20),
     {10, 1},
     0,
     [](TextModel& t) { return line_down(t); },
     numbered_lines(20),
     {{-1, 1u << 10, 0, -1, 1}},
     {11, 1},
     true},
    {"Left at the top row's start scrolls back to the line above",
     numbered_lines(20),
     {5, 0},
     5,
     [](TextModel& t) { return cursor_left(t); },
     numbered_lines(20),
     {{1, 1u, 0, -1, 4}},
     {4, 2},
     true},
    {"Backspace at the top row joins it to the line above, shown first",
     numbered_lines(20),
     {5, 0},
     5,
     [](TextModel& t) { return edit(delete_before_cursor(t)); },
     "L0\r\nL1\r\nL2\r\nL3\r\nL4L5\r\n" + numbered_lines(20).substr(24),
     {{1, 1u, 0, -1, 4}, {-1, 1u | 1u << 10, 0, -1, 4}},
     {4, 2},
     true},
    {"Page Down draws the whole view",
     numbered_lines(30),
     {3, 1},
     0,
     [](TextModel& t) { return page_down(t); },
     numbered_lines(30),
     {{0, 0x7FF, 0, -1, 11}},
     {14, 1},
     true},
    {"Page Down on the last page moves nothing",
     numbered_lines(5),
     {2, 0},
     0,
     [](TextModel& t) { return page_down(t); },
     numbered_lines(5),
     {},
     {2, 0},
     false},
};

TEST(TextChange, EditsAndMovesSayWhatTheyChanged) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        Model model(c.document, c.start.line, c.start.column, c.top);
        TextModel& text = model.text;
        const Rows before = rows_of(text, text.view.top_line);
        const Cursor cursor_before = text.cursor;

        const TextChange change = c.act(text);

        EXPECT_EQ(model.document(), c.expected_document);
        EXPECT_TRUE(change.happened);
        EXPECT_EQ(change.cursor_before, cursor_before);
        EXPECT_EQ(change.cursor_after, text.cursor);
        EXPECT_EQ(text.cursor.line, c.end.line);
        EXPECT_EQ(text.cursor.column, c.end.column);
        EXPECT_EQ(change.top_before, c.top);
        EXPECT_EQ(change.top_after, text.view.top_line);
        EXPECT_EQ(change.view_moved(), c.view_moved);
        ASSERT_EQ(change.steps.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& want = c.steps[i];
            const ViewStep& step = change.steps[i];
            EXPECT_EQ(step.damage.scroll, want.scroll);
            EXPECT_EQ(step.damage.rows_drawn, want.drawn);
            EXPECT_EQ(step.damage.rows_cleared, want.cleared);
            EXPECT_EQ(step.damage.row_from_cursor, want.from_cursor);
            EXPECT_EQ(step.top_line, want.top);
        }
        EXPECT_EQ(painted(before, text, change), rows_of(text, text.view.top_line));
    }
}

// Refused edits touch nothing: no bytes, no cursor, no view, nothing to show.
TEST(TextChange, RefusedEditsChangeNothing) {
    Model full(std::string(TextCapacity, 'z'), 0, 3, 0);
    const EditResult refused = insert_bytes_at_cursor(full.text, X, 1);
    EXPECT_EQ(refused.outcome, EditOutcome::refused_at_capacity);
    EXPECT_FALSE(refused.change.happened);
    EXPECT_FALSE(full.text.modified);

    Model at_end("ab", 0, 2, 0);
    const EditResult nothing = delete_at_cursor(at_end.text, 1);
    EXPECT_EQ(nothing.outcome, EditOutcome::unchanged);
    EXPECT_FALSE(nothing.change.happened);
    EXPECT_EQ(at_end.document(), "ab");
    EXPECT_EQ(at_end.text.history.undo_steps(), 0u);
}

// Every edit goes through one change of bytes: the history holds the step and
// the text is marked modified.
TEST(TextChange, EditsAreRecordedAndMarkTheTextModified) {
    Model model("abc\r\nL1", 0, 1, 0);
    EXPECT_EQ(insert_bytes_at_cursor(model.text, X, 1).outcome, EditOutcome::done);
    EXPECT_TRUE(model.text.modified);
    const HistoryStep* step = model.text.history.undo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->offset, 1);
    EXPECT_EQ(std::string(step->inserted.begin(), step->inserted.end()), "x");
    EXPECT_TRUE(step->removed.empty());
}

}  // namespace
}  // namespace ruk
