// The built-in romaji table and its lookup: which kana the romaji keyed so far
// spell, if any yet.
#pragma once

#include <cstdint>
#include <span>

#include "romaji_table_data.h"
#include "screen/kanji_font.h"

namespace ruk {

// One table string per font build, made at build time from romaji_table.txt:
// " KEYKANA" for each of the entries in lookup order and a closing space,
// without the NUL that ends it. The builds differ in the six V entries only.
inline constexpr std::span<const std::uint8_t> DiskFontRomajiTable{
    romaji_data::DiskFontRomajiTable, romaji_data::DiskFontRomajiTable_size};
inline constexpr std::span<const std::uint8_t> RamFontRomajiTable{
    romaji_data::RamFontRomajiTable, romaji_data::RamFontRomajiTable_size};
inline constexpr std::span<const std::uint8_t> RomajiTable =
    RamFontBuild ? RamFontRomajiTable : DiskFontRomajiTable;
inline constexpr int RomajiTableEntries = romaji_data::EntryCount;

enum class RomajiOutcome {
    no_entry,    // no key begins with the romaji
    incomplete,  // the first key that begins with them is longer
    complete,    // the first such key is the romaji: output holds its kana
};

// The table's generator (tools/romaji_table) takes keys of 1 to 3
// characters and outputs of one or two full-width characters, nothing else.
inline constexpr int RomajiKeyMaxLength = 3;
// The longest output is two full-width characters.
inline constexpr int RomajiOutputSize = 5;

struct RomajiMatch {
    RomajiOutcome outcome = RomajiOutcome::no_entry;
    std::uint8_t output[RomajiOutputSize] = {};  // NUL-terminated Shift-JIS
};

// Looks up the NUL-terminated romaji p (any case) in this build's table. The
// first entry whose key begins with p decides, even when a later key equals p.
RomajiMatch lookup_romaji(const std::uint8_t* p);
// The same in a given table string, for checking the other build's table.
RomajiMatch lookup_romaji_in(std::span<const std::uint8_t> table, const std::uint8_t* p);

}  // namespace ruk
