// The conversion dictionary as the editor holds it: the index read at
// start-up, the window over the candidate file, and the line buffer of the
// search.
#pragma once

#include "input/dictionary_index.h"
#include "input/dictionary_window.h"

namespace ruk {

struct Dictionary {
    DictionaryIndex index;
    DictionaryWindow window;
    DictLine search_line;  // SearchLine: the lines find_reading compares
};

}  // namespace ruk
