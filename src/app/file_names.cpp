#include "app/file_names.h"

#include <string_view>

#include "platform/dos_files.h"

namespace ruk {

DataFilePaths derive_data_paths(std::string_view program_path) {
    std::string prefix(program_drive(program_path));
    return DataFilePaths{prefix + "\\dic\\jisyo.dic", prefix + "\\dic\\jisyo.idx",
                         prefix + "\\font\\font.16"};
}

std::string_view base_name(std::string_view path) {
    std::size_t i = path.size();
    while (i > 0) {
        char c = path[i - 1];
        if (c == '\\' || c == '/' || c == ':') return path.substr(i);
        --i;
    }
    return path;
}

bool is_file_name_char(unsigned char byte) {
    if (byte < 0x21 || byte > 0x7E) return false;
    constexpr std::string_view forbidden = "\"*+,/:;<=>?[\\]|";
    return forbidden.find(static_cast<char>(byte)) == std::string_view::npos;
}

bool is_valid_file_name(std::string_view name) {
    if (name.empty() || name.size() > 12) return false;
    if (name[0] == '.') return false;
    std::size_t name_part = 0;
    std::size_t extension = 0;
    bool seen_dot = false;
    for (char c : name) {
        if (!is_file_name_char(static_cast<unsigned char>(c))) return false;
        if (c == '.') {
            if (seen_dot) return false;
            seen_dot = true;
            continue;
        }
        if (seen_dot)
            ++extension;
        else
            ++name_part;
    }
    return name_part <= 8 && extension <= 3;
}

}  // namespace ruk
