/*
 * Draws and clears the row StatusRow through the editor's screen; the string_view overload passes
 * its bytes and size on to the pointer overload.
 */
#include "app/status_row.h"

#include "app/editor.h"

namespace ruk {

void show_status(Editor& editor, const std::uint8_t* bytes, int count) {
    editor.screen.draw_row(bytes, count, StatusRow, DrawMode::whole_row);
}

void show_status(Editor& editor, std::string_view bytes) {
    show_status(editor, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                static_cast<int>(bytes.size()));
}

void clear_status(Editor& editor) {
    editor.screen.clear_row(StatusRow);
}

}  // namespace ruk
