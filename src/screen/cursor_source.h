// What the screen needs of the cursor, which the text layer keeps: its row in
// the view and its pixel place, and a way to bring them up to date. The text
// knows no screen; the presenter (view/text_presenter.h) gives the screen the
// text's cursor through this.
#pragma once

namespace ruk {

class CursorSource {
  public:
    virtual ~CursorSource() = default;
    // Recomputes the derived fields and clamps the column (locate_cursor).
    virtual void locate_cursor() = 0;
    // line - top_line: the text row the cursor stands in.
    virtual int cursor_row() const = 0;
    // x of the cursor's character counted from LeftXPx, y of its row from TopYPx.
    virtual int cursor_pixel_x() const = 0;
    virtual int cursor_pixel_y() const = 0;
};

}  // namespace ruk
