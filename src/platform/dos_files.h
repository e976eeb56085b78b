// DOS paths on the host. "\" and "/" both separate directories; a leading
// "c:" or "C:" is the data root (share/ruk beside the executable's bin/), any
// other drive letter names nothing, and a path without a drive is relative to
// the working directory (or absolute). The drives are for the program's data
// files: a document's path is made one that no drive reads
// (app/file_names.h). The program's own drive, when a host gives it one, is the
// user's data folder: the paths the editor derives from its program path name
// files there. File-name rules are the editor's business, not this layer's.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ruk {

class FileCalls;

enum class ReplaceResult { ok, open_failed, write_failed };

// What an existing file of the copy's name meets.
enum class CopyOver { replace, keep };

// The program's drive as the DOS program knew it: the first two characters of
// its path (its drive letter and colon on DOS), whatever they are.
inline std::string_view program_drive(std::string_view program_path) {
    return program_path.substr(0, 2);
}
// What tells one file on disk from another, and a changed one from the file
// as it was: device, inode, size and modification time.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size_bytes = 0;
    std::int64_t modified_s = 0;
    std::int64_t modified_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Where a save that rewrites a file in place keeps the file's old bytes while
// it writes: a new file holding them, synced, whose path it gives back
// (nothing when no such file could be made).
using OldBytesKeeper =
    std::function<std::optional<std::filesystem::path>(std::span<const std::uint8_t>)>;

// Why a file could not be opened or written, in the system's words
// ("Permission denied"), and in a few of the program's own for the status row.
struct FileError {
    int error_number = 0;  // errno, or 0 for the reasons below
    bool not_regular = false;
    std::string reason() const;
    std::string short_reason() const;
};

class DosFiles {
  public:
    explicit DosFiles(std::filesystem::path data_root);

    // From now on saves make their changes to the disk through `calls`, which
    // must outlive this object (tests watch the calls or stop between them).
    void set_file_calls(const FileCalls& calls) { calls_ = &calls; }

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

    // True when the path is a regular file that can be opened for reading; a
    // directory, a FIFO or a device never is.
    bool can_open_for_reading(std::string_view dos_path) const;

    // Opens a regular file as std::fopen would with `mode` ("rb", "r+b");
    // nullptr when the path maps to nothing, cannot be opened or is not a
    // regular file (checked on the open file: a FIFO is opened without waiting
    // for a writer, then refused). `error` says why.
    std::FILE* open(std::string_view dos_path, const char* mode, FileError* error = nullptr) const;

    // The first of the paths that opens (as open does). When none does,
    // `failure` becomes the standard-error line of the one whose reason says
    // most: the first that exists, else the last tried.
    std::FILE* open_first(std::initializer_list<std::string_view> dos_paths, const char* mode,
                          std::string& failure) const;

    // "ruk: HOST-PATH: REASON\n", control bytes of the path shown as escapes.
    std::string error_line(std::string_view dos_path, const FileError& error) const;

    // The identity of the file a path names now (links followed); nothing
    // when there is none.
    std::optional<FileIdentity> identity(std::string_view dos_path) const;

    // Saves bytes as the file's whole content, keeping its owner, group, mode
    // and hard links. Through a temporary file beside it, synced and renamed
    // over it where a rename keeps all of those; otherwise written in place:
    // the old bytes are read, kept on disk by `keep_old` (when given), the
    // file is rewritten and synced, and then the copy is removed; a failed
    // write is undone from the bytes read. Either way a failure leaves the old
    // file byte for byte, and no temporary file behind. Temporary files left
    // by an interrupted save of the same file are removed first: only files
    // of the temporary name's form, the saving user's own, not locked by a
    // save under way. `error` says why a save failed.
    ReplaceResult replace_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
                               FileError* error = nullptr,
                               const OldBytesKeeper& keep_old = {}) const;

    // Copies the file `from` to `to`, which must be on the program's own
    // drive; its folders are made as needed (for the user alone). The copy is
    // written and synced under a temporary name beside `to` and only then
    // takes that name, so a half-made copy is never seen there. With
    // CopyOver::keep a file that got the name meanwhile (another instance's
    // copy) is kept and counts as success. The copy is the user's to write.
    // Temporary files that a copy to `to` left when it was killed are removed
    // first, as replace_file removes a save's (platform/temporary_files.h).
    bool copy_to_own_drive(std::string_view from, std::string_view to, CopyOver over) const;
    // Whether copy_to_own_drive to `to` can give it a file: `to` is on the own
    // drive and its folder is there (made now, as copy_to_own_drive would
    // make it) and may be written.
    bool can_copy_to_own_drive(std::string_view to) const;

    // The data root of a program: share/ruk beside the bin/ that holds it.
    static std::filesystem::path data_root_for_executable(const std::filesystem::path& executable);

  private:
    std::filesystem::path data_root_;
    const FileCalls* calls_;
    std::optional<std::string> own_drive_;  // the prefix that names own_root_
    std::filesystem::path own_root_;
};

}  // namespace ruk
