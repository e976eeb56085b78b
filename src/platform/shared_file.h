// A file other programs may change at the same time (jisyo.dic, written back
// by every editor that learns): POSIX record locks over the whole file, and
// reads and writes at an offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace ruk {

// Holds a lock on the whole of an open file until it goes: shared for
// reading, exclusive for writing. A file that cannot be locked (nullptr, a
// file system without locks) is used unlocked: held() says which.
class FileLock {
  public:
    enum class Kind { shared, exclusive };
    enum class Wait { until_free, not_at_all };
    // With Wait::until_free, waits for other programs' locks without end;
    // with Wait::not_at_all, busy() says that one stands in the way.
    FileLock(std::FILE* file, Kind kind, Wait wait = Wait::until_free);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return held_; }
    // Another program holds a lock that this one must wait for.
    bool busy() const { return busy_; }
    // While busy: tries once more, by default without waiting; false while
    // still busy.
    bool try_again(Wait wait = Wait::not_at_all);

  private:
    void take(Wait wait);

    int fd_ = -1;
    short type_ = 0;
    bool held_ = false;
    bool busy_ = false;
};

// `count` bytes at `offset` into `bytes`: how many came (fewer at the end of
// the file), -1 when the read fails. The stream's position is not used.
long read_at(std::FILE* file, std::int64_t offset, std::uint8_t* bytes, std::size_t count);

// All `count` bytes at `offset`, a short write going on where it stopped;
// false when they could not all be written.
bool write_at(std::FILE* file, std::int64_t offset, const std::uint8_t* bytes, std::size_t count);

}  // namespace ruk
