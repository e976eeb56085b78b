// Ctrl+Z and Ctrl+Y: the steps of the edit history taken back and done again.
#pragma once

namespace ruk {

class Editor;

// Takes back the newest step: the text, the cursor and the view return to
// where they were before it. Nothing when no step is left.
void undo_step(Editor& editor);
// Does again the step undone last, leaving text, cursor and view as it did.
void redo_step(Editor& editor);

}  // namespace ruk
