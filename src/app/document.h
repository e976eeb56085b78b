// The one document: whether it is new or exists, loading it into the text
// buffer, and saving it back.
#pragma once

#include <string>
#include <string_view>

#include "app/status_row.h"

namespace ruk {

class Editor;

// What the document path names: nothing (a new document begins) or a file
// that can be read.
enum class DocumentChoice { new_document, existing_file };

// Sets the save path and says what the document path names. Ends the
// program when the path exists but cannot be read.
DocumentChoice choose_document(Editor& editor);

// Whether the file can be opened for reading (a directory never can).
bool can_open_for_reading(const Editor& editor, std::string_view path);

// An empty text, with "【name】新規ファイルです" on the status row; in the
// encoding --encoding chose (UTF-8 with LF line ends), else Shift-JIS.
void new_document(Editor& editor);

// Reads the file at the save path, with "【name】を開きました" on the status
// row ("（UTF-8）" after it for a UTF-8 file, and the name of a recovery file
// of the document when there is one). A UTF-8 file becomes Shift-JIS text
// (app/document_encoding.h). Ends the program when the file cannot be
// opened or read, holds more than TextCapacity bytes of Shift-JIS, or is a
// UTF-8 file that would not be saved back as it is.
void load_document(Editor& editor);

// Writes the text, end marker left out, in the document's encoding over the
// file at the save path,
// keeping the file's owner, group, mode and links; a failed save leaves the
// old file as it was, and a file the user may not write is not replaced.
// True on success (ModifiedFlag is then off). On failure shows the error and
// its reason on the status row, waits for a key and returns false with the
// text and ModifiedFlag kept.
bool save_document(Editor& editor);

// True when the file at the save path is no longer the one loaded or last
// saved (another device, inode, size or modification time; or a file where
// there was none).
bool changed_on_disk(const Editor& editor);

}  // namespace ruk
