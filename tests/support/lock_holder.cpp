/*
 * Forks a child that takes the lock and then blocks. One pipe brings back its answer, y or n; the
 * other keeps it waiting until release() closes the parent's end.
 */
#include "support/lock_holder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ruk::test {

LockHolder::LockHolder(const std::filesystem::path& file, Kind kind) {
    int ready[2], hold[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(hold) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ready[0]);
        ::close(hold[1]);
        const int fd = ::open(file.c_str(), O_RDWR);
        // The zeroed start and length, with SEEK_SET, cover the whole file.
        struct flock lock {};
        lock.l_type = kind == Kind::shared ? F_RDLCK : F_WRLCK;
        lock.l_whence = SEEK_SET;
        const char answer = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        (void)::write(ready[1], &answer, 1);
        char byte;
        (void)::read(hold[0], &byte, 1);  // until the parent closes its end
        _exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    release_fd_ = hold[1];
    char answer = 'n';
    // A child that ends without answering gives end of file here, which counts as not held.
    if (child_ > 0 && ::read(ready[0], &answer, 1) != 1) answer = 'n';
    ::close(ready[0]);
    held_ = answer == 'y';
}

void LockHolder::release() {
    // Must come before waitpid: the child exits only once its read ends.
    if (release_fd_ >= 0) ::close(release_fd_);
    release_fd_ = -1;
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
    child_ = -1;
    held_ = false;
}

}  // namespace ruk::test
