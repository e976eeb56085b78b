// The user's own copy of the dictionary pair, made when it is first written
// to. A user without one reads the installed pair until then: the first
// start shows its screen without copying the dictionary, and a user who never
// learns a word never gets a copy.
#pragma once

#include <string>

#include "platform/dos_files.h"

namespace ruk {

struct Dictionary;

// Where the copy goes; set by the loader while the installed pair is read in
// its place.
struct PendingOwnCopy {
    std::string index_path;      // the user's jisyo.idx
    std::string candidate_path;  // the user's jisyo.dic
};

// Called before anything is written to jisyo.dic or user.dic. With a copy
// pending, copies the installed pair to the user's folder (a copy another
// editor made meanwhile is kept) and goes on in the user's jisyo.dic. When
// that fails, the installed jisyo.dic is held in memory instead and learning
// lasts only the session, as on a start without a folder of the user's own.
// Nothing happens when no copy is pending.
void make_pending_own_copy(Dictionary& dictionary, const DosFiles& files);

}  // namespace ruk
