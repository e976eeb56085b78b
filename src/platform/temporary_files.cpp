#include "platform/temporary_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/file_calls.h"

namespace ruk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view NameStart = ".";
constexpr std::size_t UniqueChars = 6;

std::string name_prefix(const fs::path& target, std::string_view marker) {
    return std::string(NameStart) + target.filename().string() + std::string(marker);
}

fs::path directory_of(const fs::path& target) {
    return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

// A write lock on a whole open file, without waiting.
bool lock_now(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

}  // namespace

int make_temporary_file(const fs::path& target, std::string_view marker, std::string& path) {
    path = (directory_of(target) / name_prefix(target, marker)).string() +
           std::string(UniqueChars, 'X');
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    // A file just made is no one else's: the lock is had unless the file
    // system keeps no locks, and then no clean-up can take the file either.
    if (fd >= 0) (void)lock_now(fd);
    return fd;
}

bool is_temporary_name_of(std::string_view name, const fs::path& target, std::string_view marker) {
    const std::string prefix = name_prefix(target, marker);
    if (name.size() != prefix.size() + UniqueChars || !name.starts_with(prefix)) return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

void remove_leftover_temporaries(const FileCalls& calls, const fs::path& target,
                                 std::string_view marker) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_of(target), error)) {
        if (!is_temporary_name_of(entry.path().filename().string(), target, marker)) continue;
        int fd =
            ::open(entry.path().c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A leftover that stays (unlink failed) is harmless: the next clean-up
        // tries again; the descriptor held no writes, so its close loses nothing.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            st.st_uid == ::geteuid() && lock_now(fd))
            (void)calls.unlink(entry.path().c_str());
        ::close(fd);
    }
}

}  // namespace ruk
