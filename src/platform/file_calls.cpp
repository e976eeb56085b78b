/*
 * Hands each call to the system and returns its result unchanged: errno is left for the caller,
 * and a short write is not continued.
 */
#include "platform/file_calls.h"

#include <unistd.h>

#include <cstdio>

namespace ruk {

std::ptrdiff_t FileCalls::write_at(int fd, const void* bytes, std::size_t count,
                                   std::int64_t offset) const {
    return ::pwrite(fd, bytes, count, static_cast<off_t>(offset));
}

int FileCalls::sync(int fd) const {
    return ::fsync(fd);
}

int FileCalls::truncate(int fd, std::int64_t length) const {
    return ::ftruncate(fd, static_cast<off_t>(length));
}

int FileCalls::rename(const char* from, const char* to) const {
    return std::rename(from, to);
}

int FileCalls::unlink(const char* path) const {
    return ::unlink(path);
}

const FileCalls& FileCalls::system() {
    // Made on the first call and kept until exit, so DosFiles can hold its address.
    static const FileCalls calls;
    return calls;
}

}  // namespace ruk
