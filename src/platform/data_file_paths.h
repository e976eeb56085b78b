// Where the program's data files are: derived from its own drive at start-up
// (app/file_names.h), read by the dictionary and font loaders.
#pragma once

#include <string>

namespace ruk {

struct DataFilePaths {
    std::string candidate_path;        // prefix + "\dic\jisyo.dic"
    std::string index_path;            // prefix + "\dic\jisyo.idx"
    std::string font_path;             // prefix + "\font\font.16"
    std::string user_dictionary_path;  // prefix + "\dic\user.dic"
};

}  // namespace ruk
