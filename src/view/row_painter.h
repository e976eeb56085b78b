// The one painter of a step of the view: the scroll, then each row the step
// changed drawn from the display-line table or cleared.
#pragma once

namespace ruk {

class TextModel;
class Screen;
struct RowDamage;

// Applies `damage` to the screen, the rows showing the display lines from
// `top_line` on. A row drawn from the cursor on starts where the screen's
// cursor source says the cursor stands.
void paint_rows(const TextModel& text, Screen& screen, const RowDamage& damage, int top_line);

}  // namespace ruk
