// The habits every POSIX call of the program keeps, in one place: a call a
// signal interrupted is made again, and a write goes on until every byte is
// written. Safe in a signal handler (they call only read, write, pread and
// pwrite).
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>

namespace ruk {

// Makes `call` (a system call returning -1 and errno on failure) again while
// it fails with EINTR; returns its last result.
template <typename Call>
auto retry_on_interrupt(Call call) -> decltype(call()) {
    for (;;) {
        auto result = call();
        if (!(result == -1 && errno == EINTR)) return result;
    }
}

// What a read or write of many bytes came to: the bytes done, and the errno
// of the call that failed (0 when none did; EIO for a write that wrote
// nothing without an error).
struct TransferResult {
    std::size_t done = 0;
    int error = 0;
    bool ok() const { return error == 0; }
};

// Writes all `count` bytes, at byte `offset` of the file on (pwrite), or at
// the file's position when offset is AtPosition (write). Short writes go on
// where they stopped.
inline constexpr off_t AtPosition = -1;
TransferResult write_fully(int fd, const void* bytes, std::size_t count, off_t offset);

// Reads up to `count` bytes the same way; fewer only at the end of the file.
TransferResult read_fully(int fd, void* bytes, std::size_t count, off_t offset);

}  // namespace ruk
