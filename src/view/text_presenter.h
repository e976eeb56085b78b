// The one presenter of the text: it draws what an edit or a move of the text
// layer changed (text/text_change.h) on the screen, the same way for every
// kind of change: the cursor bar erased where the cursor stood, each step of
// the view (a scroll, rows drawn again or cleared) in order, and the bar drawn
// where the cursor stands now. It is also the screen's source of the cursor:
// the text's own cursor, or, while a change is drawn, the place the change
// says.
#pragma once

#include <optional>

#include "screen/cursor_source.h"
#include "text/text_change.h"

namespace ruk {

class Screen;
class TextModel;

class TextPresenter final : public CursorSource {
  public:
    // Becomes the screen's cursor source.
    TextPresenter(TextModel& text, Screen& screen);
    TextPresenter(const TextPresenter&) = delete;
    TextPresenter& operator=(const TextPresenter&) = delete;

    void present(const TextChange& change);

    void locate_cursor() override;
    int cursor_row() const override;
    int cursor_pixel_x() const override;
    int cursor_pixel_y() const override;

  private:
    struct BarPlace {
        int row;
        int pixel_x;
        int pixel_y;
    };

    TextModel& text_;
    Screen& screen_;
    // Where the screen sees the cursor while a change is drawn.
    std::optional<BarPlace> fixed_;
    // The text layer has just located the cursor: the bar's show keeps it.
    bool located_ = false;
};

}  // namespace ruk
