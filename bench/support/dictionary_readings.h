// Every reading of a jisyo.dic, grouped as jisyo.idx groups them (by the
// reading's first two bytes), in file order: what a lookup benchmark asks for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ruk::bench {

struct ReadingGroup {
    std::vector<std::string> readings;  // each once, in file order
    std::int64_t bytes = 0;             // the group's range in jisyo.dic
};

// Readings shorter than two bytes are left out: a lookup needs a first
// character. Empty when the file cannot be read.
std::vector<ReadingGroup> dictionary_readings(const std::filesystem::path& dic_file);

// The group with the longest range, the one whose lookups bisect most.
const ReadingGroup& largest_group(const std::vector<ReadingGroup>& groups);

}  // namespace ruk::bench
