// The one lock of the dictionary files: every editor holds it on jisyo.dic
// while it reads a dictionary file again and writes it, for learning's
// write-back into jisyo.dic and for each rewrite of user.dic, so that no
// other editor's write comes between the read and the write.
#pragma once

#include "input/dictionary_window.h"
#include "platform/shared_file.h"

namespace ruk {

class DictionaryLock {
  public:
    // Waits for other editors' locks; without a candidate file (held in
    // memory) there is nothing to lock and nothing is written.
    explicit DictionaryLock(const DictionaryWindow& window)
        : lock_(window.candidate_file(), FileLock::Kind::exclusive) {}

  private:
    FileLock lock_;
};

}  // namespace ruk
