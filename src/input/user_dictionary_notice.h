// What the status row says about user.dic: the note at start-up on a file
// that is not used, and the message of a registration or a removal that was
// not written. Shift-JIS bytes.
#pragma once

#include <string>

#include "input/user_dictionary.h"
#include "input/user_dictionary_file.h"

namespace ruk {

// Follows the open message; empty when user.dic is used (or absent).
std::string user_dictionary_start_note(const UserDictionaryCheck& check);

// Empty when the change is in user.dic (or nothing was to change).
std::string user_update_message(const UserUpdate& update);

}  // namespace ruk
