#include "host_terminal/recovery.h"

#include <span>

#include "app/editor.h"

namespace ruk::term {

std::string recovery_path(std::string_view save_path) {
    std::string path(save_path);
    path += RecoverySuffix;
    return path;
}

std::optional<std::string> write_recovery_file(const Editor& editor, bool* failed) {
    if (failed) *failed = false;
    if (!editor.text.modified || !editor.text.reserved()) return std::nullopt;
    // The save path is set once the document is chosen; before that nothing can have changed.
    const std::string& save_path =
        editor.document.save_path.empty() ? editor.document.base_name : editor.document.save_path;
    if (save_path.empty()) return std::nullopt;
    int length = editor.text.document_length();
    std::span<const std::uint8_t> bytes(editor.text.bytes(), static_cast<std::size_t>(length > 0 ? length : 0));
    std::string path = recovery_path(save_path);
    if (editor.platform.files().replace_file(path, bytes) != ReplaceResult::ok) {
        if (failed) *failed = true;
        return std::nullopt;
    }
    return path;
}

}  // namespace ruk::term
