#include "host_terminal/recovery.h"

#include <span>
#include <vector>

#include "app/document_encoding.h"
#include "app/editor.h"
#include "app/recovery_files.h"

namespace ruk::term {

std::optional<std::string> write_recovery_file(const Editor& editor, bool* failed) {
    if (failed) *failed = false;
    if (!editor.text.modified || !editor.text.reserved()) return std::nullopt;
    // Nothing can have changed before a document is named.
    if (editor.document.document_path.empty()) return std::nullopt;
    // In the document's encoding, so that ruk opens it as it opens the
    // document. A UTF-8 document's text with a code UTF-8 cannot hold is
    // written as the Shift-JIS it is: nothing of it is lost.
    const std::optional<std::vector<std::uint8_t>> in_file_form = document_file_bytes(editor);
    const int length = editor.text.document_length();
    const std::span<const std::uint8_t> bytes =
        in_file_form ? std::span<const std::uint8_t>(*in_file_form)
                     : std::span<const std::uint8_t>(
                           editor.text.bytes(), static_cast<std::size_t>(length > 0 ? length : 0));
    std::optional<std::filesystem::path> written = write_recovery_copy(editor, bytes);
    if (!written) {
        if (failed) *failed = true;
        return std::nullopt;
    }
    return written->string();
}

}  // namespace ruk::term
