#include "input/romaji_table.h"

#include <algorithm>

#include "sjis/shift_jis.h"

namespace ruk {

namespace {

// Pending romaji never pass three characters; the room is for longer
// arguments, which simply find nothing.
constexpr int SearchKeySize = 40;

constexpr std::uint8_t upper_case(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

}  // namespace

RomajiMatch lookup_romaji_in(std::span<const std::uint8_t> table, const std::uint8_t* p) {
    // Every entry follows a space, and no Shift-JIS byte of an output is a
    // space, so " KEY" can only match where an entry begins.
    std::uint8_t key[SearchKeySize];
    int key_length = 0;
    key[key_length++] = ' ';
    for (const std::uint8_t* c = p; *c != 0; ++c) {
        if (key_length == SearchKeySize) return {};
        key[key_length++] = upper_case(*c);
    }
    auto found = std::search(table.begin(), table.end(), key, key + key_length);
    if (found == table.end()) return {};
    auto next = found + key_length;
    RomajiMatch match;
    if (next == table.end() || !is_lead_byte(*next)) {
        match.outcome = RomajiOutcome::incomplete;
        return match;
    }
    match.outcome = RomajiOutcome::complete;
    int length = 0;
    while (next + 1 < table.end() && is_lead_byte(*next) && length + 2 < RomajiOutputSize) {
        match.output[length++] = *next++;
        match.output[length++] = *next++;
    }
    match.output[length] = 0;
    return match;
}

RomajiMatch lookup_romaji(const std::uint8_t* p) {
    return lookup_romaji_in(RomajiTable, p);
}

}  // namespace ruk
