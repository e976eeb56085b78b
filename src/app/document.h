// The one document: whether it is new or exists, loading it into the text
// buffer, and saving it back.
#pragma once

#include <cstdint>
#include <string_view>

namespace ruk {

class Editor;

// -1 when the document path names nothing (begin a new document), 0 when it
// names a file that can be read. Sets the save path. Ends the program when
// the path exists but cannot be read.
int choose_document(Editor& editor);
void new_document(Editor& editor);
void load_document(Editor& editor);

// Shows bytes on the status row, replacing what it showed.
void show_status(Editor& editor, const std::uint8_t* bytes, int count);
void show_status(Editor& editor, std::string_view bytes);

}  // namespace ruk
