/*
 * Reads a whole dictionary file into memory and walks it line by line, collecting the readings in
 * front of the first space into groups that share their first two bytes. Each group also adds up
 * the length of its lines, which is what the search for the largest group compares.
 */
#include "support/dictionary_readings.h"

#include <algorithm>
#include <fstream>

namespace ruk::bench {

std::vector<ReadingGroup> dictionary_readings(const std::filesystem::path& dic_file) {
    std::ifstream in(dic_file, std::ios::binary | std::ios::ate);
    // The stream is opened at its end, so tellg() gives the file size; a failed open gives an
    // empty text and therefore no groups.
    std::string text(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    std::vector<ReadingGroup> groups;
    std::string group_key;
    std::size_t line_start = 0;
    while (line_start < text.size()) {
        std::size_t line_end = text.find('\n', line_start);
        line_end = line_end == std::string::npos ? text.size() : line_end + 1;
        // The search does not stop at the line end, so a line without a space finds one further
        // on; the comparison with line_end rejects it.
        const std::size_t space = text.find(' ', line_start);
        if (space != std::string::npos && space < line_end && space - line_start >= 2) {
            std::string reading = text.substr(line_start, space - line_start);
            std::string key = reading.substr(0, 2);
            // Only the previous group is compared, so lines with the same key must be adjacent to
            // share a group.
            if (groups.empty() || key != group_key) {
                groups.emplace_back();
                group_key = key;
            }
            ReadingGroup& group = groups.back();
            // A reading may go on over several lines; it is looked up once.
            if (group.readings.empty() || group.readings.back() != reading)
                group.readings.push_back(reading);
            // Whole lines count, repeated readings and line ends included: a 4-byte reading, a
            // space, a 2-byte word and LF add 8.
            group.bytes += static_cast<std::int64_t>(line_end - line_start);
        }
        line_start = line_end;
    }
    return groups;
}

const ReadingGroup& largest_group(const std::vector<ReadingGroup>& groups) {
    // Needs at least one group; when several are equally long, the first in file order is
    // returned.
    return *std::max_element(
        groups.begin(), groups.end(),
        [](const ReadingGroup& a, const ReadingGroup& b) { return a.bytes < b.bytes; });
}

}  // namespace ruk::bench
