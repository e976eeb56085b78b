#include "app/recovery_files.h"

#include <system_error>
#include <tuple>

#include "app/editor.h"
#include "app/recovery_names.h"
#include "platform/private_file.h"
#include "platform/user_data_folder.h"

namespace ruk {

namespace fs = std::filesystem;

namespace {

// The document's file on the host; empty before a document is named.
fs::path document_file(const Editor& editor) {
    const std::string& save_path = editor.document.save_path;
    if (save_path.empty()) return fs::path(document_file_path(editor.document.document_path));
    return editor.platform.files().map(save_path).value_or(fs::path());
}

// The folder of a document file as an absolute path with no link or "..".
fs::path canonical_folder(const fs::path& document) {
    std::error_code error;
    fs::path folder = document.parent_path().empty() ? fs::path(".") : document.parent_path();
    fs::path absolute = fs::absolute(folder, error);
    if (error) return {};
    fs::path canonical = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : canonical;
}

// The data folder's recovery folder for this document; nothing without a
// data folder.
std::optional<fs::path> data_folder_for(const fs::path& document) {
    auto data = user_data_folder();
    const fs::path folder = canonical_folder(document);
    if (!data || folder.empty()) return std::nullopt;
    return data_folder_recovery_folder(*data, folder);
}

// Writes under the first free recovery name in `folder` (empty: the working
// directory). Nothing when the folder takes no file (name_taken is only a
// reason to try the next name).
std::optional<fs::path> write_in(const fs::path& folder, const std::string& document_name,
                                 std::span<const std::uint8_t> bytes, const fs::path& like) {
    for (int n = 1; n <= RecoveryNameCount; ++n) {
        fs::path path = folder / recovery_name(document_name, n);  // an empty folder adds nothing
        NewFileResult result = write_private_file(path, bytes, like);
        if (result == NewFileResult::written) return path;
        if (result == NewFileResult::failed) return std::nullopt;
    }
    return std::nullopt;
}

struct Candidate {
    fs::file_time_type written;
    int number = 0;
    std::string file_name;
};

// The recovery file of `name` in `folder` written last (of two written in one
// clock tick, the higher-numbered), from one listing of the folder.
std::optional<Candidate> latest_in(const fs::path& folder, const std::string& name) {
    std::optional<Candidate> latest;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
        const std::string file_name = entry.path().filename().string();
        const int n = recovery_number(file_name, name);
        if (n == 0) continue;
        std::error_code time_error;
        const fs::file_time_type written = entry.last_write_time(time_error);
        if (!latest || std::tie(written, n) > std::tie(latest->written, latest->number))
            latest = Candidate{written, n, file_name};
    }
    return latest;
}

}  // namespace

std::string recovery_document_name(const Editor& editor) {
    const std::string& base = editor.document.base_name;
    const std::string file_name = document_file(editor).filename().string();
    // The typed base name ends the file name (it is what follows its last
    // "/", "\" or ":"), so the suffix it loses is the one the file name loses.
    auto document = recovered_document_name(base);
    if (!document || !file_name.ends_with(base)) return file_name;
    return file_name.substr(0, file_name.size() - (base.size() - document->size()));
}

fs::path data_folder_recovery_folder(const fs::path& data_folder, const fs::path& document_folder) {
    return data_folder / "recovery" / document_folder.relative_path();
}

std::optional<fs::path> write_recovery_copy(const Editor& editor,
                                            std::span<const std::uint8_t> bytes) {
    const fs::path document = document_file(editor);
    if (document.empty()) return std::nullopt;
    const std::string name = recovery_document_name(editor);
    if (auto written = write_in(document.parent_path(), name, bytes, document)) return written;
    if (auto folder = data_folder_for(document); folder && make_private_folder(*folder))
        return write_in(*folder, name, bytes, document);
    return std::nullopt;
}

std::optional<FoundRecoveryFile> find_recovery_file(const Editor& editor) {
    const fs::path document = document_file(editor);
    if (document.empty()) return std::nullopt;
    const std::string name = recovery_document_name(editor);
    std::optional<Candidate> beside = latest_in(document.parent_path(), name);
    std::optional<Candidate> in_data;
    if (auto folder = data_folder_for(document)) in_data = latest_in(*folder, name);
    if (in_data && (!beside || in_data->written > beside->written))
        return FoundRecoveryFile{in_data->file_name, true};
    if (beside)
        return FoundRecoveryFile{
            std::string(document_folder_as_typed(editor.document.document_path)) +
                beside->file_name,
            false};
    return std::nullopt;
}

}  // namespace ruk
