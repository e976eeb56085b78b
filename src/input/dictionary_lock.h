// The locks on jisyo.dic. Every editor holds the one exclusive lock while it
// reads a dictionary file again and writes it, for learning's write-back into
// jisyo.dic and for each rewrite of user.dic, so that no other editor's write
// comes between the read and the write; a read of the window holds a shared
// one. Editors hold them for a moment; another program that keeps one longer
// must not freeze the editor, so the wait for it goes in short steps of the
// host's pause (which shows the screen and acts on a signal that ends the
// program), says so on the status row after about a second, and gives up
// after a few seconds.
#pragma once

#include "platform/shared_file.h"

namespace ruk {

class DictionaryWindow;
class Platform;
class Screen;

inline constexpr int LockStepMs = 50;
inline constexpr int LockNoticeMs = 1000;
inline constexpr int LockGiveUpMs = 4000;

// The editor's side of a wait: without a platform (a dictionary on its own,
// in a test) the wait for another program's lock has no end.
struct LockWait {
    Platform* platform = nullptr;
    Screen* screen = nullptr;  // the status row for the notice
    // The last wait gave up: until a lock is had again, a wait gives up at
    // its first try, so that a conversion under another program's lock
    // costs one wait, not one for its search and another for its learning.
    // A record of the waits, not of the settings: it changes through const.
    mutable bool gave_up = false;
};

// Waits for a lock made with FileLock::Wait::not_at_all: true once it is held
// (or the file takes no locks), false when the wait gave up.
bool wait_for_lock(FileLock& lock, const LockWait& wait);

class DictionaryLock {
  public:
    // The exclusive lock, waited for as above; without a candidate file
    // (held in memory) there is nothing to lock and nothing is written.
    explicit DictionaryLock(const DictionaryWindow& window);

    // Another program kept jisyo.dic locked: nothing may be written.
    bool given_up() const { return given_up_; }

  private:
    FileLock lock_;
    bool given_up_ = false;
};

}  // namespace ruk
