// Generator of the 8x8 character font table (src/platform/font8x8_table.cpp).
//
//   font8x8_tool [--psf FONT.psf[.gz]] [--ttf FONT.ttf] OUTPUT.cpp
//
// Glyphs, indexed by the editor's one-byte character codes:
//   0x21-0x7E  ASCII, from a PSF1 console font with a Unicode table (by default
//              Debian console-setup's Lat15-VGA8, public domain).
//   0xA1-0xDF  half-width katakana. An 8x8 face has room for the full-width
//              shapes, so each code takes the 8-pixel embedded bitmap of its
//              full-width form (the NFKC form of U+FF61..U+FF9F; the two sound
//              marks go to the spacing U+309B/U+309C) from a TrueType font with
//              an EBLC/EBDT strike (by default misaki gothic from fonts-misaki).
//   0x11       the line-end mark, a small left-pointing triangle drawn here.
//   others     blank (0x20 included).
// The editor's cursor bar stands on column 7 of the cell left of the cursor
// and is hidden by drawing that column blank, so the tool keeps column 7 of
// every glyph clear: a glyph using it moves one pixel left when its column 0 is
// free, and otherwise loses column 7. It names the glyphs it changes.
// The screen reader maps glyphs back to codes, so the tool refuses to write a
// table in which two of those glyphs are equal or one of them is blank.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Glyph = std::array<std::uint8_t, 8>;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kDefaultPsf = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";
constexpr const char* kDefaultTtf = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";

// Full-width forms of U+FF61..U+FF9F in order, i.e. of codes 0xA1..0xDF.
constexpr std::u32string_view kKanaForms =
    U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    U"ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(kKanaForms.size() == 0xDF - 0xA1 + 1);

constexpr Glyph kLineEndMark = {
    0b00000000, 0b00000100, 0b00011100, 0b01111100, 0b00011100, 0b00000100, 0b00000000, 0b00000000,
};

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "font8x8_tool: " << what << "\n";
    std::exit(1);
}

std::string hex(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", value);
    return buf;
}

// Reads a file, inflating it when it is gzip-compressed (zlib passes plain files through).
Bytes read_file(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) fail(path + ": cannot open");
    Bytes data;
    std::array<std::uint8_t, 65536> buf{};
    for (;;) {
        int n = gzread(f, buf.data(), static_cast<unsigned>(buf.size()));
        if (n < 0) fail(path + ": read error");
        if (n == 0) break;
        data.insert(data.end(), buf.begin(), buf.begin() + n);
    }
    gzclose(f);
    return data;
}

// Bounds-checked big- and little-endian reads.
struct Reader {
    const Bytes& data;
    std::string name;

    void need(std::size_t at, std::size_t n) const {
        if (at > data.size() || n > data.size() - at) fail(name + ": truncated");
    }
    unsigned u8(std::size_t at) const {
        need(at, 1);
        return data[at];
    }
    int s8(std::size_t at) const { return static_cast<std::int8_t>(u8(at)); }
    unsigned be16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
    std::uint32_t be32(std::size_t at) const {
        return std::uint32_t{be16(at)} << 16 | std::uint32_t{be16(at + 2)};
    }
    unsigned le16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
};

// ---- PSF1 console font ---------------------------------------------------

struct ConsoleFont {
    Bytes data;
    std::size_t glyph_count = 0;
    std::vector<std::size_t> glyph_of;  // by code point below 0x10000; SIZE_MAX if absent

    Glyph glyph(char32_t cp, const std::string& name) const {
        if (cp >= glyph_of.size() || glyph_of[cp] == SIZE_MAX)
            fail(name + ": no glyph for U+" + hex(static_cast<unsigned>(cp)));
        Glyph g{};
        for (std::size_t row = 0; row < 8; ++row) g[row] = data[4 + glyph_of[cp] * 8 + row];
        return g;
    }
};

ConsoleFont load_psf(const std::string& path) {
    ConsoleFont font;
    font.data = read_file(path);
    Reader r{font.data, path};
    if (r.u8(0) != 0x36 || r.u8(1) != 0x04) fail(path + ": not a PSF1 font");
    unsigned mode = r.u8(2);
    if (r.u8(3) != 8) fail(path + ": glyphs are not 8 rows high");
    if ((mode & 0x02) == 0) fail(path + ": has no Unicode table");
    font.glyph_count = (mode & 0x01) ? 512 : 256;
    // The Unicode table lists, per glyph, the code points it draws (u16 LE),
    // with 0xFFFE starting a combining sequence and 0xFFFF ending the glyph.
    font.glyph_of.assign(0x10000, SIZE_MAX);
    std::size_t at = 4 + font.glyph_count * 8;
    for (std::size_t g = 0; g < font.glyph_count; ++g) {
        bool in_sequence = false;
        for (;;) {
            unsigned u = r.le16(at);
            at += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE)
                in_sequence = true;
            else if (!in_sequence && font.glyph_of[u] == SIZE_MAX)
                font.glyph_of[u] = g;
        }
    }
    return font;
}

// ---- TrueType embedded bitmaps ---------------------------------------------

struct BitmapFont {
    Bytes data;
    std::string name;
    std::size_t cmap = 0;  // start of the format 4 cmap subtable
    std::size_t eblc = 0, ebdt = 0;
    std::size_t strike = 0;  // BitmapSize record of the 8-pixel strike
    int ascender = 0;        // of that strike, in pixels

    Reader reader() const { return Reader{data, name}; }

    unsigned glyph_id(char32_t cp) const {
        Reader r = reader();
        unsigned segs = r.be16(cmap + 6) / 2;
        std::size_t ends = cmap + 14, starts = ends + 2 * segs + 2;
        std::size_t deltas = starts + 2 * segs, ranges = deltas + 2 * segs;
        for (unsigned i = 0; i < segs; ++i) {
            if (r.be16(ends + 2 * i) < cp) continue;
            unsigned start = r.be16(starts + 2 * i);
            if (start > cp) return 0;
            unsigned delta = r.be16(deltas + 2 * i);
            unsigned range = r.be16(ranges + 2 * i);
            if (range == 0) return (static_cast<unsigned>(cp) + delta) & 0xFFFF;
            unsigned g = r.be16(ranges + 2 * i + range + 2 * (cp - start));
            return g == 0 ? 0 : (g + delta) & 0xFFFF;
        }
        return 0;
    }

    Glyph glyph(char32_t cp) const {
        const std::string what = name + ": U+" + hex(static_cast<unsigned>(cp));
        unsigned gid = glyph_id(cp);
        if (gid == 0) fail(what + " is not in the font");
        Reader r = reader();
        std::size_t array = eblc + r.be32(strike);
        std::uint32_t subtables = r.be32(strike + 8);
        for (std::uint32_t i = 0; i < subtables; ++i) {
            std::size_t entry = array + 8 * i;
            unsigned first = r.be16(entry), last = r.be16(entry + 2);
            if (gid < first || gid > last) continue;
            std::size_t sub = array + r.be32(entry + 4);
            unsigned index_format = r.be16(sub), image_format = r.be16(sub + 2);
            std::size_t image = ebdt + r.be32(sub + 4);
            std::size_t metrics = 0;  // big glyph metrics held by the index, if any
            switch (index_format) {
                case 1: image += r.be32(sub + 8 + 4 * (gid - first)); break;
                case 3: image += r.be16(sub + 8 + 2 * (gid - first)); break;
                case 2:
                    image += std::size_t{r.be32(sub + 8)} * (gid - first);
                    metrics = sub + 12;
                    break;
                default: fail(what + ": unsupported index format " + std::to_string(index_format));
            }
            bool bit_aligned = true;
            switch (image_format) {
                case 1: bit_aligned = false; [[fallthrough]];
                case 2:
                    metrics = image;
                    image += 5;
                    break;
                case 6: bit_aligned = false; [[fallthrough]];
                case 7:
                    metrics = image;
                    image += 8;
                    break;
                case 5:
                    if (metrics == 0) fail(what + ": image format 5 without index metrics");
                    break;
                default: fail(what + ": unsupported image format " + std::to_string(image_format));
            }
            return draw(what, image, bit_aligned, r.u8(metrics), r.u8(metrics + 1),
                        r.s8(metrics + 2), r.s8(metrics + 3));
        }
        fail(what + " has no 8-pixel bitmap");
    }

    Glyph draw(const std::string& what, std::size_t image, bool bit_aligned, unsigned height,
               unsigned width, int bearing_x, int bearing_y) const {
        Reader r = reader();
        Glyph g{};
        std::size_t stride = bit_aligned ? width : (width + 7) / 8 * 8;
        for (unsigned y = 0; y < height; ++y) {
            for (unsigned x = 0; x < width; ++x) {
                std::size_t bit = y * stride + x;
                if ((r.u8(image + bit / 8) >> (7 - bit % 8) & 1) == 0) continue;
                int row = ascender - bearing_y + static_cast<int>(y);
                int col = bearing_x + static_cast<int>(x);
                if (row < 0 || row > 7 || col < 0 || col > 7) fail(what + ": ink outside 8x8");
                g[static_cast<std::size_t>(row)] |= static_cast<std::uint8_t>(0x80u >> col);
            }
        }
        return g;
    }
};

BitmapFont load_ttf(const std::string& path) {
    BitmapFont font{read_file(path), path};
    Reader r = font.reader();
    unsigned tables = r.be16(4);
    std::size_t cmap_table = 0;
    for (unsigned i = 0; i < tables; ++i) {
        std::size_t rec = 12 + 16 * i;
        std::string tag(font.data.begin() + static_cast<std::ptrdiff_t>(rec),
                        font.data.begin() + static_cast<std::ptrdiff_t>(rec + 4));
        std::size_t offset = r.be32(rec + 8);
        if (tag == "cmap") cmap_table = offset;
        if (tag == "EBLC") font.eblc = offset;
        if (tag == "EBDT") font.ebdt = offset;
    }
    if (cmap_table == 0) fail(path + ": no cmap table");
    if (font.eblc == 0 || font.ebdt == 0) fail(path + ": no embedded bitmaps (EBLC/EBDT)");

    for (unsigned i = 0, n = r.be16(cmap_table + 2); i < n && font.cmap == 0; ++i) {
        std::size_t rec = cmap_table + 4 + 8 * i;
        unsigned platform = r.be16(rec), encoding = r.be16(rec + 2);
        std::size_t sub = cmap_table + r.be32(rec + 4);
        bool unicode = platform == 0 || (platform == 3 && encoding == 1);
        if (unicode && r.be16(sub) == 4) font.cmap = sub;
    }
    if (font.cmap == 0) fail(path + ": no Unicode BMP cmap (format 4)");

    for (std::uint32_t i = 0, n = r.be32(font.eblc + 4); i < n && font.strike == 0; ++i) {
        std::size_t size = font.eblc + 8 + 48 * i;
        if (r.u8(size + 44) == 8 && r.u8(size + 45) == 8 && r.u8(size + 46) == 1) {
            font.strike = size;
            font.ascender = r.s8(size + 16);
        }
    }
    if (font.strike == 0) fail(path + ": no one-bit 8-pixel strike");
    return font;
}

// ---- Table ---------------------------------------------------------------

bool blank(const Glyph& g) {
    for (auto row : g)
        if (row != 0) return false;
    return true;
}

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | cp >> 6);
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | cp >> 12);
        s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// What a code shows, for the comment beside its glyph.
std::string label(unsigned code) {
    if (code == 0x11) return "line-end mark";
    if (code > 0x20 && code < 0x7F) return "'" + utf8(code) + "'";
    if (code >= 0xA1 && code <= 0xDF) return "'" + utf8(0xFF61 + (code - 0xA1)) + "'";
    return "";
}

bool uses_column(const Glyph& g, unsigned mask) {
    for (auto row : g)
        if (row & mask) return true;
    return false;
}

// Clears column 7 (bit 0), the cursor bar's column. Returns what was done, or
// nothing when the glyph already left that column blank.
std::string clear_bar_column(Glyph& g) {
    if (!uses_column(g, 0x01)) return {};
    const bool shift = !uses_column(g, 0x80);
    for (auto& row : g) row = static_cast<std::uint8_t>(shift ? row << 1 : row & 0xFE);
    return shift ? "moved one pixel left" : "column 7 cleared";
}

bool drawn(unsigned code) {
    return code == 0x11 || (code > 0x20 && code < 0x7F) || (code >= 0xA1 && code <= 0xDF);
}

void check(const std::array<Glyph, 256>& table) {
    for (unsigned a = 0; a < 256; ++a) {
        if (!drawn(a)) {
            if (a == 0x00 || a == 0x0A || a == 0x20)
                if (!blank(table[a])) fail("code 0x" + hex(a) + " must be blank");
            continue;
        }
        if (blank(table[a])) fail("code 0x" + hex(a) + " has a blank glyph");
        for (unsigned b = 0; b < a; ++b)
            if (drawn(b) && table[a] == table[b])
                fail("codes 0x" + hex(b) + " and 0x" + hex(a) + " have the same glyph");
    }
}

std::string render(const std::array<Glyph, 256>& table, const std::string& psf,
                   const std::string& ttf) {
    std::ostringstream out;
    out << "// The port's 8x8 character font. Generated by tools/font8x8; do not edit.\n"
           "// Regenerate, from the top of the source tree:\n"
           "//   cmake --build build --target font8x8_tool\n"
           "//   build/tools/font8x8_tool src/platform/font8x8_table.cpp\n"
           "//\n"
           "// 0x21-0x7E: "
        << psf
        << " (Debian console-setup), public domain.\n"
           "// 0xA1-0xDF: 8-pixel bitmaps of the full-width forms in "
        << ttf
        << "\n"
           "//            (Debian fonts-misaki, misaki gothic (c) Num Kadoma, free licence).\n"
           "// 0x11: the line-end mark, drawn in the tool. Other codes are blank.\n"
           "// Licence notices: src/platform/font8x8_LICENSE.txt.\n"
           "#include \"platform/font8x8.h\"  // declares Font8x8 extern\n"
           "\n"
           "namespace ruk {\n"
           "\n"
           "const std::array<Glyph8x8, 256> Font8x8 = {{\n";
    for (unsigned code = 0; code < 256; ++code) {
        out << "    {";
        for (std::size_t row = 0; row < 8; ++row) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", table[code][row]);
            out << (row ? ", " : "") << buf;
        }
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02X", code);
        out << "},  // 0x" << buf;
        if (std::string l = label(code); !l.empty()) out << " " << l;
        out << "\n";
    }
    out << "}};\n\n}  // namespace ruk\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string psf = kDefaultPsf, ttf = kDefaultTtf, output;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if ((arg == "--psf" || arg == "--ttf") && i + 1 < argc)
            (arg == "--psf" ? psf : ttf) = argv[++i];
        else if (output.empty() && !arg.starts_with("-"))
            output = arg;
        else
            fail("usage: font8x8_tool [--psf FONT.psf[.gz]] [--ttf FONT.ttf] OUTPUT.cpp");
    }
    if (output.empty())
        fail("usage: font8x8_tool [--psf FONT.psf[.gz]] [--ttf FONT.ttf] OUTPUT.cpp");

    ConsoleFont console = load_psf(psf);
    BitmapFont kana = load_ttf(ttf);

    std::array<Glyph, 256> table{};
    for (unsigned code = 0x21; code < 0x7F; ++code) table[code] = console.glyph(code, psf);
    for (unsigned code = 0xA1; code <= 0xDF; ++code)
        table[code] = kana.glyph(kKanaForms[code - 0xA1]);
    table[0x11] = kLineEndMark;
    for (unsigned code = 0; code < 256; ++code)
        if (std::string change = clear_bar_column(table[code]); !change.empty())
            std::cout << "font8x8_tool: 0x" << hex(code).substr(2) << " " << label(code) << ": "
                      << change << " to keep the cursor bar column clear\n";
    check(table);

    std::ofstream file(output, std::ios::binary);
    file << render(table, psf, ttf);
    if (!file.flush()) fail(output + ": cannot write");
    return 0;
}
