// What a window host does when the session goes away (SIGHUP, SIGTERM,
// SIGINT) while the text has unsaved changes: the text, without the end
// marker, goes to a file beside the save path, never over the document.
#pragma once

#include <string>

namespace ruk {

class Editor;

// The save path with ".sav" appended.
std::string recovery_path(const Editor& editor);

// Writes the recovery file when ModifiedFlag is set; nothing otherwise.
// The line that tells the user where the text went (or that it could not
// be written), empty when nothing needed saving.
std::string save_recovery_file(Editor& editor);

}  // namespace ruk
