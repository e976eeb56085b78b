/*
 * Locks an open file against other programs and moves bytes at given offsets. The lock and the
 * transfers are separate: read_at and write_at take no lock, so a caller keeps a FileLock alive
 * around them.
 */
#include "platform/shared_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ruk {

namespace {

bool set_lock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // start 0, length 0: the whole file, however long
    for (;;) {
        if (::fcntl(fd, F_SETLKW, &lock) == 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace

// The stream must stay open as long as this object, because the destructor unlocks through the
// saved descriptor. Closing any other descriptor of the same file in this process also drops a
// POSIX record lock.
FileLock::FileLock(std::FILE* file, Kind kind) {
    if (!file) return;
    fd_ = ::fileno(file);
    held_ = fd_ >= 0 && set_lock(fd_, kind == Kind::shared ? F_RDLCK : F_WRLCK);
}

FileLock::~FileLock() {
    if (held_) (void)set_lock(fd_, F_UNLCK);
}

long read_at(std::FILE* file, std::int64_t offset, std::uint8_t* bytes, std::size_t count) {
    if (!file || offset < 0) return -1;
    std::size_t done = 0;
    while (done < count) {
        // A short read continues where it stopped: 100 of 256 bytes leaves 156 to fetch from
        // offset + 100.
        ssize_t n = ::pread(::fileno(file), bytes + done, count - done,
                            static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

bool write_at(std::FILE* file, std::int64_t offset, const std::uint8_t* bytes, std::size_t count) {
    if (!file || offset < 0) return false;
    ssize_t n;
    do {
        n = ::pwrite(::fileno(file), bytes, count, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    // Written straight to the file, not to a stream buffer: a learned order
    // survives whatever ends the program next.
    return n == static_cast<ssize_t>(count);
}

}  // namespace ruk
