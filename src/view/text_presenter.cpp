#include "view/text_presenter.h"

#include "screen/screen.h"
#include "text/text_model.h"
#include "view/row_painter.h"

namespace ruk {

TextPresenter::TextPresenter(TextModel& text, Screen& screen) : text_(text), screen_(screen) {
    screen_.attach_cursor(this);
}

void TextPresenter::present(const TextChange& change) {
    if (!change.happened) return;
    const Cursor& before = change.cursor_before;
    // The bar stands where the cursor stood before the change.
    fixed_ = BarPlace{before.line - change.top_before, before.pixel_x, before.pixel_y};
    screen_.hide_cursor_bar();
    for (const ViewStep& step : change.steps) {
        // A row drawn from the cursor on starts where the cursor stood then.
        fixed_ = BarPlace{step.damage.row_from_cursor, step.cursor_pixel_x, before.pixel_y};
        paint_rows(text_, screen_, step.damage, step.top_line);
    }
    // The bar goes where the change left the cursor, which a later change
    // of the same key may have moved on.
    const Cursor& after = change.cursor_after;
    fixed_ = BarPlace{after.line - change.top_after, after.pixel_x, after.pixel_y};
    located_ = true;
    screen_.show_cursor_bar();
    located_ = false;
    fixed_.reset();
}

void TextPresenter::locate_cursor() {
    if (!located_) text_.locate_cursor();
}

int TextPresenter::cursor_row() const {
    return fixed_ ? fixed_->row : text_.cursor_row();
}

int TextPresenter::cursor_pixel_x() const {
    return fixed_ ? fixed_->pixel_x : text_.cursor.pixel_x;
}

int TextPresenter::cursor_pixel_y() const {
    return fixed_ ? fixed_->pixel_y : text_.cursor.pixel_y;
}

}  // namespace ruk
