// Start-up step 3: the dictionary's two files opened, the index read and
// checked, the window reserved.
#pragma once

#include <optional>
#include <string>

#include "platform/own_data_file.h"

namespace ruk {

class DosFiles;
class Platform;
struct DataFilePaths;
struct Dictionary;

// Why the dictionary could not be read: the console line that says so and
// the host's words for it (a path and the system's reason; may be empty).
struct DictionaryLoadFailure {
    const char* message;
    std::string error_line;
};

// Copies the c: pair to the derived paths when they are on the program's own
// drive and hold no jisyo.dic yet. Reads jisyo.idx (derived path, else
// c:\dic\jisyo.idx) into the index and closes it, opens jisyo.dic (derived
// path for reading and writing; else, read into memory, the derived or
// c:\dic\jisyo.dic) and reserves the window. A user's file of the pair that
// is there but not a readable regular file is skipped with its partner: the
// installed pair is read, and the skipped file is returned. Returns only on
// success: a missing file, no memory or an index outside the format prints
// one line on the console and ends the program with status -1.
std::optional<SkippedDataFile> load_dictionary(Platform& platform, const DataFilePaths& paths,
                                               Dictionary& dictionary);

// load_dictionary's work without its end: a failure is returned and the
// dictionary left without a candidate file, for a dictionary read after
// start-up, when a failure must not end the editor. `skipped` is set as
// load_dictionary returns it.
std::optional<DictionaryLoadFailure> open_dictionary(const DosFiles& files,
                                                     const DataFilePaths& paths,
                                                     Dictionary& dictionary,
                                                     std::optional<SkippedDataFile>& skipped);

}  // namespace ruk
