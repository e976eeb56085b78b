/*
 * Works out paths and names from plain strings, without touching the disk. One part builds the
 * data file paths from the program's path; the rest splits a typed document path, turns it into a
 * Linux path and checks its name against the 8.3 rules. Functions returning a string_view of their
 * argument copy nothing, so the argument's storage must outlive the result.
 */
#include "app/file_names.h"

#include <string_view>

#include "platform/dos_files.h"

namespace ruk {

DataFilePaths derive_data_paths(std::string_view program_path) {
    std::string prefix(program_drive(program_path));
    return DataFilePaths{prefix + "\\dic\\jisyo.dic", prefix + "\\dic\\jisyo.idx",
                         prefix + "\\font\\font.16", prefix + "\\dic\\user.dic"};
}

// Scans backwards, with i just past the character examined. A path ending in a separator gives an
// empty name, which file_name_problem reports first.
std::string_view base_name(std::string_view path) {
    std::size_t i = path.size();
    while (i > 0) {
        char c = path[i - 1];
        if (c == '\\' || c == '/' || c == ':') return path.substr(i);
        --i;
    }
    return path;
}

std::string document_file_path(std::string_view typed) {
    std::string path(typed);
    for (char& c : path)
        if (c == '\\') c = '/';
    // Without a "\" the path is never on the program's own drive; "./"
    // keeps a letter and colon at its start from being read as a drive.
    if (path.size() >= 2 && path[1] == ':' && path[0] != '/') path.insert(0, "./");
    return path;
}

std::string_view document_folder_as_typed(std::string_view typed) {
    // Unlike in base_name, a colon does not end a folder here: "c:MEMO.TXT" gives an empty one.
    std::size_t end = typed.find_last_of("\\/");
    return end == std::string_view::npos ? std::string_view() : typed.substr(0, end + 1);
}

bool is_file_name_char(unsigned char byte) {
    // This range shuts out spaces, control codes and bytes from 0x80 up. A dot passes, since
    // file_name_problem counts dots itself.
    if (byte < 0x21 || byte > 0x7E) return false;
    constexpr std::string_view forbidden = "\"*+,/:;<=>?[\\]|";
    return forbidden.find(static_cast<char>(byte)) == std::string_view::npos;
}

bool is_valid_file_name(std::string_view name) {
    return file_name_problem(name).empty();
}

std::string_view file_name_problem(std::string_view name) {
    if (name.empty())
        return "the path ends without a document's name (an 8.3 name such as MEMO.TXT)";
    if (name[0] == '.') return "a document's name does not begin with a dot";
    for (char c : name)
        if (!is_file_name_char(static_cast<unsigned char>(c)))
            return "a document's name holds only ASCII letters, digits and signs other than "
                   "\"*+,/:;<=>?[\\]| (no spaces, no Japanese)";
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos && name.find('.', dot + 1) != std::string_view::npos)
        return "a document's name has at most one dot (an 8.3 name)";
    // For "MEMO.TXT" the dot is at 4, giving a name part of 4 and an extension of 8 - 4 - 1 = 3.
    const std::size_t name_part = dot == std::string_view::npos ? name.size() : dot;
    const std::size_t extension = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    if (name_part > 8 || extension > 3)
        return "a document's name is at most 8 characters, a dot and at most 3 (an 8.3 name)";
    return {};
}

}  // namespace ruk
