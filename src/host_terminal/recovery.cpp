#include "host_terminal/recovery.h"

#include <span>
#include <vector>

#include "app/document.h"
#include "app/document_encoding.h"
#include "app/editor.h"
#include "app/recovery_names.h"
#include "platform/private_file.h"
#include "platform/user_data_folder.h"

namespace ruk::term {

namespace {

// Writes under the first free recovery name in `folder` (empty: the working
// directory). Nothing when the
// folder takes no file (name_taken is only a reason to try the next name).
std::optional<std::filesystem::path> write_in(const std::filesystem::path& folder,
                                              const std::string& document_name,
                                              std::span<const std::uint8_t> bytes,
                                              const std::filesystem::path& like) {
    for (int n = 1; n <= RecoveryNameCount; ++n) {
        std::filesystem::path path =
            folder / recovery_name(document_name, n);  // an empty folder adds nothing
        NewFileResult result = write_private_file(path, bytes, like);
        if (result == NewFileResult::written) return path;
        if (result == NewFileResult::failed) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> write_recovery_file(const Editor& editor, bool* failed) {
    if (failed) *failed = false;
    if (!editor.text.modified || !editor.text.reserved()) return std::nullopt;
    // The save path is set once the document is chosen; before that nothing can have changed.
    const std::string& save_path =
        editor.document.save_path.empty() ? editor.document.base_name : editor.document.save_path;
    if (save_path.empty()) return std::nullopt;
    // In the document's encoding, so that ruk opens it as it opens the
    // document. A UTF-8 document's text with a code UTF-8 cannot hold is
    // written as the Shift-JIS it is: nothing of it is lost.
    const std::optional<std::vector<std::uint8_t>> in_file_form = document_file_bytes(editor);
    const int length = editor.text.document_length();
    const std::span<const std::uint8_t> bytes =
        in_file_form ? std::span<const std::uint8_t>(*in_file_form)
                     : std::span<const std::uint8_t>(
                           editor.text.bytes(), static_cast<std::size_t>(length > 0 ? length : 0));

    const DosFiles& files = editor.platform.files();
    const std::filesystem::path document = files.map(save_path).value_or(std::filesystem::path());
    const std::string name = recovery_document_name(editor);
    std::optional<std::filesystem::path> written =
        write_in(document.parent_path(), name, bytes, document);
    if (!written) {
        if (auto folder = user_data_folder(); folder && make_private_folder(*folder))
            written = write_in(*folder, name, bytes, document);
    }
    if (!written) {
        if (failed) *failed = true;
        return std::nullopt;
    }
    return written->string();
}

}  // namespace ruk::term
