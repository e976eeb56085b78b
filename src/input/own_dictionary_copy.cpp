#include "input/own_dictionary_copy.h"

#include <cstdio>
#include <utility>

#include "input/dictionary.h"

namespace ruk {

namespace {

constexpr const char* InstalledIndexPath = "c:\\dic\\jisyo.idx";
constexpr const char* InstalledCandidatePath = "c:\\dic\\jisyo.dic";

// The pair as load_dictionary would have copied it at start-up: jisyo.dic
// last, so that its presence means a whole pair.
bool copy_pair(const PendingOwnCopy& copy, const DosFiles& files) {
    if (files.exists(copy.candidate_path)) return true;
    return files.copy_to_own_drive(InstalledIndexPath, copy.index_path, CopyOver::replace) &&
           files.copy_to_own_drive(InstalledCandidatePath, copy.candidate_path, CopyOver::keep);
}

}  // namespace

void make_pending_own_copy(Dictionary& dictionary, const DosFiles& files) {
    if (!dictionary.pending_copy) return;
    const PendingOwnCopy copy = std::move(*dictionary.pending_copy);
    dictionary.pending_copy.reset();
    // The window keeps the range it holds: the copy has the same lines at the
    // same offsets, and a write-back reads its line again from the file.
    std::FILE* own = copy_pair(copy, files) ? files.open(copy.candidate_path, "r+b") : nullptr;
    if (own) {
        dictionary.window.attach(own);
        return;
    }
    dictionary.user_file.kept = false;
    (void)dictionary.window.hold_in_memory();
}

}  // namespace ruk
