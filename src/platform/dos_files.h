// DOS paths on the host. "\" and "/" both separate directories; a leading
// "c:" or "C:" is the data root (share/ruk beside the executable's bin/), any
// other drive names nothing, and a path without a drive is relative to the
// working directory. File-name rules are the editor's business, not this layer's.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ruk {

enum class ReplaceResult { ok, open_failed, write_failed };

class DosFiles {
public:
    explicit DosFiles(std::filesystem::path data_root) : data_root_(std::move(data_root)) {}

    const std::filesystem::path& data_root() const { return data_root_; }

    // The host path of a DOS path; nothing for a drive other than c:.
    std::optional<std::filesystem::path> map(std::string_view dos_path) const;

    // An existence test that opens nothing. A path through a directory that
    // does not exist does not exist.
    bool exists(std::string_view dos_path) const;

    // True when the path is a file that can be opened for reading; a directory
    // never is (Linux would open one).
    bool can_open_for_reading(std::string_view dos_path) const;

    // std::fopen on the mapped path; nullptr when it maps to nothing or fails.
    std::FILE* open(std::string_view dos_path, const char* mode) const;

    // Writes bytes to a temporary file in the same directory, flushes and
    // syncs it, then renames it over the target. On failure the old file is
    // untouched and no temporary file is left behind.
    ReplaceResult replace_file(std::string_view dos_path, std::span<const std::uint8_t> bytes) const;

    // The data root of a program: share/ruk beside the bin/ that holds it.
    static std::filesystem::path data_root_for_executable(const std::filesystem::path& executable);

private:
    std::filesystem::path data_root_;
};

}  // namespace ruk
