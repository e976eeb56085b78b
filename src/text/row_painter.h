// The one painter of an edit's damage: the scroll, then each row the edit
// changed drawn from the display-line table or cleared.
#pragma once

namespace ruk {

class TextModel;
class Screen;
struct RowDamage;

// Applies `damage` to the screen. The view and the table are the ones
// apply_edit left; the cursor still stands where the edit was made, for the
// row drawn from the cursor on.
void paint_rows(const TextModel& text, Screen& screen, const RowDamage& damage);

}  // namespace ruk
