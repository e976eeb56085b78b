#include "host_terminal/recovery.h"

#include <span>

#include "app/editor.h"
#include "app/recovery_files.h"

namespace ruk::term {

std::optional<std::string> write_recovery_file(const Editor& editor, bool* failed) {
    if (failed) *failed = false;
    if (!editor.text.modified || !editor.text.reserved()) return std::nullopt;
    // Nothing can have changed before a document is named.
    if (editor.document.document_path.empty()) return std::nullopt;
    int length = editor.text.document_length();
    std::span<const std::uint8_t> bytes(editor.text.bytes(),
                                        static_cast<std::size_t>(length > 0 ? length : 0));
    std::optional<std::filesystem::path> written = write_recovery_copy(editor, bytes);
    if (!written) {
        if (failed) *failed = true;
        return std::nullopt;
    }
    return written->string();
}

}  // namespace ruk::term
