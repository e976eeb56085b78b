/*
 * Moves whole buffers to and from a descriptor, sequentially when offset is AtPosition and
 * otherwise at an explicit offset that leaves the file position alone.
 */
#include "platform/system_calls.h"

#include <unistd.h>

namespace ruk {

TransferResult write_fully(int fd, const void* bytes, std::size_t count, off_t offset) {
    return write_fully_with(
        [&](const void* from, std::size_t left, off_t at) {
            // Tests the caller's offset, not at: from AtPosition (-1), a short write of 5 bytes
            // makes at 4, which would pass for a real offset.
            return offset == AtPosition ? ::write(fd, from, left) : ::pwrite(fd, from, left, at);
        },
        bytes, count, offset);
}

TransferResult read_fully(int fd, void* bytes, std::size_t count, off_t offset) {
    auto* into = static_cast<unsigned char*>(bytes);
    TransferResult result;
    while (result.done < count) {
        const std::size_t left = count - result.done;
        const ssize_t n = retry_on_interrupt([&] {
            return offset == AtPosition ? ::read(fd, into + result.done, left)
                                        : ::pread(fd, into + result.done, left,
                                                  offset + static_cast<off_t>(result.done));
        });
        if (n < 0) {
            // done keeps the bytes that arrived before the failure.
            result.error = errno;
            break;
        }
        if (n == 0) break;  // the end of the file
        result.done += static_cast<std::size_t>(n);
    }
    return result;
}

}  // namespace ruk
