// The two mode switches: F10 for kana input, F4 for dictionary learning.
// Each toggles its flag and shows the new state on the status row; the flag
// is read later, by the next printable key or the next chosen candidate.
#pragma once

namespace ruk {

class Editor;

void toggle_kana_mode(Editor& editor);
void toggle_learning_mode(Editor& editor);

}  // namespace ruk
