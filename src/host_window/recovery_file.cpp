#include "host_window/recovery_file.h"

#include <span>

#include "app/editor.h"

namespace ruk {

std::string recovery_path(const Editor& editor) { return editor.document.save_path + ".sav"; }

bool save_recovery_file(Editor& editor) {
    if (!editor.flags.modified || !editor.text.reserved() || editor.document.save_path.empty()) return true;
    std::span<const std::uint8_t> bytes(editor.text.bytes(), static_cast<std::size_t>(editor.text.document_length()));
    return editor.platform.files().replace_file(recovery_path(editor), bytes) == ReplaceResult::ok;
}

}  // namespace ruk
