// A new file that only the people who may read a given document may read:
// for copies of a document's text made without asking (recovery files).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/dos_files.h"

namespace ruk {

enum class NewFileResult { written, name_taken, failed };

// Creates `path` and writes `bytes` into it, synced, and its folder synced. Never opens an existing
// name (a file, a symbolic link, dangling or not, anything): name_taken then.
// The file gets the permission bits of `like` when that names a file, with
// its group where the user may give it that group (else without group
// access), and 0600 otherwise. A failed write removes the file again.
NewFileResult write_private_file(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes,
                                 const std::filesystem::path& like, FileError* error = nullptr);

// Makes a folder and its missing parents, the ones made open only to the user.
bool make_private_folder(const std::filesystem::path& folder);

}  // namespace ruk
