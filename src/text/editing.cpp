// Placeholder bodies until the editing operations land.
#include "text/editing.h"

#include "app/editor.h"

namespace ruk {

void handle_text_key(Editor&, std::uint8_t) {}
void insert_at_cursor(Editor&, const std::uint8_t*) {}
void delete_at_cursor(Editor&, int) {}
void show_limit_message(Editor&) {}
void clip_line(Editor&, bool) {}
void paste_line(Editor&) {}

}  // namespace ruk
