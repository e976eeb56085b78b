// Another program holding a POSIX record lock on a whole file: a child
// process, since a process never waits for its own locks.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace ruk::test {

class LockHolder {
  public:
    enum class Kind { shared, exclusive };
    // Returns once the child holds the lock (held() false when it could not).
    LockHolder(const std::filesystem::path& file, Kind kind);
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool held() const { return held_; }
    // Ends the child, and with it the lock; returns when it has gone.
    void release();

  private:
    pid_t child_ = -1;
    int release_fd_ = -1;  // closed to end the child
    bool held_ = false;
};

}  // namespace ruk::test
