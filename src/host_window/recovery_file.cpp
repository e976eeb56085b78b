/*
 * Writes modified text through the editor's own file service and returns the line to print, for
 * failure as for success.
 */
#include "host_window/recovery_file.h"

#include <span>

#include "app/editor.h"

namespace ruk {

std::string recovery_path(const Editor& editor) { return editor.document.save_path + ".sav"; }

std::string save_recovery_file(Editor& editor) {
    // Without a save path the name would be a bare ".sav", so nothing is written.
    if (!editor.flags.modified || !editor.text.reserved() || editor.document.save_path.empty()) return {};
    std::span<const std::uint8_t> bytes(editor.text.bytes(), static_cast<std::size_t>(editor.text.document_length()));
    if (editor.platform.files().replace_file(recovery_path(editor), bytes) != ReplaceResult::ok)
        return "ruk: the unsaved text could not be written beside " + editor.document.save_path + "\n";
    return "ruk: the unsaved text was written to " + recovery_path(editor) + "\n";
}

}  // namespace ruk
