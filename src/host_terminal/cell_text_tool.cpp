// Writes the terminal host's cell text table (cell_text.h) as a C++ source:
// the UTF-8 of every single byte and double-byte Shift-JIS code through
// iconv's CP932 table, and whether every terminal agrees on its width. Run at
// build time, so that the program converts nothing at start-up.
//
// Usage: cell_text_tool OUTPUT.cpp
#include <iconv.h>

#include <algorithm>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "host_common/sjis_utf8.h"
#include "host_terminal/cell_text.h"
#include "platform/font8x8.h"
#include "sjis/unicode_codes.h"
#include "sjis/utf8_sequence.h"

namespace {

using ruk::term::CellText;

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
        if (iconv(cd_, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) ||
            inleft != 0)
            return {};
        return std::string(output, sizeof output - outleft);
    }

  private:
    iconv_t cd_;
};

// The terminal shows a half-width cell as the window does: a byte whose 8x8
// glyph is blank (the control bytes but the line-end mark, DEL, the bytes
// without a half-width character) as a space, the line-end mark as its
// stand-in, the rest as their character.
CellText half_text(Cp932& cp932, int b) {
    auto byte = static_cast<std::uint8_t>(b);
    const ruk::Glyph8x8& glyph = ruk::Font8x8[byte];
    if (std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; }))
        return make(" ", true);
    if (b < 0x20 || b == 0x7F) return make(ruk::control_stand_in(byte), false);
    // 0x5C and 0x7E stay backslash and tilde, as CP932 has them.
    if (b < 0x7F) return make(std::string_view(reinterpret_cast<const char*>(&byte), 1), true);
    char in = static_cast<char>(byte);
    std::string text = cp932.convert(&in, 1);
    auto cp = single_code_point(text);
    // Half-width katakana are narrow everywhere.
    if (cp && is_drawable(*cp)) return make(text, *cp >= 0xFF61 && *cp <= 0xFF9F);
    return make(ruk::term::HalfWidthPlaceholder, true);
}

CellText full_text(Cp932& cp932, int lead, int trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    std::string text = trail == 0x7F ? std::string() : cp932.convert(in, 2);
    // The codes iconv lacks but the text's own tables read (ゔ, which the
    // romaji table writes for "vu"), so the terminal shows what a UTF-8 save
    // writes.
    if (text.empty() && trail != 0x7F)
        if (auto character = ruk::character_of_code(static_cast<ruk::SjisCode>(lead << 8 | trail)))
            ruk::append_utf8(text, *character);
    auto cp = single_code_point(text);
    return cp && is_drawable(*cp) ? make(text, ruk::term::is_surely_wide(*cp))
                                  : make(ruk::term::FullWidthPlaceholder, true);
}

void write_cell(std::ofstream& out, const CellText& cell) {
    out << "{{";
    for (std::size_t i = 0; i < cell.bytes.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "'\\x%02X'",
                      static_cast<unsigned>(static_cast<std::uint8_t>(cell.bytes[i])));
        out << (i ? "," : "") << hex;
    }
    out << "}," << static_cast<int>(cell.length) << "," << (cell.width_certain ? "true" : "false")
        << "},\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cell_text_tool OUTPUT.cpp\n");
        return 2;
    }
    Cp932 cp932;
    if (!cp932.ok()) {
        std::fprintf(stderr, "cell_text_tool: iconv has no CP932\n");
        return 1;
    }
    std::ofstream out(argv[1]);
    out << "// Made by cell_text_tool from iconv's CP932 table; do not edit.\n"
           "#include \"host_terminal/cell_text.h\"\n\nnamespace ruk::term {\n\n"
           "const std::array<CellText, 256> HalfCellTexts = {{\n";
    for (int b = 0; b < 256; ++b) write_cell(out, half_text(cp932, b));
    out << "}};\n\nconst std::array<CellText, LeadByteCount * TrailByteCount> FullCellTexts = {{\n";
    for (int lead = 0; lead < 256; ++lead) {
        if (ruk::term::lead_byte_index(lead) < 0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            write_cell(out, full_text(cp932, lead, trail));
    }
    out << "}};\n\nconst CellText FullPlaceholderText = ";
    write_cell(out, make(ruk::term::FullWidthPlaceholder, true));
    out.seekp(-2, std::ios::cur);
    out << ";\n\n}  // namespace ruk::term\n";
    return out ? 0 : 1;
}
