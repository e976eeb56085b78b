// Shift-JIS (CP932) codes and Unicode characters, one at a time, as the C
// library's iconv converts them (tables made from it at build time), for the
// documents kept in UTF-8 on disk and for the hosts' pastes, clipboards and
// screen text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ruk {

// A Shift-JIS character: a single byte (below 0x100), or lead byte x 256 +
// trail byte.
using SjisCode = std::uint16_t;

// Appends the bytes of a code: the byte itself, or the lead and trail bytes.
inline void append_code_bytes(std::string& out, SjisCode code) {
    if (code >= 0x100) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

// The character iconv reads a code as; nothing for a code without one. One
// code more than iconv knows: 0x82F2, which the romaji table writes for "vu"
// (JIS row 4, cell 84, the cell after ん), is ゔ U+3094, the character JIS
// X 0213 puts in that cell.
std::optional<char32_t> character_of_code(SjisCode code);

// The code iconv writes a character as; nothing for a character Shift-JIS
// lacks. Some characters are written as a code that reads back as another
// (both forms of a VariantPair, ¥ U+00A5 as 0x5C); U+3094 is 0x82F2.
std::optional<SjisCode> code_of_character(char32_t character);

// A code that files write as either of two characters; iconv reads it as
// `read_form` and writes both as the code.
struct VariantPair {
    SjisCode code;
    char32_t read_form;
    char32_t other_form;
};

inline constexpr std::array<VariantPair, 7> VariantPairs = {{
    {0x8160, 0xFF5E, 0x301C},  // ～ 〜
    {0x8161, 0x2225, 0x2016},  // ∥ ‖
    {0x817C, 0xFF0D, 0x2212},  // － −
    {0x815C, 0x2015, 0x2014},  // ― —
    {0x8191, 0xFFE0, 0x00A2},  // ￠ ¢
    {0x8192, 0xFFE1, 0x00A3},  // ￡ £
    {0x81CA, 0xFFE2, 0x00AC},  // ￢ ¬
}};

// The index in VariantPairs of the pair of a code; nothing for another code.
std::optional<std::size_t> variant_pair_of(SjisCode code);

}  // namespace ruk
