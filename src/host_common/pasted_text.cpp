/*
 * Both directions are one left-to-right pass that keeps no state between calls. Pasting decodes a
 * character at a time, settles line ends and control characters first, and only then looks for a
 * Shift-JIS code. Copying back steps by one or two bytes and leaves the conversion of each code to
 * sjis_to_utf8.
 */
#include "host_common/pasted_text.h"

#include <cstdint>
#include <optional>
#include <span>

#include "host_common/sjis_utf8.h"
#include "sjis/shift_jis.h"
#include "sjis/unicode_codes.h"
#include "sjis/utf8_sequence.h"

namespace ruk {

namespace {

// C0, DEL and C1.
bool is_control(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

}  // namespace

PastedText pasted_text_from_utf8(std::string_view utf8) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(utf8.data()),
                                              utf8.size());
    PastedText text;
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Utf8Character read = read_utf8(bytes, i);
        if (read.length_bytes == 0) {
            // A byte that begins no character is one 〓; the next byte starts afresh.
            out += GetaMark;
            ++text.unmappable;
            ++i;
            continue;
        }
        const char32_t c = read.character;
        i += read.length_bytes;
        if (c == '\r' || c == '\n') {
            // The index is already past the CR here, so an LF at it belongs to the same line end:
            // CR LF LF gives two line ends, not three.
            if (c == '\r' && i < bytes.size() && bytes[i] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\t') {
            out += '\t';
        } else if (is_control(c)) {
            // dropped
        } else if (const std::optional<SjisCode> code = code_of_character(c)) {
            append_code_bytes(out, *code);
        } else {
            out += GetaMark;
            ++text.unmappable;
        }
    }
    text.sjis.assign(out.begin(), out.end());
    return text;
}

std::string clipboard_utf8_from_sjis(std::string_view sjis) {
    std::string out;
    std::size_t i = 0;
    while (i < sjis.size()) {
        const auto b = static_cast<std::uint8_t>(sjis[i]);
        if (b == 0x0D) {
            if (i + 1 < sjis.size() && sjis[i + 1] == '\n') ++i;
            out += '\n';
            ++i;
        } else if (b == 0x09) {
            out += '\t';
            ++i;
        } else if (b < 0x20 || b == 0x7F) {
            // An LF without a CR before it lands here too.
            ++i;
        } else {
            // A lead byte takes the next byte with it unchecked, so a trail byte such as 0x5C is
            // not read as a character of its own. A lead byte at the very end goes alone.
            const std::size_t n = is_lead_byte(b) && i + 1 < sjis.size() ? 2 : 1;
            out += sjis_to_utf8(sjis.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace ruk
