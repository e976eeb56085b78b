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

// The one full write: all `count` bytes through `write_some(bytes, count,
// offset)`, a call that may write fewer (as pwrite does) and returns -1 and
// errno on failure. A short write goes on where it stopped.
template <typename WriteSome>
TransferResult write_fully_with(WriteSome write_some, const void* bytes, std::size_t count,
                                off_t offset) {
    const auto* from = static_cast<const unsigned char*>(bytes);
    TransferResult result;
    while (result.done < count) {
        const auto n = retry_on_interrupt([&] {
            return write_some(from + result.done, count - result.done,
                              offset + static_cast<off_t>(result.done));
        });
        if (n <= 0) {
            result.error = n < 0 ? errno : EIO;
            break;
        }
        result.done += static_cast<std::size_t>(n);
    }
    return result;
}

// Writes all `count` bytes, at byte `offset` of the file on (pwrite), or at
// the file's position when offset is AtPosition (write).
inline constexpr off_t AtPosition = -1;
TransferResult write_fully(int fd, const void* bytes, std::size_t count, off_t offset);

// Reads up to `count` bytes the same way; fewer only at the end of the file.
TransferResult read_fully(int fd, void* bytes, std::size_t count, off_t offset);

}  // namespace ruk
