// Key scripts: a readable list of keystrokes, as tests and the picture tool
// write them. Words separated by spaces; a word that names a key ("Enter",
// "F2", "C-c", "S-Tab"; see key_named) is that key, any other word types its
// characters one by one; "text in quotes" types the text with its spaces;
// "#" starts a comment that runs to the end of the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc_keys.h"

namespace ruk {

// Nothing when the script has an unterminated quote.
std::optional<std::vector<KeyEvent>> parse_key_script(std::string_view script);

}  // namespace ruk
