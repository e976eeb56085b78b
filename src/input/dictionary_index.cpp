/*
 * Turns raw index bytes into records, finds a record by linear scan, and checks that neighbouring
 * offsets form ranges the window can load.
 */
#include "input/dictionary_index.h"

#include "input/dictionary_window.h"

namespace ruk {

IndexRecord decode_index_record(const std::uint8_t* bytes) {
    IndexRecord record;
    record.first_char_key = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    // Widened before shifting: as a plain int, a top byte of 0x80 or more would overflow at << 24.
    std::uint32_t offset =
        static_cast<std::uint32_t>(bytes[2]) | (static_cast<std::uint32_t>(bytes[3]) << 8) |
        (static_cast<std::uint32_t>(bytes[4]) << 16) | (static_cast<std::uint32_t>(bytes[5]) << 24);
    // Offsets of 0x80000000 and up turn negative here, and check_index reports them as
    // range_outside_file.
    record.dic_offset = static_cast<std::int32_t>(offset);
    return record;
}

int find_index_record(const DictionaryIndex& index, std::uint16_t key) {
    // With no records or just one, the loop never runs and the result is -1.
    for (int i = 0; i + 1 < index.index_count; ++i)
        if (index.records[static_cast<std::size_t>(i)].first_char_key == key) return i;
    return -1;
}

IndexProblem check_index(const DictionaryIndex& index, std::int64_t dic_size_bytes) {
    for (int i = 0; i < index.index_count; ++i) {
        std::int64_t offset = index.records[static_cast<std::size_t>(i)].dic_offset;
        if (offset < 0 || offset > dic_size_bytes) return IndexProblem::range_outside_file;
        if (i == 0) continue;
        std::int64_t previous = index.records[static_cast<std::size_t>(i - 1)].dic_offset;
        if (offset < previous) return IndexProblem::offsets_descend;
        // Offsets 100 and 26724 pass, 100 and 26725 do not; load_window would hold nothing of such
        // a range.
        if (offset - previous > WindowSize) return IndexProblem::range_too_long;
    }
    return IndexProblem::none;
}

}  // namespace ruk
