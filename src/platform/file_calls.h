// The system calls by which a save, or a copy to the program's own drive,
// changes the disk, behind one interface, so that a test can watch their
// order or stop the program between two of them.
// DosFiles makes them through the interface it was given (the system's own by
// default); nothing else goes through it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ruk {

class FileCalls {
  public:
    virtual ~FileCalls() = default;
    // As pwrite(2), fsync(2), ftruncate(2), rename(2) and unlink(2).
    virtual std::ptrdiff_t write_at(int fd, const void* bytes, std::size_t count,
                                    std::int64_t offset) const;
    virtual int sync(int fd) const;
    virtual int truncate(int fd, std::int64_t length) const;
    virtual int rename(const char* from, const char* to) const;
    virtual int unlink(const char* path) const;

    // The calls as the system makes them.
    static const FileCalls& system();
};

}  // namespace ruk
