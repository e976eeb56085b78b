// Search and replace: the strings are typed on the status row with the
// text's kana input (app/ask_line.h); the cursor moves onto each match as
// for any cursor move, the view following it.
#pragma once

#include "text/find_text.h"

namespace ruk {

class Editor;

// Ctrl+F: asks for a string (offering the last one, which Enter alone takes)
// and moves the cursor onto its next match after the cursor. Going round the
// end of the text is shown on the status row; a string that stands nowhere
// is named there with the not-found text, and the cursor stays; a match
// past the display lines the cursor reaches shows the limit message.
void search_prompt(Editor& editor);
// F5 (forward) and Shift+F5 (backward): the last string again; with none yet
// they ask for one as Ctrl+F does.
void search_again(Editor& editor, SearchDirection direction);
// Ctrl+R: asks for the string and what replaces it, then stops at each match
// from the cursor to the end of the text with a question: y replaces and goes
// on, n goes on, a replaces every match left, Esc ends. Every replacement of
// the command is one step of the history. A replacement that would take the
// text past its capacity, or a match the cursor cannot reach (past display
// line 1024), is not made: the limit message shows and the command ends
// there. The number of replacements is shown at the end.
void replace_prompt(Editor& editor);

}  // namespace ruk
