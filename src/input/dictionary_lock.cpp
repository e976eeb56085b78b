/*
 * Tries a busy lock again after each short pause, 80 times at most, and keeps the outcome for the
 * lock's owner.
 */
#include "input/dictionary_lock.h"

#include "input/dictionary_window.h"
#include "input_texts.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace ruk {

bool wait_for_lock(FileLock& lock, const LockWait& wait) {
    if (!lock.busy()) {
        wait.gave_up = false;
        return true;
    }
    if (!wait.platform) return lock.try_again(FileLock::Wait::until_free);
    if (wait.gave_up) return false;
    for (int waited = 0; waited < LockGiveUpMs; waited += LockStepMs) {
        // Equality shows the notice once, after 20 pauses; it needs LockNoticeMs to be a multiple
        // of LockStepMs.
        if (waited == LockNoticeMs && wait.screen)
            wait.screen->draw_row(texts::DictionaryBusy,
                                  static_cast<int>(texts::DictionaryBusy_size), StatusRow,
                                  DrawMode::whole_row);
        wait.platform->pause(LockStepMs);
        if (lock.try_again()) return true;
    }
    wait.gave_up = true;
    return false;
}

// lock_ must stay declared before given_up_, whose initializer waits on the constructed lock.
DictionaryLock::DictionaryLock(const DictionaryWindow& window)
    : lock_(window.candidate_file(), FileLock::Kind::exclusive, FileLock::Wait::not_at_all),
      given_up_(!wait_for_lock(lock_, window.lock_wait)) {}

}  // namespace ruk
