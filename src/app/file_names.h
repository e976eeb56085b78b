// The command-line and file-name rules of the DOS program: paths of the data
// files from the program's own drive, and the 8.3 rules for the document name.
#pragma once

#include <string>
#include <string_view>

#include "platform/data_file_paths.h"

namespace ruk {

// Capacities of the DOS program's path buffers, terminator included.
inline constexpr std::size_t DocumentPathCapacity = 80;
inline constexpr std::size_t BaseNameCapacity = 14;

struct DocumentPaths {
    std::string document_path;  // the first argument exactly as typed
    std::string base_name;      // after its last "\", "/" or ":"
    std::string save_path;      // set by choose_document: document_file_path of the above
};

// The prefix is the first two characters of the program path (its drive
// letter and colon on DOS), whatever they are.
DataFilePaths derive_data_paths(std::string_view program_path);

// The part after the last "\", "/" or ":". On Linux a "/" separates
// directories as "\" does, so the 8.3 rule meets the base name only.
std::string_view base_name(std::string_view path);

// The path by which the program's files reach a document typed as `typed`: a
// Linux path, relative to the working directory or absolute, whatever its
// first characters are. A "\" separates directories as "/" does, and
// nothing is taken for a drive ("c:MEMO.TXT" is ./c:MEMO.TXT), since the
// drives are the program's own, for its data files (platform/dos_files.h).
std::string document_file_path(std::string_view typed);

// The part of a typed document path before the document's file name: up to
// and including its last "\" or "/", or "" in the working directory.
std::string_view document_folder_as_typed(std::string_view typed);

// Whether the name obeys the DOS 8.3 rules.
bool is_valid_file_name(std::string_view name);

// Which 8.3 rule the name breaks, as a phrase for a message ("a document's
// name is at most 8 characters, ..."), or an empty view when it breaks none.
std::string_view file_name_problem(std::string_view name);

// Whether the byte may appear in a file name.
bool is_file_name_char(unsigned char byte);

}  // namespace ruk
