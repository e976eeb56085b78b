// What an edit or a move of the cursor changed, as a value for the one who
// shows it (view/text_presenter.h): the steps the view took, in order, and
// where the cursor stood before and stands now. The text layer changes the
// model and says what it did; it draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "text/edit_layout.h"
#include "text/text_model.h"

namespace ruk {

// One step of the view: rows scrolled, drawn again or cleared (RowDamage,
// applied scroll first), showing the display lines from `top_line` on. A
// row drawn from the cursor on starts at `cursor_pixel_x`, where the cursor
// stood when the step was taken.
struct ViewStep {
    RowDamage damage;
    std::int16_t top_line = 0;
    std::int16_t cursor_pixel_x = 0;
    bool operator==(const ViewStep&) const = default;
};

// A change of the text or of the cursor's place. The steps were taken on the
// text as it is now; a step drawn again on it shows what it showed then.
struct TextChange {
    std::vector<ViewStep> steps;
    Cursor cursor_before;
    Cursor cursor_after;
    std::int16_t top_before = 0;
    std::int16_t top_after = 0;
    // False for an edit refused before it touched anything (nothing to
    // insert, no room): there is nothing to show, not even the bar again.
    bool happened = true;

    // Nothing happened at the model's cursor.
    static TextChange nothing(const TextModel& text) {
        TextChange change = from(text);
        change.finish(text);
        change.happened = false;
        return change;
    }
    // A change that begins at the model's present cursor and view.
    static TextChange from(const TextModel& text) {
        TextChange change;
        change.cursor_before = text.cursor;
        change.top_before = text.view.top_line;
        return change;
    }
    // A step taken now, on the view and cursor as they stand.
    void add(const TextModel& text, const RowDamage& damage) {
        steps.push_back(ViewStep{damage, text.view.top_line, text.cursor.pixel_x});
    }
    // The change is over: the cursor (located) and the view stand where it left them.
    void finish(const TextModel& text) {
        cursor_after = text.cursor;
        top_after = text.view.top_line;
    }

    bool view_moved() const { return top_before != top_after; }
    bool cursor_moved() const { return !(cursor_before == cursor_after); }
};

// The whole view drawn again from its top line: the rows that show a display
// line, the rows below the last line cleared. Lays the text out through the
// line below the view first.
RowDamage whole_view(TextModel& text);

}  // namespace ruk
