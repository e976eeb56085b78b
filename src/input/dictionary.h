// The conversion dictionary as the editor holds it: the index read at
// start-up, the window over the candidate file, the line buffer of the
// search, and the writer's own words of user.dic, offered first.
#pragma once

#include <optional>

#include "input/dictionary_index.h"
#include "input/dictionary_window.h"
#include "input/own_dictionary_copy.h"
#include "input/user_dictionary.h"
#include "input/user_dictionary_file.h"
#include "platform/data_file_paths.h"

namespace ruk {

struct Dictionary {
    DictionaryIndex index;
    DictionaryWindow window;
    DictLine search_line;  // SearchLine: the lines find_reading compares
    UserDictionary user;
    UserDictionaryFile user_file;
    // Set while the installed pair is read in place of the user's own copy,
    // which is made when it is first written to.
    std::optional<PendingOwnCopy> pending_copy;
    // A learning was not written: another program kept jisyo.dic locked
    // past the wait. The editor says so when the status row is free again.
    bool learning_given_up = false;
    // Set while the host is still bringing the files (platform.h,
    // DictionaryArrival): they are read from these paths at the first
    // conversion (awaited_dictionary.h).
    std::optional<DataFilePaths> awaited;
    // The awaited files did not come or could not be read: there is nothing
    // to convert with, and a conversion says so.
    bool absent = false;
};

}  // namespace ruk
