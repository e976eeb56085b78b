#include "host_common/pasted_text.h"

#include <iconv.h>

#include <cstdint>

#include "host_common/sjis_utf8.h"
#include "sjis/shift_jis.h"

namespace ruk {

namespace {

// One UTF-8 character at the start of `in`: its code point and length, or
// code -1 with length 1 for a byte that begins no valid character.
struct Utf8Char {
    std::int32_t code;  // -1: not UTF-8
    std::size_t length;
};

Utf8Char next_char(std::string_view in) {
    const auto b0 = static_cast<std::uint8_t>(in[0]);
    if (b0 < 0x80) return {b0, 1};
    std::size_t length = 0;
    std::int32_t code = 0;
    std::int32_t least = 0;  // the smallest code of that length: shorter forms are not UTF-8
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, code = b0 & 0x1F, least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, code = b0 & 0x0F, least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, code = b0 & 0x07, least = 0x10000;
    } else {
        return {-1, 1};
    }
    if (in.size() < length) return {-1, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<std::uint8_t>(in[i]);
        if ((b & 0xC0) != 0x80) return {-1, 1};
        code = code << 6 | (b & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {-1, 1};
    return {code, length};
}

bool is_control(std::int32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// One character through an open UTF-8 to CP932 converter; false when
// Shift-JIS has no form for it.
bool append_sjis(iconv_t cd, std::string_view character, std::string& out) {
    char input[4];
    char output[8];
    character.copy(input, character.size());
    char* in = input;
    std::size_t in_left = character.size();
    char* put = output;
    std::size_t out_left = sizeof output;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Any count but 0 fails: musl's iconv writes '*' for a character it cannot
    // convert and counts it as an irreversible conversion instead of failing.
    if (iconv(cd, &in, &in_left, &put, &out_left) != 0 || in_left != 0) return false;
    out.append(output, sizeof output - out_left);
    return true;
}

}  // namespace

PastedText pasted_text_from_utf8(std::string_view utf8) {
    PastedText text;
    std::string out;
    out.reserve(utf8.size());
    iconv_t cd = iconv_open(shift_jis_charset(), "UTF-8");
    const bool converter = cd != reinterpret_cast<iconv_t>(-1);
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Char c = next_char(utf8.substr(i));
        const std::string_view character = utf8.substr(i, c.length);
        i += c.length;
        if (c.code == '\r' || c.code == '\n') {
            if (c.code == '\r' && i < utf8.size() && utf8[i] == '\n') ++i;
            out += "\r\n";
        } else if (c.code == '\t') {
            out += '\t';
        } else if (c.code >= 0 && is_control(c.code)) {
            // dropped
        } else if (c.code < 0 || !converter || !append_sjis(cd, character, out)) {
            out += GetaMark;
            ++text.unmappable;
        }
    }
    if (converter) iconv_close(cd);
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
            ++i;
        } else {
            const std::size_t n = is_lead_byte(b) && i + 1 < sjis.size() ? 2 : 1;
            out += sjis_to_utf8(sjis.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace ruk
