/*
 * Converts text between Shift-JIS and UTF-8 one character at a time through the shared code
 * tables. The two directions treat bad input differently: towards UTF-8 the conversion runs to the
 * end and puts a mark where a code has no character, while towards Shift-JIS the first character
 * that fails discards the whole result.
 */
#include "host_common/sjis_utf8.h"

#include <array>
#include <optional>
#include <span>

#include "sjis/shift_jis.h"
#include "sjis/unicode_codes.h"
#include "sjis/utf8_sequence.h"

namespace ruk {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

}  // namespace

std::string_view control_stand_in(std::uint8_t byte) {
    // The line-end mark is a small left-pointing triangle; the other control
    // bytes show as the Unicode control pictures.
    static constexpr std::array<std::string_view, 32> pictures = {
        "␀", "␁", "␂", "␃", "␄", "␅", "␆", "␇", "␈", "␉", "␊", "␋", "␌", "␍", "␎", "␏",
        "␐", "◂", "␒", "␓", "␔", "␕", "␖", "␗", "␘", "␙", "␚", "␛", "␜", "␝", "␞", "␟"};
    if (byte < 0x20) return pictures[byte];
    if (byte == 0x7F) return "␡";
    return {};
}

std::string sjis_to_utf8(std::string_view sjis) {
    std::string out;
    // A two-byte code commonly becomes three bytes. Half-width katakana go from one byte to three,
    // so text full of them grows past this reserve.
    out.reserve(sjis.size() * 3 / 2);
    std::size_t i = 0;
    while (i < sjis.size()) {
        const auto b = static_cast<std::uint8_t>(sjis[i]);
        // A lead byte that ends the text stands alone (and has no character).
        const bool pair = is_lead_byte(b) && i + 1 < sjis.size();
        if (!pair && (b < 0x20 || b == 0x7F)) {
            out += control_stand_in(b);
        } else {
            // The lead byte is the high half: 0x82 0xA0 gives code 0x82A0, which is U+3042.
            const SjisCode code =
                pair ? static_cast<SjisCode>(b << 8 | static_cast<std::uint8_t>(sjis[i + 1])) : b;
            append_utf8(out, character_of_code(code).value_or(ReplacementCharacter));
        }
        i += pair ? 2 : 1;
    }
    return out;
}

std::string utf8_to_sjis(std::string_view utf8) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(utf8.data()),
                                              utf8.size());
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Character read = read_utf8(bytes, at);
        // A length of zero would leave `at` where it is and the loop would never end.
        if (read.length_bytes == 0) return {};
        const std::optional<SjisCode> code = code_of_character(read.character);
        if (!code) return {};
        append_code_bytes(out, *code);
        at += read.length_bytes;
    }
    return out;
}

}  // namespace ruk
