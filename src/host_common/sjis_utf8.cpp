#include "host_common/sjis_utf8.h"

#include <iconv.h>

#include <array>

#include "sjis/shift_jis.h"

namespace ruk {

namespace {

std::string convert(const char* to, const char* from, std::string_view in, bool* ok) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        *ok = false;
        return {};
    }
    std::string input(in);
    std::string output(input.size() * 4 + 8, '\0');
    char* inp = input.data();
    std::size_t inleft = input.size();
    char* outp = output.data();
    std::size_t outleft = output.size();
    // Any count but 0 fails: musl's iconv writes '*' for a character it cannot
    // convert and counts it as an irreversible conversion instead of failing.
    *ok = iconv(cd, &inp, &inleft, &outp, &outleft) == 0;
    iconv_close(cd);
    output.resize(output.size() - outleft);
    return output;
}

}  // namespace

const char* shift_jis_charset() {
    static const char* const name = [] {
        iconv_t cd = iconv_open("UTF-8", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1)) return "SHIFT_JIS";
        iconv_close(cd);
        return "CP932";
    }();
    return name;
}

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
    std::size_t i = 0;
    while (i < sjis.size()) {
        auto b = static_cast<std::uint8_t>(sjis[i]);
        std::size_t n = is_lead_byte(b) && i + 1 < sjis.size() ? 2 : 1;
        if (n == 1 && (b < 0x20 || b == 0x7F)) {
            out += control_stand_in(b);
        } else {
            bool ok = false;
            std::string piece = convert("UTF-8", shift_jis_charset(), sjis.substr(i, n), &ok);
            out += ok && !piece.empty() ? piece : "\xEF\xBF\xBD";
        }
        i += n;
    }
    return out;
}

std::string utf8_to_sjis(std::string_view utf8) {
    bool ok = false;
    std::string out = convert(shift_jis_charset(), "UTF-8", utf8, &ok);
    return ok ? out : std::string();
}

}  // namespace ruk
