#include "platform/shared_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_calls.h"

namespace ruk {

namespace {

bool set_lock(int fd, short type, int command = F_SETLKW) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // start 0, length 0: the whole file, however long
    return retry_on_interrupt([&] { return ::fcntl(fd, command, &lock); }) == 0;
}

}  // namespace

FileLock::FileLock(std::FILE* file, Kind kind, Wait wait) {
    if (!file) return;
    fd_ = ::fileno(file);
    type_ = kind == Kind::shared ? F_RDLCK : F_WRLCK;
    if (fd_ >= 0) take(wait);
}

void FileLock::take(Wait wait) {
    held_ = set_lock(fd_, type_, wait == Wait::until_free ? F_SETLKW : F_SETLK);
    // Any other failure is a file that takes no locks.
    busy_ = !held_ && (errno == EAGAIN || errno == EACCES);
}

bool FileLock::try_again(Wait wait) {
    if (busy_) take(wait);
    return !busy_;
}

FileLock::~FileLock() {
    if (held_) (void)set_lock(fd_, F_UNLCK);
}

long read_at(std::FILE* file, std::int64_t offset, std::uint8_t* bytes, std::size_t count) {
    if (!file || offset < 0) return -1;
    const TransferResult read =
        read_fully(::fileno(file), bytes, count, static_cast<off_t>(offset));
    return read.ok() ? static_cast<long>(read.done) : -1;
}

bool write_at(std::FILE* file, std::int64_t offset, const std::uint8_t* bytes, std::size_t count) {
    if (!file || offset < 0) return false;
    // Written straight to the file, not to a stream buffer: a learned order
    // survives whatever ends the program next.
    return write_fully(::fileno(file), bytes, count, static_cast<off_t>(offset)).ok();
}

}  // namespace ruk
