// Where a document's recovery files are written and found. Beside the
// document, under its file name and a recovery suffix (app/recovery_names.h);
// when the document's folder takes no new file, in the user's data folder
// under recovery/ and the whole path of the document's folder
// (~/.local/share/ruk/recovery/home/user/memo/DIARY.TXT.sav), so that the
// recovery files of two documents of one name are never taken for each
// other's. They hold text the user has not saved, or the old text while a
// save rewrites a file in place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace ruk {

class Editor;

// The file name that recovery names are made from: the document's own file
// name, less the recovery suffix when a recovery file is open.
std::string recovery_document_name(const Editor& editor);

// The folder in `data_folder` that holds the recovery files of documents in
// `document_folder` (an absolute, canonical path).
std::filesystem::path data_folder_recovery_folder(const std::filesystem::path& data_folder,
                                                  const std::filesystem::path& document_folder);

// Writes `bytes` to a new recovery file of the document, synced, under the
// first free recovery name beside it, else in the user's data folder; never
// over anything that exists and never through a symbolic link. Its path, or
// nothing when neither folder takes it.
std::optional<std::filesystem::path> write_recovery_copy(const Editor& editor,
                                                         std::span<const std::uint8_t> bytes);

// The latest recovery file of the document (the one written last, beside it or
// in the data folder), as the user would name it: beside, the document's
// folder as typed and the file name; in the data folder, the file name.
struct FoundRecoveryFile {
    std::string shown;
    bool in_data_folder = false;
};
std::optional<FoundRecoveryFile> find_recovery_file(const Editor& editor);

}  // namespace ruk
