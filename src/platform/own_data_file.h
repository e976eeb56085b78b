// The data files a user puts in their own data folder (a font.16, a
// dictionary pair) come before the installed ones, but only when they can be
// used as they are: a file of the wrong size, something that is not a regular
// file, or a file that cannot be read is skipped, and the start message says
// which and why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace ruk {

struct SkippedDataFile {
    enum class Reason { wrong_size, not_regular, unreadable };
    std::string name;  // the file's own name: "font.16", "jisyo.idx", "jisyo.dic"
    Reason reason;
    bool operator==(const SkippedDataFile&) const = default;
};

struct OwnDataFile {
    bool usable = false;                     // the path may be opened as it is
    std::optional<SkippedDataFile> skipped;  // set when the file is there but not usable
};

// Whether the data file at `dos_path` can be used. A path off the program's
// own drive (an installed file) is always taken as usable: its own loader
// reports what is wrong with it. On the own drive, no file is not usable and
// not skipped either. `size_bytes`, when not negative, is the size the file
// must have.
OwnDataFile check_own_data_file(const DosFiles& files, std::string_view dos_path,
                                std::int64_t size_bytes = -1);

}  // namespace ruk
