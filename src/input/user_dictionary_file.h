// user.dic on disk, beside the user's own jisyo.dic: read whole at start-up,
// and rewritten whole for every change, through a temporary file renamed
// over it, under the dictionary lock and after reading it again there, so
// that editors changing it at the same time all keep their words. A damaged
// user.dic is not used and never written.
#pragma once

#include <string>

#include "input/user_dictionary.h"
#include "platform/dos_files.h"

namespace ruk {

struct Dictionary;

struct UserDictionaryFile {
    std::string path;           // the DOS path of user.dic
    bool kept = false;          // the dictionary folder is the user's own: changes are written
    UserDictionaryCheck found;  // what start-up found; a damaged file is never written
};

// Start-up, after jisyo.dic is open: `path` names user.dic beside it. Where
// learning is kept (the user's own jisyo.dic is open for writing), the file
// is read when it exists; a damaged one leaves the user dictionary empty and
// dictionary.user_file.found says why. Elsewhere it is not read, and the
// words registered last only the session.
void load_user_dictionary(const DosFiles& files, std::string path, Dictionary& dictionary);

struct UserEdit {
    enum class Kind : std::uint8_t { add, move_to_front, remove };
    Kind kind;
    SjisSpan reading;
    SjisSpan word;
};

enum class UserUpdateOutcome : std::uint8_t {
    written,        // user.dic holds the change
    unchanged,      // nothing to change: already so, or the word is gone
    line_too_long,  // refused: the line would not fit the conversion's buffer
    // The change holds for this session only:
    not_kept,         // no user.dic is kept (no dictionary folder of the user's own)
    damaged,          // user.dic is damaged and is left as it is
    too_large,        // user.dic would pass UserDictionaryMaxBytes
    write_failed,     // the write failed; `error` says why
    dictionary_busy,  // another program kept jisyo.dic locked past the wait
};

struct UserUpdate {
    UserUpdateOutcome outcome;
    FileError error;
};

// Makes the change in the user dictionary and, where it is kept, in user.dic:
// under the dictionary lock the file is read again (other editors' words
// come in with it), changed and written whole. The user dictionary then
// holds what the file holds.
UserUpdate update_user_dictionary(Dictionary& dictionary, const DosFiles& files,
                                  const UserEdit& edit);

}  // namespace ruk
