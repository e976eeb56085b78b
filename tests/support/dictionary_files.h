// Dictionaries made for tests: jisyo.dic and jisyo.idx from a few lines, in
// the format the editor reads, and the tiny one every test's data root gets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ruk::test {

struct DictionaryFiles {
    std::string dic;  // Shift-JIS lines ending in CR LF
    std::string idx;  // 6-byte records, the terminator last
};

// Lines written in UTF-8 as they stand in the file, without their line end
// ("かんじ /漢字/感じ/"). Each gets CR LF; they are grouped by their first two
// bytes and each group sorted by unsigned bytes; the index ends with a record
// of key 0xFFFF at the size of jisyo.dic. A line given as "raw:" followed by
// Shift-JIS bytes is taken as it is.
DictionaryFiles make_dictionary(const std::vector<std::string>& lines);

// Index records as given: (key, offset), little-endian.
std::string index_bytes(const std::vector<std::pair<std::uint16_t, std::int32_t>>& records);

// かんじ, かく, かk and にほんご: enough to start and to convert a word.
const DictionaryFiles& tiny_dictionary();

// user.dic's bytes from lines written in UTF-8 as they stand in the file
// ("すまほ /スマホ/"), each with CR LF, in the order given.
std::string user_dictionary(const std::vector<std::string>& lines);

// Writes data_root/dic/jisyo.dic and jisyo.idx.
void write_dictionary(const std::filesystem::path& data_root, const DictionaryFiles& files);

}  // namespace ruk::test
