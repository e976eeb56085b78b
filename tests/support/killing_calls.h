// The system's file calls until the one where the program is killed
// (SIGKILL: nothing of it runs on), for a test that runs a save or a copy in a
// child process and looks at what is left on disk.
#pragma once

#include <signal.h>
#include <unistd.h>

#include "platform/file_calls.h"

namespace ruk::test {

enum class KillAt { mid_write, before_sync, before_unlink, never };

class KillingCalls : public FileCalls {
  public:
    explicit KillingCalls(KillAt at) : at_(at) {}
    // mid_write: half the bytes of the first write are written.
    std::ptrdiff_t write_at(int fd, const void* bytes, std::size_t count,
                            std::int64_t offset) const override {
        if (at_ != KillAt::mid_write) return FileCalls::write_at(fd, bytes, count, offset);
        (void)FileCalls::write_at(fd, bytes, count / 2, offset);
        die();
    }
    int sync(int fd) const override {
        if (at_ == KillAt::before_sync) die();
        return FileCalls::sync(fd);
    }
    int unlink(const char* path) const override {
        if (at_ == KillAt::before_unlink) die();
        return FileCalls::unlink(path);
    }

  private:
    [[noreturn]] static void die() {
        ::raise(SIGKILL);
        ::_exit(99);  // not reached
    }
    KillAt at_;
};

}  // namespace ruk::test
