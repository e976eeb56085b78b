// The command line of ruk-picture.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruk::picture {

// Where the dictionary stands, as for a host that brings it after start-up.
enum class DictionaryState {
    at_start,  // read at start, as ever natively
    coming,    // still coming: the picture is the first conversion's wait for it
    absent,    // never comes: conversions say it is missing
};

struct Options {
    std::filesystem::path document;
    std::string key_script;           // from --keys, or the contents of --keys-file
    std::filesystem::path keys_file;  // read by the caller when set
    std::filesystem::path output = "ruk.png";
    std::optional<std::filesystem::path> data_root;  // default: share/ruk beside bin/
    std::optional<std::filesystem::path> saved;      // where the document goes after the run
    std::vector<std::string> pastes;  // UTF-8 texts of the script's Paste keys, in order
    DictionaryState dictionary = DictionaryState::at_start;
    int scale_x = 1;
    int scale_y = 1;
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

// Arguments without the program name.
ParseResult parse_options(const std::vector<std::string_view>& args);

// "2x5" is 2 across and 5 down, "3" is 3 both ways; 1..16 each.
std::optional<std::pair<int, int>> parse_scale(std::string_view text);

extern const char* const Usage;

}  // namespace ruk::picture
