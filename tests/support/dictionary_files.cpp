/*
 * Builds a dictionary and its index in memory and writes them under a data root. Lines are turned
 * into Shift-JIS and grouped by key; the groups are then joined in key order while the start of
 * each is noted, and those notes become the index. The offsets are therefore valid only for the
 * exact bytes they were built with.
 */
#include "support/dictionary_files.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "host_common/sjis_utf8.h"

namespace ruk::test {

namespace fs = std::filesystem;

std::string index_bytes(const std::vector<std::pair<std::uint16_t, std::int32_t>>& records) {
    std::string bytes;
    for (auto [key, offset] : records) {
        // Unsigned, so that a negative offset is written as its two's complement bytes. Key 0x82A9
        // at offset 0x0102 becomes A9 82 02 01 00 00.
        auto value = static_cast<std::uint32_t>(offset);
        bytes += static_cast<char>(key & 0xFF);
        bytes += static_cast<char>(key >> 8);
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes;
}

DictionaryFiles make_dictionary(const std::vector<std::string>& lines) {
    // The map walks its keys in ascending order, which puts the index records in that order too.
    std::map<std::uint16_t, std::vector<std::string>> groups;
    for (const std::string& text : lines) {
        std::string line = text.rfind("raw:", 0) == 0 ? text.substr(4) : utf8_to_sjis(text);
        // Added before the key is taken, so even an empty line has two bytes to read.
        line += "\r\n";
        auto key = static_cast<std::uint16_t>(static_cast<std::uint8_t>(line[0]) << 8 |
                                              static_cast<std::uint8_t>(line[1]));
        groups[key].push_back(line);
    }
    DictionaryFiles files;
    std::vector<std::pair<std::uint16_t, std::int32_t>> records;
    for (auto& [key, group] : groups) {
        std::sort(group.begin(), group.end());  // char_traits<char> orders as unsigned bytes
        // Taken before the group's lines are appended, so it is where the group starts.
        records.emplace_back(key, static_cast<std::int32_t>(files.dic.size()));
        for (const std::string& line : group) files.dic += line;
    }
    records.emplace_back(0xFFFF, static_cast<std::int32_t>(files.dic.size()));
    files.idx = index_bytes(records);
    return files;
}

const DictionaryFiles& tiny_dictionary() {
    static const DictionaryFiles files =
        make_dictionary({"かんじ /漢字/感じ/幹事/", "かん /缶/", "かく /格/角/核/", "かk /書/描/",
                         "にほんご /日本語/", "にほん /日本/"});
    return files;
}

void write_dictionary(const fs::path& data_root, const DictionaryFiles& files) {
    fs::create_directories(data_root / "dic");
    // Binary mode keeps line ends untranslated, as the index counts bytes.
    std::ofstream(data_root / "dic" / "jisyo.dic", std::ios::binary) << files.dic;
    std::ofstream(data_root / "dic" / "jisyo.idx", std::ios::binary) << files.idx;
}

std::string user_dictionary(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += utf8_to_sjis(line) + "\r\n";
    return bytes;
}

}  // namespace ruk::test
