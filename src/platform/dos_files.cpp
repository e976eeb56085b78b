/*
 * Translates DOS paths into host paths, then tests, opens and identifies the files they name.
 * Every lookup goes through map, and exists, open and identity treat an empty result as no file.
 * open works on a descriptor first, so the type is checked on the very file that the stdio stream
 * then wraps. A failure travels as a FileError, which open_first uses to choose the path to report
 * and error_line turns into text.
 */
#include "platform/dos_files.h"

#include "platform/file_calls.h"
#include "platform/printable_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace ruk {

namespace fs = std::filesystem;

namespace {

// The open(2) flags of the fopen modes the editor uses; -1 for any other.
int open_flags(std::string_view mode) {
    // No mode here carries O_CREAT or O_TRUNC, so opening a file neither creates nor empties it.
    if (mode == "r" || mode == "rb") return O_RDONLY;
    if (mode == "r+" || mode == "r+b" || mode == "rb+") return O_RDWR;
    return -1;
}

}  // namespace

std::string FileError::reason() const {
    // Tested before the number, which open leaves at 0 in this case.
    if (not_regular) return "not a regular file";
    if (error_number == 0) return "unknown error";
    return std::strerror(error_number);
}

std::string FileError::short_reason() const {
    if (not_regular) return "not a file";
    switch (error_number) {
        case ENOSPC: return "disk full";
        case EDQUOT: return "over quota";
        case EFBIG: return "file too large";
        case EACCES:
        case EPERM: return "no permission";
        case EROFS: return "read-only disk";
        case ENOENT: return "no such folder";
        case EISDIR: return "is a folder";
        case EIO: return "I/O error";
        case 0: return "unknown error";
        default: return std::strerror(error_number);
    }
}

DosFiles::DosFiles(fs::path data_root)
    : data_root_(std::move(data_root)), calls_(&FileCalls::system()) {}

void DosFiles::set_own_drive(std::string_view program_path, fs::path root) {
    std::string drive(program_drive(program_path));
    // With c: the own drive stays unset and map goes on to the data root. Otherwise "d:\ruk.exe"
    // gives the prefix "d:\", which on_own_drive compares case included.
    if (drive == "c:" || drive == "C:") return;
    own_drive_ = drive + "\\";
    own_root_ = std::move(root);
}

bool DosFiles::on_own_drive(std::string_view dos_path) const {
    return own_drive_ && dos_path.starts_with(*own_drive_);
}

std::optional<fs::path> DosFiles::map(std::string_view dos_path) const {
    std::string rest(dos_path);
    std::optional<fs::path> base;
    // Must come before the drive-letter test, which would turn an own drive such as d: into
    // nothing. "d:x" lacks the backslash of the prefix and does end there.
    if (on_own_drive(dos_path)) {
        base = own_root_;
        rest.erase(0, own_drive_->size());
    } else if (rest.size() >= 2 && rest[1] == ':' &&
               ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
        if (rest[0] != 'c' && rest[0] != 'C') return std::nullopt;
        base = data_root_;
        rest.erase(0, 2);
    }
    for (char& c : rest)
        if (c == '\\') c = '/';
    // Returns before the leading slashes are stripped, so an absolute path stays absolute.
    if (!base) return fs::path(rest);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    // Joining a path that starts with "/" would discard the base, hence the stripping:
    // "c:\dic\jisyo.dic" becomes "/dic/jisyo.dic", then "dic/jisyo.dic" under the data root.
    return rest.empty() ? *base : *base / rest;
}

bool DosFiles::exists(std::string_view dos_path) const {
    auto path = map(dos_path);
    if (!path || path->empty()) return false;
    std::error_code error;
    // symlink_status doesn't follow a final link, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(*path, error)) && !error;
}

bool DosFiles::can_open_for_reading(std::string_view dos_path) const {
    std::FILE* file = open(dos_path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

std::FILE* DosFiles::open(std::string_view dos_path, const char* mode, FileError* error) const {
    FileError ignored;
    FileError& failure = error ? *error : ignored;
    failure = {};
    auto path = map(dos_path);
    if (!path || path->empty()) {
        // open_first takes ENOENT to mean that the path does not exist.
        failure.error_number = ENOENT;
        return nullptr;
    }
    int flags = open_flags(mode);
    if (flags < 0) {
        failure.error_number = EINVAL;
        return nullptr;
    }
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer. It is taken off again once the file is known to be regular.
    int fd = ::open(path->c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failure.error_number = errno;
        return nullptr;
    }
    struct stat st {};
    // Opening a directory read-only succeeds, so it is caught here; read-write, the open above
    // already fails with EISDIR.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            failure.error_number = EISDIR;
        else
            failure.not_regular = true;
        ::close(fd);
        return nullptr;
    }
    // O_NONBLOCK changes nothing for a regular file's reads and writes: a
    // descriptor that keeps it is as good.
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) {
        // Saved before close can change errno. A failed fdopen leaves the descriptor with its
        // caller, while after success fclose on the stream closes it.
        failure.error_number = errno;
        ::close(fd);
    }
    return file;
}

std::FILE* DosFiles::open_first(std::initializer_list<std::string_view> dos_paths, const char* mode,
                                std::string& failure) const {
    std::string_view reported;
    FileError reported_error;
    bool exists = false;  // the reported one exists but could not be used
    for (std::string_view dos_path : dos_paths) {
        FileError error;
        if (std::FILE* file = open(dos_path, mode, &error)) return file;
        // Later paths are still tried, but the first reason other than ENOENT is kept: after
        // ENOENT, EACCES, ENOENT the second path is reported.
        if (exists) continue;
        reported = dos_path;
        reported_error = error;
        exists = error.error_number != ENOENT;
    }
    failure = error_line(reported, reported_error);
    return nullptr;
}

std::string DosFiles::error_line(std::string_view dos_path, const FileError& error) const {
    auto path = map(dos_path);
    std::string shown = path ? path->string() : std::string(dos_path);
    return "ruk: " + printable_text(shown) + ": " + error.reason() + "\n";
}

std::optional<FileIdentity> DosFiles::identity(std::string_view dos_path) const {
    auto path = map(dos_path);
    if (!path || path->empty()) return std::nullopt;
    struct stat st {};
    // stat follows links, so a dangling link has no identity although exists accepts it.
    if (::stat(path->c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{
        static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
        static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

fs::path DosFiles::data_root_for_executable(const fs::path& executable) {
    // "/usr/bin/ruk" loses its name, then "bin", and gives "/usr/share/ruk".
    return executable.parent_path().parent_path() / "share" / "ruk";
}

}  // namespace ruk
