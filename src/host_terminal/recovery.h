// The copy of unsaved text written when the program is ended from outside
// (hang-up, termination, interrupt, quit, a lost terminal): beside the
// document, or in the user's data folder when that directory cannot take it,
// under the first free recovery name (app/recovery_files.h), never over the
// document, an earlier recovery file or through a symbolic link.
#pragma once

#include <optional>
#include <string>

namespace ruk {
class Editor;
}

namespace ruk::term {

// With ModifiedFlag set, writes the document's text (the end marker left
// out) as its file holds it (Shift-JIS, or UTF-8) to a new recovery file and returns its host path;
// an unchanged text writes nothing. A failed write also gives nothing, with `failed` set.
std::optional<std::string> write_recovery_file(const Editor& editor, bool* failed = nullptr);

}  // namespace ruk::term
