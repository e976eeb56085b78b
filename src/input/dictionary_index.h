// jisyo.idx in memory: for each first character of a reading, where its lines
// begin in jisyo.dic. Record i's lines run up to record i + 1's offset; the
// last record only ends the range before it.
#pragma once

#include <array>
#include <cstdint>

namespace ruk {

inline constexpr int IndexCapacity = 100;  // records, the terminator included
inline constexpr int IndexRecordBytes = 6;

struct IndexRecord {
    std::uint16_t first_char_key = 0;  // first byte of the reading x 256 + second byte
    std::int32_t dic_offset = 0;
};

struct DictionaryIndex {
    std::array<IndexRecord, IndexCapacity> records{};
    int index_count = 0;
};

// A record from its six file bytes: the key and the offset, both little-endian.
IndexRecord decode_index_record(const std::uint8_t* bytes);

// The first record with this key that has a record after it to end its range;
// -1 when there is none. A key that only the terminator holds names no range.
int find_index_record(const DictionaryIndex& index, std::uint16_t key);

// The ways an index can break the rules the lookup relies on. (More than
// IndexCapacity records is found while reading the file, before this.)
enum class IndexProblem {
    none,
    offsets_descend,     // an offset below the one before it
    range_too_long,      // a range longer than the window
    range_outside_file,  // an offset below 0 or past the end of jisyo.dic
};

// Checks every offset against the one before it and against the size of
// jisyo.dic. Equal offsets are an empty range and allowed.
IndexProblem check_index(const DictionaryIndex& index, std::int64_t dic_size_bytes);

}  // namespace ruk
