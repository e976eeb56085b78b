// A dictionary whose files the host brings after start-up (a web page fetches
// them after its first screen): the first conversion waits for them with a
// note on the status row and reads them then. Typing and editing never wait.
#pragma once

namespace ruk {

struct InputContext;

// True when the context's dictionary can be searched. Files still coming are
// waited for, with DictionaryComing on the status row, and read. Where they
// did not come or cannot be read the dictionary stays absent: the status row
// says so (`registering`: for a word's registration, else for a conversion)
// until a key, and the answer is false.
bool dictionary_ready(InputContext& context, bool registering = false);

}  // namespace ruk
