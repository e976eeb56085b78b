#include "platform/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_calls.h"

namespace ruk {

NewFileResult write_private_file(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes,
                                 const std::filesystem::path& like, FileError* error) {
    FileError ignored;
    FileError& failure = error ? *error : ignored;
    failure = {};
    // O_EXCL with O_CREAT fails on any existing name and never follows a
    // symbolic link, not even a dangling one. Created 0600: nobody else can
    // open it before its bits are set.
    int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure.error_number = errno;
        return errno == EEXIST ? NewFileResult::name_taken : NewFileResult::failed;
    }
    struct stat document {};
    if (!like.empty() && ::stat(like.c_str(), &document) == 0 && S_ISREG(document.st_mode)) {
        mode_t mode = document.st_mode & 0777;
        struct stat mine {};
        if (::fstat(fd, &mine) != 0 || (mine.st_gid != document.st_gid &&
                                        ::fchown(fd, static_cast<uid_t>(-1), document.st_gid) != 0))
            mode &= ~static_cast<mode_t>(070);  // another group must not read it
        // Refused, the file keeps 0600, which nobody else can read.
        (void)::fchmod(fd, mode);
    }
    const TransferResult written = write_fully(fd, bytes.data(), bytes.size(), AtPosition);
    bool ok = written.ok();
    if (!ok) failure.error_number = written.error;
    if (ok && ::fsync(fd) != 0) {
        failure.error_number = errno;
        ok = false;
    }
    // The bytes are synced or the write failed already: the close cannot lose
    // more, and a half file that will not go is at least the user's own.
    ::close(fd);
    if (!ok) {
        ::unlink(path.c_str());
        return NewFileResult::failed;
    }
    // The new name too, so that the file is found after a crash of the machine.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return NewFileResult::written;
}

bool make_private_folder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    // Parents are made first, since mkdir makes one level only.
    if (!folder.has_parent_path() || !make_private_folder(folder.parent_path())) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace ruk
