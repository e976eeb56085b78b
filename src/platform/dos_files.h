// DOS paths on the host. "\" and "/" both separate directories; a leading
// "c:" or "C:" is the data root (share/ruk beside the executable's bin/), any
// other drive names nothing, and a path without a drive is relative to the
// working directory. The program's own drive, when a host gives it one, is the
// user's data folder: the paths the editor derives from its program path name
// files there. File-name rules are the editor's business, not this layer's.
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

// What an existing file of the copy's name meets.
enum class CopyOver { replace, keep };

// The program's drive as the DOS program knew it: the first two characters of
// its path (its drive letter and colon on DOS), whatever they are.
inline std::string_view program_drive(std::string_view program_path) { return program_path.substr(0, 2); }

class DosFiles {
public:
    explicit DosFiles(std::filesystem::path data_root) : data_root_(std::move(data_root)) {}

    const std::filesystem::path& data_root() const { return data_root_; }

    // From now on a path that starts with the program's drive and a "\" names
    // a file under `root` (the user's data folder). The drive c: stays the
    // data root: a program started as "c:..." has no other own drive.
    void set_own_drive(std::string_view program_path, std::filesystem::path root);
    // Whether the path names a file on the program's own drive.
    bool on_own_drive(std::string_view dos_path) const;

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

    // Copies the file `from` to `to`, which must be on the program's own
    // drive; its folders are made as needed (for the user alone). The copy is
    // written and synced under a temporary name beside `to` and only then
    // takes that name, so a half-made copy is never seen there. With
    // CopyOver::keep a file that got the name meanwhile (another instance's
    // copy) is kept and counts as success. The copy is the user's to write.
    bool copy_to_own_drive(std::string_view from, std::string_view to, CopyOver over) const;

    // The data root of a program: share/ruk beside the bin/ that holds it.
    static std::filesystem::path data_root_for_executable(const std::filesystem::path& executable);

private:
    std::filesystem::path data_root_;
    std::optional<std::string> own_drive_;  // the prefix that names own_root_
    std::filesystem::path own_root_;
};

}  // namespace ruk
