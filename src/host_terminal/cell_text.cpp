#include "host_terminal/cell_text.h"

#include <iconv.h>

#include <optional>
#include <string>

#include "host_common/sjis_utf8.h"

namespace ruk::term {

namespace {

constexpr int LeadCount = 31 + 29;   // 0x81..0x9F and 0xE0..0xFC
constexpr int TrailCount = 0xFD - 0x40;

int lead_index(int lead) {
    if (lead >= 0x81 && lead <= 0x9F) return lead - 0x81;
    if (lead >= 0xE0 && lead <= 0xFC) return lead - 0xE0 + 31;
    return -1;
}

CellText make(std::string_view utf8, bool certain) {
    CellText cell;
    cell.length = static_cast<std::uint8_t>(utf8.size() < 4 ? utf8.size() : 4);
    for (std::size_t i = 0; i < cell.length; ++i) cell.bytes[i] = utf8[i];
    cell.width_certain = certain;
    return cell;
}

// The one code point of a UTF-8 string, or nothing when it holds more or
// less than one.
std::optional<std::uint32_t> single_code_point(std::string_view s) {
    if (s.empty()) return std::nullopt;
    auto b0 = static_cast<std::uint8_t>(s[0]);
    std::size_t n = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (n == 0 || s.size() != n) return std::nullopt;
    std::uint32_t cp = n == 1 ? b0 : n == 2 ? (b0 & 0x1Fu) : n == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
    for (std::size_t i = 1; i < n; ++i) cp = cp << 6 | (static_cast<std::uint8_t>(s[i]) & 0x3Fu);
    return cp;
}

// Control characters (C0, DEL, C1) and private-use code points never reach
// the terminal: the first could act as commands, the second draw as anything.
bool is_drawable(std::uint32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    if (cp >= 0xE000 && cp <= 0xF8FF) return false;
    if (cp == 0xFFFD || cp >= 0x10000) return false;
    return true;
}

class Cp932 {
public:
    Cp932() : cd_(iconv_open("UTF-8", "CP932")) {}
    ~Cp932() {
        if (ok()) iconv_close(cd_);
    }
    Cp932(const Cp932&) = delete;
    Cp932& operator=(const Cp932&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::string convert(const char* in, std::size_t length) {
        char input[2] = {in[0], length > 1 ? in[1] : '\0'};
        char output[16];
        char* inp = input;
        char* outp = output;
        std::size_t inleft = length, outleft = sizeof output;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) || inleft != 0) return {};
        return std::string(output, sizeof output - outleft);
    }

private:
    iconv_t cd_;
};

}  // namespace

bool is_surely_wide(std::uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) ||
           (cp >= 0x3041 && cp <= 0x33FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF01 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6);
}

CellTextTable::CellTextTable()
    : full_(static_cast<std::size_t>(LeadCount * TrailCount)),
      full_placeholder_(make(FullWidthPlaceholder, true)) {
    Cp932 cp932;
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<std::uint8_t>(b);
        CellText& cell = half_[byte];
        if (b < 0x20 || b == 0x7F) {
            cell = make(control_stand_in(byte), false);
        } else if (b < 0x7F) {
            // 0x5C and 0x7E stay backslash and tilde, as CP932 has them.
            cell = make(std::string_view(reinterpret_cast<const char*>(&byte), 1), true);
        } else {
            char in = static_cast<char>(byte);
            std::string text = cp932.ok() ? cp932.convert(&in, 1) : std::string();
            auto cp = single_code_point(text);
            // Half-width katakana are narrow everywhere.
            if (cp && is_drawable(*cp))
                cell = make(text, *cp >= 0xFF61 && *cp <= 0xFF9F);
            else
                cell = make(HalfWidthPlaceholder, true);
        }
    }
    for (int lead = 0; lead < 256; ++lead) {
        int li = lead_index(lead);
        if (li < 0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            std::string text = trail == 0x7F || !cp932.ok() ? std::string() : cp932.convert(in, 2);
            auto cp = single_code_point(text);
            CellText& cell = full_[static_cast<std::size_t>(li * TrailCount + (trail - 0x40))];
            cell = cp && is_drawable(*cp) ? make(text, is_surely_wide(*cp)) : full_placeholder_;
        }
    }
}

const CellText& CellTextTable::full(std::uint16_t sjis) const {
    int li = lead_index(sjis >> 8);
    int trail = sjis & 0xFF;
    if (li < 0 || trail < 0x40 || trail > 0xFC) return full_placeholder_;
    return full_[static_cast<std::size_t>(li * TrailCount + (trail - 0x40))];
}

}  // namespace ruk::term
