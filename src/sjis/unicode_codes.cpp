/*
 * Converts single characters between Shift-JIS and Unicode by table: codes index straight into
 * arrays, characters are found by binary search. The vu pair is tested before the tables in both
 * directions, so it round-trips whatever they hold.
 */
#include "sjis/unicode_codes.h"

#include <algorithm>

#include "cp932_unicode_data.h"
#include "sjis/shift_jis.h"

namespace ruk {

namespace {

constexpr SjisCode VuCode = 0x82F2;
constexpr char32_t VuCharacter = 0x3094;

// The place of a double-byte code in cp932::DoubleByte, or -1.
int double_byte_index(SjisCode code) {
    const auto lead = static_cast<std::uint8_t>(code >> 8);
    const auto trail = static_cast<std::uint8_t>(code & 0xFF);
    if (is_lead_byte(lead) == 0 || trail < 0x40 || trail > 0xFC) return -1;
    // Leads 0x81..0x9F fill rows 0..30 and 0xE0 starts row 31, closing the gap between them. Each
    // row has 189 places, so 0x82F2 gives 1 * 189 + 178 = 367.
    const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    return row * (0xFC - 0x40 + 1) + (trail - 0x40);
}

}  // namespace

std::optional<char32_t> character_of_code(SjisCode code) {
    if (code == VuCode) return VuCharacter;
    std::uint16_t character = cp932::NoCharacter;
    if (code < 0x100) {
        character = cp932::SingleByte[code];
    } else if (int index = double_byte_index(code); index >= 0) {
        character = cp932::DoubleByte[index];
    }
    if (character == cp932::NoCharacter) return std::nullopt;
    return character;
}

std::optional<SjisCode> code_of_character(char32_t character) {
    if (character == VuCharacter) return VuCode;
    // The marker for an empty table place must not be looked up as a character.
    if (character >= cp932::NoCharacter) return std::nullopt;
    const auto* end = std::end(cp932::Codes);
    // The search needs Codes sorted by character; it may stop at a larger one, hence the equality
    // test.
    const auto* found = std::lower_bound(
        std::begin(cp932::Codes), end, character,
        [](const cp932::CodeOfCharacter& entry, char32_t c) { return entry.character < c; });
    if (found == end || found->character != character) return std::nullopt;
    return found->code;
}

std::optional<std::size_t> variant_pair_of(SjisCode code) {
    for (std::size_t i = 0; i < VariantPairs.size(); ++i)
        if (VariantPairs[i].code == code) return i;
    return std::nullopt;
}

}  // namespace ruk
