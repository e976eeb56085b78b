#include "text/find_text.h"

#include "sjis/shift_jis.h"
#include "text/layout.h"

namespace ruk {

namespace {

constexpr std::uint8_t lower_case(std::uint8_t c) {
    return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c - 'A' + 'a') : c;
}

// Whether the string's single-byte characters hold an upper-case letter (a
// second byte that happens to be a letter's code does not count).
bool has_upper_case(std::span<const std::uint8_t> pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (is_lead_byte(pattern[i]) && i + 1 < pattern.size())
            ++i;
        else if (pattern[i] >= 'A' && pattern[i] <= 'Z')
            return true;
    }
    return false;
}

// The search string against the text from the character start p: the two
// walk character by character, and each pair must have the same width.
bool matches_at(const TextBuffer& buffer, unsigned p, std::span<const std::uint8_t> pattern,
                bool fold_case) {
    const unsigned end = buffer.length - 2u;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (p >= end) return false;
        const unsigned width = buffer.glyph_bytes_at(p);
        const std::size_t pattern_width =
            is_lead_byte(pattern[i]) && i + 1 < pattern.size() ? 2 : 1;
        if (width != pattern_width) return false;
        if (width == 2) {
            if (buffer.bytes[p] != pattern[i] || buffer.bytes[p + 1] != pattern[i + 1])
                return false;
        } else if (fold_case ? lower_case(buffer.bytes[p]) != lower_case(pattern[i])
                             : buffer.bytes[p] != pattern[i]) {
            return false;
        }
        p += width;
        i += width;
    }
    return true;
}

// Calls found(p) for every character start p of the text from `start` (a
// character start) on where the string matches, in order, until it returns
// false.
template <typename Found>
void each_match(const TextBuffer& buffer, std::span<const std::uint8_t> pattern, Found found,
                unsigned start = 0) {
    if (pattern.empty()) return;
    const bool fold_case = !has_upper_case(pattern);
    const unsigned end = buffer.length - 2u;
    for (unsigned p = start; p < end; p += buffer.char_bytes_at(p))
        if (matches_at(buffer, p, pattern, fold_case) && !found(static_cast<std::uint16_t>(p)))
            return;
}

}  // namespace

std::optional<TextMatch> find_text(const TextBuffer& buffer, std::uint16_t from,
                                   std::span<const std::uint8_t> pattern,
                                   SearchDirection direction) {
    std::optional<std::uint16_t> ahead;   // the match the search reaches first
    std::optional<std::uint16_t> around;  // the one it reaches after going round
    if (direction == SearchDirection::forward) {
        const unsigned end = buffer.length - 2u;
        const unsigned start = from < end ? from + buffer.char_bytes_at(from) : end;
        each_match(buffer, pattern, [&](std::uint16_t p) {
            if (p >= start) {
                ahead = p;
                return false;
            }
            if (!around) around = p;
            return true;
        });
    } else {
        each_match(buffer, pattern, [&](std::uint16_t p) {
            if (p < from)
                ahead = p;
            else
                around = p;
            return true;
        });
    }
    if (ahead) return TextMatch{*ahead, false};
    if (around) return TextMatch{*around, true};
    return std::nullopt;
}

std::optional<std::uint16_t> find_text_from(const TextBuffer& buffer, std::uint16_t from,
                                            std::span<const std::uint8_t> pattern,
                                            std::uint16_t walk_from) {
    std::optional<std::uint16_t> found;
    each_match(
        buffer, pattern,
        [&](std::uint16_t p) {
            if (p < from) return true;
            found = p;
            return false;
        },
        walk_from <= from ? walk_from : 0u);
    return found;
}

}  // namespace ruk
